#pragma once
// The scene-graph node: a transform, visual state (visibility, opacity, tint), ordered
// children it owns, and the actions and timers it runs. Position is where the anchor
// point sits in the parent; rotation is in degrees, clockwise; y points up.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Affine.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace tg {

class Renderer;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static RefPtr<Node> create();
    ~Node() override;
    virtual bool init() { return true; }

    // --- transform ------------------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, look(lazy::kPlace).position.y)); }
    void setPositionY(float y) { setPosition(Vec2(look(lazy::kPlace).position.x, y)); }
    Vec2 getPosition() const { return look(lazy::kPlace).position; }
    float getPositionX() const { return look(lazy::kPlace).position.x; }
    float getPositionY() const { return look(lazy::kPlace).position.y; }

    // Normalised (0..1 of the content size); (0, 0) for a plain node.
    virtual void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const {
        const Size size = getContentSize();
        return {anchor_.x * size.width, anchor_.y * size.height};
    }

    virtual void setContentSize(Size size);
    Size getContentSize() const {
        catchUp(lazy::kPicture);
        settleContentSize();
        return contentSize_;
    }

    // Negative scale flips.
    void setScale(float s) { setScaleX(s); setScaleY(s); }
    void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
    void setScaleX(float s);
    void setScaleY(float s);
    float getScale() const { return look(lazy::kScale).scaleX; }  // meaningful when x and y agree
    float getScaleX() const { return look(lazy::kScale).scaleX; }
    float getScaleY() const { return look(lazy::kScale).scaleY; }

    void setRotation(float degrees);
    float getRotation() const { return look(lazy::kTurn).rotation; }
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    // Local → parent space.
    const Affine& nodeToParentTransform() const;
    Affine parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
    // Local → world (design) space, through every ancestor.
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content box in the parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;
    // True when the world point lies inside the content box (edges included).
    bool hitTest(Vec2 worldPoint) const;

    // --- visual state ---------------------------------------------------------------
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }

    virtual void setOpacity(uint8_t opacity) { changeLook(lazy::kOpacity).opacity = opacity; }
    uint8_t getOpacity() const { return look(lazy::kOpacity).opacity; }
    // Own opacity times the parent's displayed opacity when the parent cascades.
    uint8_t getDisplayedOpacity() const;
    // When on, this node's displayed opacity multiplies into its children's.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    virtual void setColor(Color3B color) { changeLook(lazy::kTint).color = color; }
    Color3B getColor() const { return look(lazy::kTint).color; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- identity -------------------------------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }
    void setUserInt(int64_t v) { userInt_ = v; }
    int64_t getUserInt() const { return userInt_; }

    // --- children -------------------------------------------------------------------
    // Children are ordered by local z-order, then by arrival (insertion or reorder). The
    // order is restored lazily, on the next draw or getChildren(), so re-sorting every
    // soldier each frame costs one sort instead of an erase and insert per call.
    void addChild(RefPtr<Node> child, int localZOrder = 0, int tag = kInvalidTag);
    void addChild(Node* child, int localZOrder = 0, int tag = kInvalidTag) { addChild(RefPtr<Node>(child), localZOrder, tag); }
    // Clean-up stops the actions and timers of the child's whole subtree.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);

    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<RefPtr<Node>>& getChildren() const { sortChildren(); return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    void reorderChild(Node* child, int localZOrder);
    // Changes a child's depth keeping its arrival, so among equal depths it keeps the place
    // it was added in. For depths recomputed all the time (by height on the field): the
    // order among equals then does not depend on when the recomputation ran.
    void reorderChildKeepingArrival(Node* child, int localZOrder);
    void setLocalZOrder(int z);
    int getLocalZOrder() const {
        if (depthOfY_) settleDepth();
        return localZOrder_;
    }
    // A depth that follows the height (on a field, higher is further back): from now on
    // this node's local z-order is depth(y), worked out again only after its y changed, and
    // only when the order is needed (its parent's next draw or getChildren(), or
    // getLocalZOrder()), so nodes moving on frames nobody draws cost no sorting. A changed
    // depth keeps the node's arrival (as reorderChildKeepingArrival), or takes a new one
    // (as reorderChild) with renewArrival. Empty: a plain z-order again, kept as it stands.
    void setDepthFromY(std::function<int(float y)> depth, bool renewArrival = false);
    // What a depth rule reads besides y changed: every child's depth is worked out again
    // when next needed.
    void refreshDepthsFromY();
    uint64_t getOrderOfArrival() const { return arrival_; }

    // --- actions --------------------------------------------------------------------
    // Returns the action it started (handy for tags and later stopAction).
    Action* runAction(RefPtr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- scheduling -----------------------------------------------------------------
    // Calls update(dt) every frame, ordered by priority then by scheduling order.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    // Interval timer: fires every `interval` seconds (0 = every frame) with exact period;
    // `repeat` extra times after the first (kRepeatForever by default), after `delay`.
    // Scheduling a key again replaces the timer.
    static constexpr unsigned kRepeatForever = 0xFFFFFFFFu;
    void schedule(std::function<void(float)> fn, float interval, std::string key);
    void schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay, std::string key);
    void scheduleOnce(std::function<void(float)> fn, float delay, std::string key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Pauses / resumes this node's actions, timers, update and touch listeners.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // --- life cycle -----------------------------------------------------------------
    // Called as the node joins / leaves a running scene (children follow).
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions and timers of the whole subtree.
    virtual void cleanup();

    // --- drawing --------------------------------------------------------------------
    // Skips invisible nodes; draws children with z < 0, then itself, then the rest.
    virtual void visit(Renderer& renderer, const Affine& parentTransform);
    // Draws this node alone; empty for a plain node.
    virtual void draw(Renderer& renderer, const Affine& worldTransform);

    // Sees each visible node just after it drew itself, in drawing order (layout dumps and
    // tools; none while the game plays). One at a time; null removes it.
    class DrawObserver {
    public:
        virtual ~DrawObserver() = default;
        virtual void drawn(const Node& node, const Affine& world, const Renderer& renderer) = 0;
    };
    static void setDrawObserver(DrawObserver* observer);

protected:
    // Made through create() (createWithInit may construct it).
    template <class T, class... Args>
    friend RefPtr<T> createWithInit(Args&&... args);
    Node();
    void markTransformDirty() { shapeChanged(); }
    // For a subclass whose content size is costly to work out (a label measuring its text):
    // the size is owed and asked of owedContentSize() when it is next read, so a text that
    // changes many times between reads is measured once.
    void oweContentSize() {
        contentOwed_ = true;
        shapeChanged();
    }
    virtual Size owedContentSize() const { return contentSize_; }
    // For the destructor of a subclass whose state actions put back when they stop (a
    // sprite's picture): ends them while that state still exists. ~Node ends the rest.
    void dropActionsWhileWhole();
    // What actions drive on a node. With the fast paths the ActionManager lets an action
    // off the steps whose effect a single late update reproduces exactly, and marks the
    // node; look() and changeLook() first bring the parts asked for (lazy:: bits) up to the
    // present, so every read and write of this state comes through them. A sprite's frame
    // (lazy::kPicture, which the content size follows) is caught up the same way.
    struct Look {
        Vec2 position;
        float scaleX = 1, scaleY = 1;
        float rotation = 0;
        uint8_t opacity = 255;
        Color3B color = Color3B::white();
    };
    const Look& look(unsigned what = lazy::kAll) const {
        catchUp(what);
        return look_;
    }
    Look& changeLook(unsigned what) {
        catchUp(what);
        return look_;
    }
    void catchUp(unsigned what = lazy::kAll) const {
        if (pendingWrites_ & what) catchUpActions(what);
    }

private:
    friend class ActionManager;  // marks nodes whose actions were let off steps
    void catchUpActions(unsigned what) const;
    void settleContentSize() const {
        if (!contentOwed_) return;
        contentOwed_ = false;
        contentSize_ = owedContentSize();
    }

    static bool drawsBefore(const RefPtr<Node>& a, const RefPtr<Node>& b);
    void insertChild(RefPtr<Node> child);
    void sortChildren() const;
    // Depths that follow y (setDepthFromY): owed to this node / to some of its children.
    void oweDepth() const;
    void settleDepth() const;
    void settleChildDepths() const;
    void detachChild(size_t index, bool cleanup);
    size_t indexOfChild(const Node* child) const;

    Look look_;
    Vec2 anchor_;
    mutable Size contentSize_;
    mutable bool contentOwed_ = false;
    float skewX_ = 0, skewY_ = 0;
    mutable Affine localTransform_;
    mutable bool transformDirty_ = true;
    // The local transform or the parent changed: the world transforms kept below are stale.
    void shapeChanged() {
        transformDirty_ = true;
        shapeStamp_ = ++shapeClock_;
    }
    // The world transform is asked for again and again of nodes that have not moved (text
    // faded under the top bar every frame): it is kept, with the time it was worked out,
    // and worked out again only when this node or an ancestor changed since.
    static uint64_t shapeClock_;
    uint64_t shapeStamp_ = 0;
    mutable uint64_t worldStamp_ = 0;  // 0: none kept
    mutable Affine world_;

    bool visible_ = true;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    int tag_ = kInvalidTag;
    std::string name_;
    int64_t userInt_ = 0;

    Node* parent_ = nullptr;
    mutable std::vector<RefPtr<Node>> children_;
    mutable bool childrenSorted_ = true;
    mutable int localZOrder_ = 0;
    mutable uint64_t arrival_ = 0;
    // Where this node stands in its parent's children (kept exact, so removal finds it at once).
    mutable size_t indexInParent_ = 0;
    struct DepthOfY {
        std::function<int(float)> depth;
        bool renewArrival = false;
        bool owed = true;  // y changed since the depth was worked out
    };
    std::unique_ptr<DepthOfY> depthOfY_;
    uint32_t depthChildren_ = 0;         // children with a depth rule
    mutable bool childDepthsOwed_ = false;  // one of them owes its depth

    bool running_ = false;
    bool paused_ = false;
    // Whether this node ever scheduled something, so clean-up skips the scheduler scan.
    bool usesScheduler_ = false;
    bool usesActions_ = false;
    // The ActionManager's record of this node's actions (so it needs no look-up), and
    // what of it actions let off steps may set late (lazy:: bits, see catchUp()).
    void* actionRecord_ = nullptr;
    mutable uint8_t pendingWrites_ = 0;
};

}  // namespace tg
