/*
 * Keeps a tree of nodes, turning the state of each into matrices, a draw order and calls to the
 * action manager and scheduler. Setters bring late action writes up to date, store the value and
 * mark the cached transform stale; readers catch up in the same way and rebuild only what is
 * stale. Child order and depths that follow y are also left owing until visit() or getChildren()
 * needs them. A running parent passes enter calls to a child on adding it, and exit calls on
 * removing it. visit() ties this together: it catches up, builds the world matrix, sorts, then
 * draws children and self in order.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace tg {
namespace {

// Ties in z-order break by this counter: later arrivals draw on top.
uint64_t nextArrival() {
    // Starts at 1 and never hands out a number twice, so two nodes cannot tie on arrival.
    static uint64_t counter = 0;
    return ++counter;
}

// What the transform and the box are made of.
constexpr unsigned kShape = lazy::kPlace | lazy::kScale | lazy::kTurn | lazy::kPicture;

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

Director& director() { return *Director::getInstance(); }

}  // namespace

RefPtr<Node> Node::create() { return createWithInit<Node>(); }

Node::Node() : arrival_(nextArrival()) {}

Node::~Node() {
    // Children first lose their back-pointer; they die with us unless held elsewhere.
    for (auto& c : children_) {
        // A child held elsewhere outlives this node, so it must not keep a pointer to it. Its
        // stamp is renewed as well, because a world transform it kept still includes this parent.
        c->parent_ = nullptr;
        c->shapeChanged();
    }
    Director& d = director();
    // Dying: nothing is caught up (a subclass's part is gone already).
    if (usesActions_) d.getActionManager()->removeAllActionsFromDyingTarget(this);
    if (usesScheduler_) d.getScheduler()->unscheduleAllForTarget(this);
    // Unlike actions and timers, listeners have no "ever used" flag here, so they are removed
    // unconditionally.
    d.getEventDispatcher()->removeEventListenersForTarget(this);
}

void Node::dropActionsWhileWhole() {
    if (usesActions_) director().getActionManager()->removeAllActionsFromDyingTarget(this);
}

// --- transform ----------------------------------------------------------------------

void Node::catchUpActions(unsigned what) const {
    director().getActionManager()->settlePending(actionRecord_, what);
}

void Node::setPosition(Vec2 p) {
    // The catch-up comes first: a step still owed by an action would otherwise land later and
    // overwrite the new position. It also makes the old y current for the comparison below, so a
    // purely sideways move owes no new depth.
    Vec2& position = changeLook(lazy::kPlace).position;
    if (depthOfY_ && p.y != position.y) oweDepth();
    position = p;
    shapeChanged();
}

void Node::setAnchorPoint(Vec2 anchor) {
    // Anchor and skew lie outside Look, so there are no late action writes to catch up before
    // setting them.
    anchor_ = anchor;
    shapeChanged();
}

void Node::setContentSize(Size size) {
    catchUp(lazy::kPicture);  // a frame an action has yet to set would set it again
    // An explicit size cancels an owed measurement; otherwise the next getContentSize() would
    // replace it.
    contentOwed_ = false;
    contentSize_ = size;
    shapeChanged();
}

void Node::setScaleX(float s) {
    changeLook(lazy::kScale).scaleX = s;
    shapeChanged();
}

void Node::setScaleY(float s) {
    changeLook(lazy::kScale).scaleY = s;
    shapeChanged();
}

void Node::setRotation(float degrees) {
    changeLook(lazy::kTurn).rotation = degrees;
    shapeChanged();
}

void Node::setSkewX(float degrees) {
    skewX_ = degrees;
    shapeChanged();
}

void Node::setSkewY(float degrees) {
    skewY_ = degrees;
    shapeChanged();
}

// translate(position) * rotate(clockwise) * skew * scale * translate(-anchor)
const Affine& Node::nodeToParentTransform() const {
    // Must precede the dirty test, since catching up may itself move, scale or turn the node and
    // set the flag.
    const Look& l = look(kShape);
    if (!transformDirty_) return localTransform_;
    float c = 1, s = 0;
    if (l.rotation != 0) {
        float r = l.rotation * kDegToRad;
        c = std::cos(r);
        s = std::sin(r);
    }
    // Clockwise with y up: x' = x cos + y sin, y' = -x sin + y cos.
    Affine rotate{c, -s, s, c, 0, 0};
    // The tangents are worked out only for a skewed node; otherwise this factor changes nothing.
    Affine skew;
    if (skewX_ != 0 || skewY_ != 0) {
        skew.c = std::tan(skewX_ * kDegToRad);
        skew.b = std::tan(skewY_ * kDegToRad);
    }
    Affine scale{l.scaleX, 0, 0, l.scaleY, 0, 0};
    // The anchor is moved to the origin first, so scale, skew and turn pivot on it and it lands
    // exactly on position. With anchor (0.5, 0.5) and size 100 x 40, the local point (50, 20) ends
    // up at position.
    Vec2 ap = getAnchorPointInPoints();
    localTransform_ = Affine::translation(l.position.x, l.position.y) * rotate * skew * scale *
                      Affine::translation(-ap.x, -ap.y);
    transformDirty_ = false;
    return localTransform_;
}

// One clock serves all nodes, so stamps of a node and its ancestors can be compared. The first
// change gets 1, which leaves 0 free to mean "none kept".
uint64_t Node::shapeClock_ = 0;

Affine Node::nodeToWorldTransform() const {
    bool kept = worldStamp_ != 0;
    for (const Node* p = this; p; p = p->parent_) {
        // Catches up every ancestor, even once the kept matrix is known to be stale, and does so
        // before reading the stamp, because a late write renews it.
        p->catchUp(kShape);
        kept = kept && p->shapeStamp_ < worldStamp_;
    }
    if (kept) return world_;
    Affine t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    world_ = t;
    // With the clock at 7 the matrix is stamped 8. The next change anywhere gets 8 too, and if it
    // is on this chain, 8 < 8 fails and the matrix is rebuilt.
    worldStamp_ = shapeClock_ + 1;  // later than every change so far
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Rect Node::getBoundingBox() const {
    const Size size = getContentSize();
    // The bounds grow with rotation: a 100 x 40 node turned by 90 degrees gives a box 40 wide and
    // 100 high.
    return nodeToParentTransform().applyToRect(Rect(0, 0, size.width, size.height));
}

bool Node::hitTest(Vec2 worldPoint) const {
    const Size size = getContentSize();
    // The point is taken into local space rather than the box into world space, so a turned node
    // is tested against its real outline, not its bounds.
    Vec2 p = convertToNodeSpace(worldPoint);
    return Rect(0, 0, size.width, size.height).containsPoint(p);
}

// --- visual state -------------------------------------------------------------------

uint8_t Node::getDisplayedOpacity() const {
    const uint8_t opacity = look(lazy::kOpacity).opacity;
    if (!parent_ || !parent_->cascadeOpacity_) return opacity;
    // Recursion climbs until a parent does not cascade. The product is made in unsigned, then
    // truncated: 128 under a displayed 128 gives 16384 / 255 = 64.
    return uint8_t(unsigned(opacity) * parent_->getDisplayedOpacity() / 255u);
}

Color3B Node::getDisplayedColor() const {
    const Color3B color = look(lazy::kTint).color;
    if (!parent_ || !parent_->cascadeColor_) return color;
    Color3B p = parent_->getDisplayedColor();
    // The same rule per channel: 200 under a parent's 100 gives 20000 / 255 = 78, and white (255)
    // leaves the other value unchanged.
    return {uint8_t(unsigned(color.r) * p.r / 255u), uint8_t(unsigned(color.g) * p.g / 255u),
            uint8_t(unsigned(color.b) * p.b / 255u)};
}

// --- children -----------------------------------------------------------------------

// Depths are settled before any comparison (sortChildren), so the fields are current.
bool Node::drawsBefore(const RefPtr<Node>& a, const RefPtr<Node>& b) {
    // Arrivals are unique, so this is a total order and the unstable std::sort still gives one
    // fixed result.
    if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
    return a->arrival_ < b->arrival_;
}

// The newest arrival sorts last among equal z, so appending keeps the order whenever its
// z is not below the last child's.
void Node::insertChild(RefPtr<Node> child) {
    // Adding z 3 after a last child of z 5 clears the flag; adding another z 5 does not, as its
    // arrival is newer.
    if (childrenSorted_ && !children_.empty() && drawsBefore(child, children_.back())) childrenSorted_ = false;
    child->indexInParent_ = children_.size();
    if (child->depthOfY_) {
        ++depthChildren_;
        // Also flags the parent, so addChild() must have set parent_ before it calls this.
        child->oweDepth();
    }
    children_.push_back(std::move(child));
}

void Node::sortChildren() const {
    // Goes before the flag test, because a depth that changes here clears childrenSorted_.
    if (depthChildren_ > 0) settleChildDepths();
    if (childrenSorted_) return;
    std::sort(children_.begin(), children_.end(), drawsBefore);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->indexInParent_ = i;
    childrenSorted_ = true;
}

size_t Node::indexOfChild(const Node* child) const {
    // The stored index is checked against the list before use; a child that is not ours yields
    // children_.size(), which callers treat as "not found". The child must not be null.
    const size_t i = child->indexInParent_;
    if (child->parent_ == this && i < children_.size() && children_[i].get() == child) return i;
    return children_.size();
}

// --- depth from y -------------------------------------------------------------------

void Node::oweDepth() const {
    // Marks both levels: the node, so its rule runs again, and the parent, so its next sort looks
    // for owing children. Needs a depth rule to be set.
    depthOfY_->owed = true;
    if (parent_) parent_->childDepthsOwed_ = true;
}

void Node::settleDepth() const {
    // A move let off its steps owes a y (catching it up comes back through setPosition).
    look(lazy::kPlace);
    if (!depthOfY_->owed) return;
    // Cleared before the rule is called, so a y change made from inside the rule is owed anew
    // rather than lost.
    depthOfY_->owed = false;
    const int z = depthOfY_->depth(look_.position.y);
    // An unchanged depth leaves both the arrival and the parent's sorted order alone, so small
    // moves within one depth cost no sort.
    if (z == localZOrder_) return;
    localZOrder_ = z;
    if (depthOfY_->renewArrival) arrival_ = nextArrival();
    if (parent_) parent_->childrenSorted_ = false;
}

void Node::settleChildDepths() const {
    // Moves let off their steps have not reported their y; everything else has.
    for (const auto& c : children_)
        if (c->depthOfY_ && (c->pendingWrites_ & lazy::kPlace)) c->look(lazy::kPlace);
    // Tested after the loop above, since the moves caught up there may be what sets this flag
    // through setPosition().
    if (!childDepthsOwed_) return;
    childDepthsOwed_ = false;
    for (const auto& c : children_)
        if (c->depthOfY_ && c->depthOfY_->owed) c->settleDepth();
}

void Node::setDepthFromY(std::function<int(float y)> depth, bool renewArrival) {
    if (!depth) {
        if (!depthOfY_) return;
        settleDepth();  // it keeps the depth the rule gave it
        // depthChildren_ must match the number of children with a rule, because sortChildren()
        // skips settling when it is 0.
        if (parent_) --parent_->depthChildren_;
        depthOfY_.reset();
        return;
    }
    if (!depthOfY_) {
        depthOfY_ = std::make_unique<DepthOfY>();
        if (parent_) ++parent_->depthChildren_;
    }
    depthOfY_->depth = std::move(depth);
    depthOfY_->renewArrival = renewArrival;
    oweDepth();
}

void Node::refreshDepthsFromY() {
    for (const auto& c : children_)
        if (c->depthOfY_) c->oweDepth();
}

void Node::addChild(RefPtr<Node> child, int localZOrder, int tag) {
    if (!child) return;
    if (child->parent_) {
        log::error("Node::addChild: node '%s' (tag %d) already has a parent; ignored "
                   "(call removeFromParent() on it first to move it)",
                   child->name_.c_str(), child->tag_);
        return;
    }
    if (child.get() == this) return;
    Node* c = child.get();
    // The parent is set before insertion, and z and arrival too, since insertChild() compares them
    // and may owe a depth to the parent.
    c->parent_ = this;
    c->shapeChanged();
    c->localZOrder_ = localZOrder;
    // The default tag means "leave it", so a tag set before adding survives.
    if (tag != kInvalidTag) c->tag_ = tag;
    c->arrival_ = nextArrival();
    insertChild(std::move(child));
    // Entering comes after insertion, so callbacks already find the node in its parent's list.
    if (running_) {
        c->onEnter();
        c->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(size_t index, bool cleanup) {
    RefPtr<Node> child = children_[index];  // alive until we are done with it
    // Exit and clean-up run while the child is still linked, so its callbacks can still reach the
    // parent.
    if (running_ && child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // onExit may have reshuffled the children; find it again.
    size_t at = indexOfChild(child.get());
    // Not found means a callback already removed the child, so the list and the count must not be
    // touched again.
    if (at < children_.size()) {
        children_.erase(children_.begin() + long(at));
        for (size_t i = at; i < children_.size(); ++i) children_[i]->indexInParent_ = i;
        if (child->depthOfY_) --depthChildren_;
    }
    child->parent_ = nullptr;
    child->shapeChanged();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    size_t i = indexOfChild(child);
    if (i < children_.size()) detachChild(i, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

// Taking the last child each time means no survivor needs its index shifted, and children added by
// exit callbacks are removed too.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so this node can be destroyed by the time the call
    // returns.
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    // Searches direct children only, in their present stored order without sorting first; with
    // duplicate tags the first one stored wins.
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    // The fresh arrival puts the child on top of its equals, even when z stays the same.
    child->arrival_ = nextArrival();
    childrenSorted_ = false;
}

void Node::reorderChildKeepingArrival(Node* child, int localZOrder) {
    if (!child || child->parent_ != this || child->localZOrder_ == localZOrder) return;
    child->localZOrder_ = localZOrder;
    childrenSorted_ = false;
}

void Node::setLocalZOrder(int z) {
    // Under a parent this counts as a reorder and renews the arrival; without one there is no
    // order to disturb.
    if (parent_) parent_->reorderChild(this, z);
    else localZOrder_ = z;
}

// --- actions ------------------------------------------------------------------------

Action* Node::runAction(RefPtr<Action> action) {
    if (!action) return nullptr;
    Action* a = action.get();
    usesActions_ = true;
    // An action given to a node that is not running, or is paused, is added paused; resume(),
    // which onEnter() calls, sets it going.
    director().getActionManager()->addAction(std::move(action), this, !running_ || paused_);
    return a;
}

void Node::stopAllActions() {
    if (usesActions_) director().getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (usesActions_) director().getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (usesActions_) director().getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    if (usesActions_) director().getActionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return usesActions_ ? director().getActionManager()->getActionByTag(tag, this) : nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    return usesActions_ ? director().getActionManager()->getNumberOfRunningActionsInTarget(this) : 0;
}

// --- scheduling ---------------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority) {
    usesScheduler_ = true;
    director().getScheduler()->scheduleUpdate(this, priority, !running_ || paused_);
}

void Node::unscheduleUpdate() {
    if (usesScheduler_) director().getScheduler()->unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> fn, float interval, std::string key) {
    schedule(std::move(fn), interval, kRepeatForever, 0, std::move(key));
}

void Node::schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay, std::string key) {
    usesScheduler_ = true;
    director().getScheduler()->schedule(std::move(fn), this, interval, repeat, delay, !running_ || paused_, std::move(key));
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, std::string key) {
    // Interval 0 with 0 extra repeats makes a single firing after the delay.
    schedule(std::move(fn), 0, 0, delay, std::move(key));
}

void Node::unschedule(const std::string& key) {
    if (usesScheduler_) director().getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return usesScheduler_ && director().getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    if (usesScheduler_) director().getScheduler()->unscheduleAllForTarget(this);
}

void Node::pause() {
    // Remembered as well as passed on, so actions and timers added later also start paused.
    paused_ = true;
    if (usesActions_) director().getActionManager()->pauseTarget(this);
    if (usesScheduler_) director().getScheduler()->pauseTarget(this);
}

void Node::resume() {
    paused_ = false;
    if (usesActions_) director().getActionManager()->resumeTarget(this);
    if (usesScheduler_) director().getScheduler()->resumeTarget(this);
}

// --- life cycle ---------------------------------------------------------------------

// Children are walked by index: a callback may add or remove siblings.
void Node::onEnter() {
    // Set before the walk, so a child added by a callback is entered at once by addChild(); the
    // running_ test below then keeps it from entering twice.
    running_ = true;
    for (size_t i = 0; i < children_.size(); ++i) {
        RefPtr<Node> c = children_[i];
        if (!c->running_) c->onEnter();
    }
    // Also clears a pause() made before entering, so a node does not stay paused across entry.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    for (size_t i = 0; i < children_.size(); ++i) {
        RefPtr<Node> c = children_[i];
        c->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    for (size_t i = 0; i < children_.size(); ++i) {
        RefPtr<Node> c = children_[i];
        c->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    // Actions and timers are only paused here, not dropped. A node removed without clean-up can be
    // added again and carry on.
    pause();
    running_ = false;
    for (size_t i = 0; i < children_.size(); ++i) {
        RefPtr<Node> c = children_[i];
        if (c->running_) c->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (size_t i = 0; i < children_.size(); ++i) {
        // The extra reference keeps the child alive if its own callback removes it from the list.
        RefPtr<Node> c = children_[i];
        c->cleanup();
    }
}

// --- drawing ------------------------------------------------------------------------

namespace {
// Held as a plain pointer and not owned, so the observer must live until it is replaced or set to
// null.
Node::DrawObserver* drawObserver = nullptr;
}  // namespace

void Node::visit(Renderer& renderer, const Affine& parentTransform) {
    if (!visible_) return;
    // Must come before the transform and the sort, as late writes can change both.
    look();  // everything let off, before drawing
    const Affine world = parentTransform * nodeToParentTransform();
    sortChildren();
    size_t i = 0;
    // Stops at the first child with z of 0 or more, which relies on the sort above. The second
    // loop goes on from the same index: z values -1, 0, 2 draw as -1, this node, 0, 2.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(renderer, world);
    draw(renderer, world);
    if (drawObserver) drawObserver->drawn(*this, world, renderer);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world);
}

void Node::setDrawObserver(DrawObserver* observer) { drawObserver = observer; }

void Node::draw(Renderer&, const Affine&) {}

}  // namespace tg
