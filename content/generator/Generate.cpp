/*
 * Builds the output tree from the manifest: generateAll selects entries, a pool of threads takes
 * them one at a time, and produce passes each to the picture, sound or text writer by its kind.
 * The threads share a fixed job list, an atomic position in it, a failure count and a log lock. A
 * failed entry is counted and logged while the others carry on.
 */
#include "Generate.h"

#include "Draw.h"
#include "ImageFiles.h"
#include "TextFiles.h"
#include "audio/Mp3.h"
#include "audio/Sounds.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace tg::content {
namespace fs = std::filesystem;

namespace {

bool renderPicture(const Entry& e, const std::string& out) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.width, e.height);
    cairo_t* cr = cairo_create(surface);
    if (e.kind == FileKind::Jpeg) {  // JPEG has no alpha: start from black
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    }
    Canvas cv(cr, e.width, e.height);
    drawPicture(e, cv);
    cairo_destroy(cr);
    const bool ok = e.kind == FileKind::Jpeg ? writeJpeg(surface, out, 88) : writePng(surface, out);
    cairo_surface_destroy(surface);
    return ok;
}

bool produce(const Entry& e, const fs::path& outDir, size_t index) {
    const fs::path out = outDir / e.path;
    std::error_code ec;
    // The error code form does not throw for file system errors; an exception leaving a worker
    // thread would end the process.
    fs::create_directories(out.parent_path(), ec);
    switch (e.kind) {
        case FileKind::Png:
        case FileKind::Jpeg: return renderPicture(e, out.string());
        case FileKind::Mp3: {
            const audio::Buffer pcm = audio::renderSound(static_cast<Sound>(e.a), e.width);
            // The manifest index makes the scratch name unique, so sounds encoded at the same time
            // do not overwrite each other's file.
            const fs::path scratch = outDir / (".scratch" + std::to_string(index) + ".wav");
            return audio::encodeMp3(pcm, scratch.string(), out.string());
        }
        case FileKind::Font:
        case FileKind::Text: return writeTextFile(e, out.string());
    }
    return false;
}

}  // namespace

int generateAll(const GenerateOptions& options) {
    const std::vector<Entry>& all = manifest();
    std::vector<size_t> todo;
    // Sounds first: they are the slowest jobs, so they start early.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < all.size(); ++i) {
            const bool sound = all[i].kind == FileKind::Mp3;
            if ((pass == 0) != sound) continue;
            // Searching backwards from position 0 can only match at the start, which makes this a
            // prefix test.
            if (!options.only.empty() && all[i].path.rfind(options.only, 0) != 0) continue;
            todo.push_back(i);
        }
    const fs::path outDir(options.outDir);
    std::error_code ec;
    fs::create_directories(outDir, ec);
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex logMutex;
    // hardware_concurrency may return 0 when unknown, so the default is at least two threads.
    const int threads = options.threads > 0 ? options.threads : std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            // Each increment hands a position to exactly one thread.
            for (size_t k = next++; k < todo.size(); k = next++) {
                const Entry& e = all[todo[k]];
                if (!produce(e, outDir, todo[k])) {
                    failures++;
                    std::lock_guard<std::mutex> lock(logMutex);
                    std::fprintf(stderr, "content: failed to produce %s\n", e.path.c_str());
                }
            }
        });
    // The workers hold references to locals, so they must finish before this function returns.
    for (std::thread& t : pool) t.join();
    return failures;
}

}  // namespace tg::content
