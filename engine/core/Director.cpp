/*
 * Runs the scene stack, the frame step and the mapping from design units to the window. Scene
 * requests queue in pending_ and take effect at the start of a later step, except the very first
 * scene, which enters at once. After each applied change running_ is the top of stack_, and the
 * event dispatcher's root follows it. Drawing goes through a renderer the director only points to,
 * using the viewport that the resolution setters recompute.
 */
#include "engine/core/Director.h"

#include "engine/base/Log.h"
#include "engine/core/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"

namespace tg {

Director* Director::getInstance() {
    // Never destroyed: nodes that outlive main() still reach their managers safely.
    static Director* instance = new Director();
    return instance;
}

// Uses the design size as the frame size too, so the viewport is usable before a window size is
// known.
Director::Director() { viewport_ = computeViewport(design_, design_, policy_); }

Director::~Director() = default;

void Director::resetForTests() { getInstance()->reset(); }

void Director::reset() {
    pending_.clear();
    RefPtr<Scene> old = std::move(running_);
    // The stack and running_ are emptied before the exit hooks run, so a hook that asks for the
    // running scene gets null. The local copies keep the scenes alive until all have been cleaned
    // up, from the top down.
    auto stack = std::move(stack_);
    stack_.clear();
    // The dispatcher holds a plain pointer, which must be cleared before the scenes are released.
    eventDispatcher_.setSceneRoot(nullptr);
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        Scene* s = it->get();
        if (s->isRunning()) {
            s->onExitTransitionDidStart();
            s->onExit();
        }
        s->cleanup();
    }
    stack.clear();
    old.reset();
    overlay_.reset();
    actionManager_.removeAllActions();
    scheduler_.unscheduleAll();
    eventDispatcher_.removeAllEventListeners();
    eventDispatcher_.setEnabled(true);
    while (mainThreadQueue_.size() > 0) mainThreadQueue_.drain();
    renderer_ = nullptr;
    clearColor_ = {0, 0, 0, 255};
    animationInterval_ = 1.0 / 60;
    animating_ = true;
    drawEnabled_ = true;
    fastPaths_ = true;
    actionManager_.setSkipIdle(true);
    beforeDraw_.clear();
    totalFrames_ = 0;
    totalTime_ = 0;
    design_ = {640, 960};
    policy_ = ResolutionPolicy::FixedWidth;
    viewport_ = computeViewport(design_, design_, policy_);
    keptVisible_.reset();
}

// --- scenes -------------------------------------------------------------------------

void Director::runWithScene(RefPtr<Scene> scene) {
    if (!scene) return;
    // A change still waiting also counts as started, so this scene queues behind it and the order
    // of requests is kept.
    if (running_ || !stack_.empty() || !pending_.empty()) {
        replaceScene(std::move(scene));
        return;
    }
    stack_.push_back(scene);
    setRunning(std::move(scene), false);
}

void Director::replaceScene(RefPtr<Scene> scene) {
    if (scene) pending_.push_back({Change::Replace, std::move(scene)});
}

void Director::pushScene(RefPtr<Scene> scene) {
    if (scene) pending_.push_back({Change::Push, std::move(scene)});
}

void Director::popScene() { pending_.push_back({Change::Pop, nullptr}); }

// Leaves the running scene (cleaning it up when it is gone for good) and enters `scene`.
void Director::setRunning(RefPtr<Scene> scene, bool cleanupOld) {
    // Holds the old scene through its exit hooks and cleanup, even if the stack has already let go
    // of it. The caller updates stack_ first; this method touches only running_.
    RefPtr<Scene> old = std::move(running_);
    if (old && old->isRunning()) {
        old->onExitTransitionDidStart();
        old->onExit();
    }
    if (old && cleanupOld) old->cleanup();
    running_ = std::move(scene);
    // Set before onEnter, so code run by the entering scene already finds it as running scene and
    // as touch root.
    eventDispatcher_.setSceneRoot(running_.get());
    if (running_) {
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
    }
}

void Director::applyPendingChange() {
    // Changes made while entering a scene wait for the next step.
    auto changes = std::move(pending_);
    pending_.clear();
    bool sceneLeft = false;
    for (auto& c : changes) {
        // A push does not count, because the scene below stays on the stack and will be shown
        // again.
        sceneLeft = sceneLeft || c.change == Change::Replace || c.change == Change::Pop;
        switch (c.change) {
            case Change::Replace:
                // Only the top is swapped: with A below B, replacing by C leaves A below C.
                // Overwriting B's slot does not destroy it, as running_ still owns it until
                // setRunning has made it exit.
                if (stack_.empty()) stack_.push_back(c.scene);
                else stack_.back() = c.scene;
                setRunning(std::move(c.scene), true);
                break;
            case Change::Push:
                stack_.push_back(c.scene);
                setRunning(std::move(c.scene), false);
                break;
            case Change::Pop:
                // Popping is queued without looking at the stack, so surplus pops end here without
                // effect.
                if (stack_.empty()) break;
                {
                    RefPtr<Scene> leaving = std::move(stack_.back());
                    stack_.pop_back();
                    // The scene uncovered gets onEnter again, without having been cleaned up when
                    // it was covered. With nothing below, running_ becomes null.
                    setRunning(stack_.empty() ? nullptr : stack_.back(), true);
                }
                break;
            case Change::None: break;
        }
    }
    // The pictures only the scene that left was showing (a splash, a story page) would
    // otherwise stay in memory for the rest of the game.
    if (sceneLeft) TextureCache::getInstance().removeUnusedTextures();
}

// --- frame --------------------------------------------------------------------------

void Director::step(float dt) {
    // Scene changes also stay queued while animation is stopped.
    if (!animating_) return;
    // A negative dt counts as zero, so total time never runs backwards; the frame is still
    // counted.
    if (dt < 0) dt = 0;
    if (!pending_.empty()) applyPendingChange();
    actionManager_.update(dt);
    scheduler_.update(dt);
    mainThreadQueue_.drain();
    ++totalFrames_;
    totalTime_ += dt;
    if (renderer_ && drawEnabled_) drawFrame();
}

// A replaced entry keeps its place in the order. The work must hold a callable, since drawFrame
// calls it without a check.
void Director::setBeforeDraw(const void* owner, std::function<void()> work) {
    for (auto& b : beforeDraw_)
        if (b.owner == owner) {
            b.work = std::move(work);
            return;
        }
    beforeDraw_.push_back({owner, std::move(work)});
}

void Director::removeBeforeDraw(const void* owner) {
    std::erase_if(beforeDraw_, [owner](const BeforeDraw& b) { return b.owner == owner; });
}

void Director::drawFrame() {
    if (!renderer_) return;
    // Runs before beginFrame and before any node is visited, so what it changes shows in this same
    // picture.
    for (size_t i = 0; i < beforeDraw_.size(); ++i) beforeDraw_[i].work();
    renderer_->beginFrame(clearColor_);
    // Between bars, pictures wider than the kept area (a top bar made for a tablet) stop at
    // its edges.
    const bool bars = keptVisible_ && (viewport_.frameSize.width / viewport_.scaleX > viewport_.visibleSize.width + 0.5f ||
                                       viewport_.frameSize.height / viewport_.scaleY > viewport_.visibleSize.height + 0.5f);
    // Frame size divided by scale is the window in design units. At scale 1, a 1280-wide frame
    // around a 640-wide area exceeds 640.5, so there are bars; up to half a unit of difference is
    // ignored. The scissor covers the overlay as well as the scene.
    if (bars) renderer_->pushScissor({viewport_.visibleOrigin, viewport_.visibleSize});
    if (running_) running_->visit(*renderer_, Affine::identity());
    if (overlay_) overlay_->visit(*renderer_, Affine::identity());
    if (bars) renderer_->popScissor();
    renderer_->endFrame();
}

void Director::setOverlay(Node* overlay) { overlay_ = RefPtr<Node>(overlay); }

// --- resolution ---------------------------------------------------------------------

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        log::error("Director: design resolution %gx%g ignored", double(width), double(height));
        return;
    }
    // The window has not changed, so its size is carried over from the old viewport.
    Size frame = viewport_.frameSize;
    design_ = {width, height};
    policy_ = policy;
    keptVisible_.reset();
    viewport_ = computeViewport(design_, frame, policy_);
}

// Records the area only; the viewport stays as it is until the next setFrameSize.
void Director::keepVisibleArea() { keptVisible_ = Rect{viewport_.visibleOrigin, viewport_.visibleSize}; }

void Director::setFrameSize(float width, float height) {
    if (width <= 0 || height <= 0) {
        log::error("Director: frame size %gx%g ignored", double(width), double(height));
        return;
    }
    if (!keptVisible_) {
        viewport_ = computeViewport(design_, {width, height}, policy_);
        return;
    }
    // The kept area letterboxed as a design of its own, then moved to where it stands.
    const Rect& kept = *keptVisible_;
    // computeViewport gets only the kept size, so the origin is added back afterwards: with a kept
    // origin of (0, 100), windowOrigin moves up by 100 units. keptVisible_ itself is not changed,
    // so repeated resizes start from the same area and do not drift.
    viewport_ = computeViewport(kept.size, {width, height}, ResolutionPolicy::ShowAll);
    viewport_.windowOrigin = viewport_.windowOrigin + kept.origin;
    viewport_.visibleOrigin = kept.origin;
}

}  // namespace tg
