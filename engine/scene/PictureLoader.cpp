/*
 * Turns picture files into cached textures in two stages: load() queues a job that run() decodes
 * on the worker, then decodeAndPost() posts a closure that makes the texture where the queue is
 * drained. Inline mode, or a thread that will not start, decodes in the caller instead. mutex_
 * guards jobs_, busy_ and stopping_, while open_ tells closures that outlive the loader to do
 * nothing.
 */
#include "engine/scene/PictureLoader.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/PictureFile.h"
#include "engine/scene/TextureCache.h"

namespace tg {

PictureLoader& PictureLoader::getInstance() {
    static PictureLoader loader(*Director::getInstance()->getMainThreadQueue());
    return loader;
}

PictureLoader::PictureLoader(MainThreadQueue& queue, Mode mode) : queue_(queue), mode_(mode) {}

PictureLoader::~PictureLoader() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    // The worker finishes its current decode and may still post; that closure shares open_,
    // cleared below, and so does nothing.
    if (worker_.joinable()) worker_.join();
    *open_ = false;
}

void PictureLoader::load(const std::string& fullPath, Done done) {
    Job job{fullPath, std::move(done)};
    if (mode_ == Mode::Inline) {
        decodeAndPost(std::move(job));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (!worker_.joinable()) {
            // Started under the lock, the new thread waits in run() until the job below is queued.
            // On failure worker_ stays unjoinable, so the next load() tries again.
            try {
                worker_ = std::thread([this] { run(); });
            } catch (const std::system_error& e) {
                log::warn("pictures: no decoding thread (%s); decoding on the main thread", e.what());
            }
        }
        if (worker_.joinable()) {
            jobs_.push_back(std::move(job));
            wake_.notify_one();
            return;
        }
    }
    decodeAndPost(std::move(job));
}

bool PictureLoader::waitUntilIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, timeout, [&] { return jobs_.empty() && !busy_; });
}

void PictureLoader::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Set under the same lock as the pop, so waitUntilIdle() never finds a job neither
            // queued nor busy.
            busy_ = true;
        }
        decodeAndPost(std::move(job));
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
        }
        idle_.notify_all();
    }
}

void PictureLoader::decodeAndPost(Job job) {
    auto decoded = std::make_shared<DecodedPicture>(decodePictureFile(job.path));
    queue_.post([open = open_, path = std::move(job.path), done = std::move(job.done), decoded] {
        if (!*open) return;
        RefPtr<Texture> picture;
        if (!decoded->ok())
            log::error("pictures: cannot load picture %s: %s", path.c_str(), decoded->error.c_str());
        else
            picture = Renderer::current().createTextureFromPixels(decoded->width, decoded->height, decoded->rgba.data());
        // After a failed decode picture is null: the cache keeps what it had and done gets null.
        if (picture) TextureCache::getInstance().insert(path, picture);
        if (done) done(picture);
    });
}

}  // namespace tg
