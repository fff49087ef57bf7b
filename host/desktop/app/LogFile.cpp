/*
 * Moves an oversized log aside, then points the engine log at the file in the data folder.
 */
#include "host/desktop/app/LogFile.h"

#include <filesystem>

#include "engine/base/Log.h"

namespace tg::desktop {
namespace {

constexpr std::uintmax_t kRotateBytes = 4u << 20;

}  // namespace

bool openLogFile(const std::string& dataDir) {
    namespace fs = std::filesystem;
    const fs::path path = fs::path(dataDir) / "terraguard.log";
    std::error_code ec;
    // For a missing file file_size() returns the largest value, which passes the comparison, so
    // `!ec` is what prevents a pointless rename.
    if (fs::file_size(path, ec) > kRotateBytes && !ec) fs::rename(path, path.string() + ".1", ec);
    if (log::setFile(path.string())) return true;
    log::warn("host: cannot write the log file %s", path.string().c_str());
    return false;
}

}  // namespace tg::desktop
