#pragma once
// Pictures from outside (downloads) decoded off the frame. load() hands the file to one
// worker thread that decodes it (decodePictureFile); on the main thread, when the
// Director's queue is next drained (Director::step), the texture is made, cached under the
// file's full path (replacing what an older file there left) and `done` runs with it, or
// with null when the file does not decode (logged). Pictures are decoded in the order they
// were handed in.
//
// Mode::Inline decodes inside load() itself, for builds without threads (the browser): the
// same contract (`done` still runs from the queue), and since the decoder reads no further
// than a picture's rows it stays as cheap as the picture is small. The loader is made on
// first use and lives to the end of the program; its thread starts with the first picture.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/base/Ref.h"
#include "engine/core/Renderer.h"

namespace tg {

class MainThreadQueue;

class PictureLoader {
public:
    enum class Mode { Worker, Inline };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr Mode kDefaultMode = Mode::Inline;
#else
    static constexpr Mode kDefaultMode = Mode::Worker;
#endif
    using Done = std::function<void(RefPtr<Texture>)>;

    // The process-wide loader, posting to the Director's queue.
    static PictureLoader& getInstance();

    explicit PictureLoader(MainThreadQueue& queue, Mode mode = kDefaultMode);
    // Waits for the picture being decoded; `done`s not yet run never run.
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    void load(const std::string& fullPath, Done done);
    // True once every picture handed in so far is decoded and its `done` posted (tests,
    // benchmarks).
    bool waitUntilIdle(std::chrono::milliseconds timeout);
    Mode mode() const { return mode_; }

private:
    struct Job {
        std::string path;
        Done done;
    };
    void run();
    void decodeAndPost(Job job);

    MainThreadQueue& queue_;
    const Mode mode_;
    std::shared_ptr<bool> open_ = std::make_shared<bool>(true);  // read and cleared on the main thread only
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace tg
