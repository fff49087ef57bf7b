/*
 * Turns one share into files in a folder: a copy of the picture when there is one, then a small
 * text file that names it. One number is picked per share and both names are built on it. The text
 * goes last because its image entry depends on whether the copy worked.
 */
#include "host/desktop/bridge/ShareFolder.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace {
// The first share-<n> name not taken yet, so earlier shares are never overwritten.
fs::path freshStem(const fs::path& folder) {
    for (int n = 1;; ++n) {
        fs::path stem = folder / ("share-" + std::to_string(n));
        std::error_code ec;
        // The .txt alone decides whether a number is taken: with share-1.txt and share-2.txt
        // present this gives share-3. A picture left without its text holds no number, so the copy
        // below has to be allowed to overwrite.
        if (!fs::exists(stem.string() + ".txt", ec)) return stem;
    }
}
}  // namespace

std::string ShareFolder::write(const ShareInfo& info) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        tg::log::error("bridge: cannot create the shares folder %s: %s", folder_.c_str(), ec.message().c_str());
        return {};
    }
    const fs::path stem = freshStem(folder_);
    const fs::path textPath = stem.string() + ".txt";
    std::string imageLine;
    if (!info.imagePath.empty()) {
        fs::path image = info.imagePath;
        if (image.is_relative() && !resourceDir_.empty()) image = fs::path(resourceDir_) / image;
        const fs::path copy = stem.string() + image.extension().string();
        fs::copy_file(image, copy, fs::copy_options::overwrite_existing, ec);
        if (ec) tg::log::warn("bridge: share picture %s not copied: %s", image.c_str(), ec.message().c_str());
        else imageLine = copy.filename().string();
    }
    std::ofstream out(textPath, std::ios::trunc);
    out << "title: " << info.title << '\n'
        << "text: " << info.text << '\n'
        << "url: " << info.url << '\n'
        << "image: " << imageLine << '\n';
    // Flushing first brings out errors still sitting in the buffer; a stream that never opened
    // fails here too.
    if (!out.flush()) {
        tg::log::error("bridge: cannot write the share %s", textPath.c_str());
        return {};
    }
    tg::log::info("bridge: share written to %s", textPath.c_str());
    return textPath.string();
}
