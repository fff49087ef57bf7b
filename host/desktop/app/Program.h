#pragma once
// The whole program behind main(): parses the command line and runs the game, the save
// tool or the notification list. Returns the process exit status.
#include <string>
#include <vector>

namespace tg::desktop {

int runProgram(const std::string& programPath, const std::vector<std::string>& args);

}  // namespace tg::desktop
