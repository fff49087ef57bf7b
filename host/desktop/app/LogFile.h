#pragma once
// The log file in the data folder: terraguard.log, with the previous one kept as
// terraguard.log.1 once it grows past a size, so the folder never fills up.
#include <string>

namespace tg::desktop {

// Starts appending the log to dataDir/terraguard.log; false (logged) when it cannot.
bool openLogFile(const std::string& dataDir);

}  // namespace tg::desktop
