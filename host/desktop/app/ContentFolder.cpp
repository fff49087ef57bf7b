/*
 * Finds the running program's folder and searches a short list of places around it for the
 * resource folder. The order of the list is the priority, since the first existing folder wins.
 */
#include "host/desktop/app/ContentFolder.h"

#include <filesystem>
#include <system_error>

#ifndef TG_BUILD_CONTENT_DIR
#define TG_BUILD_CONTENT_DIR ""
#endif

namespace tg::desktop {

namespace fs = std::filesystem;

std::vector<std::string> contentFolderCandidates(const std::string& programDir) {
    std::vector<std::string> out;
    if (std::string built = TG_BUILD_CONTENT_DIR; !built.empty()) out.push_back(built);
    out.push_back(programDir + "/hd");
    out.push_back(programDir + "/../share/terraguard/hd");
    return out;
}

std::string findContentFolder(const std::string& programDir) {
    for (const std::string& dir : contentFolderCandidates(programDir)) {
        std::error_code ec;
        // With an error code passed, a missing candidate is simply false and the search goes on.
        // Canonical form removes the "..": from /opt/tg/bin the last candidate becomes
        // /opt/tg/share/terraguard/hd.
        if (fs::is_directory(dir, ec)) return fs::weakly_canonical(dir, ec).string();
    }
    return {};
}

std::string programFolder(const std::string& argv0) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Resolved against the current directory, so this fallback depends on being called before that
    // changes.
    if (ec) exe = fs::absolute(argv0, ec);
    return exe.parent_path().string();
}

}  // namespace tg::desktop
