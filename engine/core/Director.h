#pragma once
// Owns the scene stack, the frame step and the subsystems every node uses. One frame,
// step(dt): pending scene change, (1) actions, (2) per-frame updates, (3) interval timers,
// (4) work posted to the main thread, (5) drawing when a renderer is set and drawing is on.
// Scene changes asked for while the game runs apply at the start of the next step, so a
// callback never destroys the scene it runs in. A pushed scene pauses the one below.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/action/ActionManager.h"
#include "engine/base/Affine.h"
#include "engine/base/Types.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/ResolutionPolicy.h"
#include "engine/core/Scheduler.h"

namespace tg {

class Node;
class Renderer;
class Scene;

class Director {
public:
    static Director* getInstance();
    // Drops every scene, action, timer, listener and posted job and restores the defaults
    // (640 × 960 fixed width in a 640 × 960 frame, 1/60 s, animating, drawing on, fast
    // paths on).
    static void resetForTests();

    // --- scenes ---------------------------------------------------------------------
    // Starts the first scene at once (or replaces, deferred, when one is running).
    void runWithScene(RefPtr<Scene> scene);
    void replaceScene(RefPtr<Scene> scene);
    void pushScene(RefPtr<Scene> scene);
    // Back to the scene below; popping the last scene leaves none running.
    void popScene();
    Scene* getRunningScene() const { return running_.get(); }
    size_t sceneStackDepth() const { return stack_.size(); }
    // The stack from the bottom (index 0); null past the top.
    Scene* getSceneAt(size_t index) const { return index < stack_.size() ? stack_[index].get() : nullptr; }

    // --- frame ----------------------------------------------------------------------
    void step(float dt);
    // Draws the running scene now (no logic).
    void drawFrame();
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    // While stopped, step() does nothing.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setDrawEnabled(bool on) { drawEnabled_ = on; }
    bool isDrawEnabled() const { return drawEnabled_; }
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    void setClearColor(Color4B c) { clearColor_ = c; }
    void setDisplayStats(bool) {}
    // A node drawn over whichever scene runs, in design units, for the host's own notices
    // ("progress is not being saved"). It gets no touches and nothing of it is stepped;
    // null removes it.
    void setOverlay(Node* overlay);  // shares ownership
    Node* getOverlay() const { return overlay_.get(); }
    // Whether the step now running ends by drawing (a renderer is set and drawing is on).
    // Work only a picture shows (frame changes, depth order) waits for such a step.
    bool drawsThisStep() const { return renderer_ && drawEnabled_; }
    // Something reads what the screen shows (visibility, opacity) after this step although
    // nothing is drawn: the host's automatic player. Work only a picture shows waits for a
    // step that draws or is read; off at every step unless set again.
    void setReadAfterStep(bool on) { readAfterStep_ = on; }
    bool showsThisStep() const { return drawsThisStep() || readAfterStep_; }
    // On (the default), work no frame shows waits until a frame is drawn or the state is
    // asked for, and the action system takes its exact shortcuts; off, everything runs
    // every step. Off is the reference the equality tests compare fast play against.
    void setFastPaths(bool on) {
        fastPaths_ = on;
        actionManager_.setSkipIdle(on);
    }
    // Work a picture needs first (depth order that waited while no frame was drawn), run
    // by every drawFrame() before the scene is drawn, in the order added. One per owner:
    // adding again replaces it; the owner removes it before it dies.
    void setBeforeDraw(const void* owner, std::function<void()> work);
    void removeBeforeDraw(const void* owner);
    bool fastPathsEnabled() const { return fastPaths_; }
    uint64_t getTotalFrames() const { return totalFrames_; }
    double getTotalTime() const { return totalTime_; }

    // --- resolution -----------------------------------------------------------------
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // Window size in pixels; the policy is re-applied (see keepVisibleArea).
    void setFrameSize(float width, float height);
    // From now on, a new window size shows the visible area as it is now, whole, at the
    // largest scale that fits, centred between bars: for scenes laid out once for that area
    // (a window gone fullscreen on a wider screen would otherwise cut off their top).
    // setDesignResolutionSize lifts it.
    void keepVisibleArea();
    Size getFrameSize() const { return viewport_.frameSize; }
    Size getWinSize() const { return design_; }
    Size getVisibleSize() const { return viewport_.visibleSize; }
    Vec2 getVisibleOrigin() const { return viewport_.visibleOrigin; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    const ViewportMapping& getViewport() const { return viewport_; }
    // Window pixel (y down) → design point (y up).
    Vec2 convertToDesign(Vec2 windowPixel) const { return viewport_.windowToDesign(windowPixel); }
    Affine designToWindowTransform() const { return viewport_.designToWindow(); }

    // --- subsystems -----------------------------------------------------------------
    Scheduler* getScheduler() { return &scheduler_; }
    ActionManager* getActionManager() { return &actionManager_; }
    EventDispatcher* getEventDispatcher() { return &eventDispatcher_; }
    MainThreadQueue* getMainThreadQueue() { return &mainThreadQueue_; }

private:
    Director();
    ~Director();
    enum class Change { None, Replace, Push, Pop };
    void applyPendingChange();
    void setRunning(RefPtr<Scene> scene, bool cleanupOld);
    void reset();

    Scheduler scheduler_;
    ActionManager actionManager_;
    EventDispatcher eventDispatcher_;
    MainThreadQueue mainThreadQueue_;

    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> running_;
    RefPtr<Node> overlay_;
    struct PendingChange { Change change; RefPtr<Scene> scene; };
    std::vector<PendingChange> pending_;  // applied in order at the next step
    struct BeforeDraw { const void* owner; std::function<void()> work; };
    std::vector<BeforeDraw> beforeDraw_;

    Renderer* renderer_ = nullptr;
    Color4B clearColor_{0, 0, 0, 255};
    double animationInterval_ = 1.0 / 60;
    bool animating_ = true;
    bool readAfterStep_ = false;
    bool drawEnabled_ = true;
    bool fastPaths_ = true;
    uint64_t totalFrames_ = 0;
    double totalTime_ = 0;

    Size design_{640, 960};
    ResolutionPolicy policy_ = ResolutionPolicy::FixedWidth;
    ViewportMapping viewport_;
    std::optional<Rect> keptVisible_;  // keepVisibleArea's area
};

}  // namespace tg
