#pragma once
// The play command: prepares folders, log, settings, files, store, audio and the bridge,
// makes the window (or the offscreen surface), launches the application and runs the
// frame loop until the run ends. Returns the exit status.
#include <string>

#include "host/desktop/cli/CommandLine.h"

namespace tg::desktop {

int runPlaySession(const Options& options, const std::string& programDir);

}  // namespace tg::desktop
