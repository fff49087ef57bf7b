#pragma once
// Where the game's resource folder (hd/) is: the one asked for, else the build's own
// output, else next to the program, else the installed share folder.
#include <string>
#include <vector>

namespace tg::desktop {

// The folders tried, in order, when none was asked for.
std::vector<std::string> contentFolderCandidates(const std::string& programDir);
// The first candidate that is a folder; "" when none is.
std::string findContentFolder(const std::string& programDir);
// The folder holding the running program (from /proc/self/exe, else `argv0`'s folder).
std::string programFolder(const std::string& argv0);

}  // namespace tg::desktop
