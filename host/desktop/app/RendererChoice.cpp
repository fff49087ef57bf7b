/*
 * Settles the renderer from the setting first, and from the machine's hints only when the setting
 * leaves it open.
 */
#include "host/desktop/app/RendererChoice.h"

#include <cstdlib>
#include <filesystem>

namespace tg::desktop {

bool chooseSoftwareRenderer(const std::string& setting, const GpuHints& hints, std::string& problem) {
    if (setting == "gpu") return false;
    if (setting == "software") return true;
    if (setting != "auto" && !setting.empty())
        problem = "settings: renderer must be auto, gpu or software; using auto";
    return !hints.deviceFound || hints.softwareForced;
}

GpuHints currentGpuHints() {
    GpuHints hints;
#if defined(__linux__) && !defined(__ANDROID__)
    hints.deviceFound = false;
    std::error_code ec;
    // With `ec` passed, a missing /dev/dri gives an empty loop instead of an exception, and
    // deviceFound stays false.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) {
            hints.deviceFound = true;
            break;
        }
    }
#endif
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    // Unset, empty, "0" and "false" do not force software; the match is case-sensitive, so "False"
    // does.
    hints.softwareForced = forced && *forced && std::string(forced) != "0" && std::string(forced) != "false";
    return hints;
}

}  // namespace tg::desktop
