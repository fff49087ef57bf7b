/*
 * Gives the one-shot actions their effect: execute() does the whole work in a single call on
 * target_. The static create() wraps a new object in a RefPtr, while cloneImpl() returns a bare
 * new object with the same settings. Where reverseImpl() is given, its result has the opposite
 * effect or repeats the same one.
 */
#include "engine/action/InstantActions.h"

#include "engine/scene/Node.h"

namespace tg {

RefPtr<Show> Show::create() { return RefPtr<Show>::adopt(new Show()); }
void Show::execute() { target_->setVisible(true); }
Show* Show::cloneImpl() const { return new Show(); }
// Hide's constructor is protected, so this has to go through create(); leak() takes the raw
// pointer out of the temporary RefPtr, to match the plain new objects returned elsewhere.
ActionInstant* Show::reverseImpl() const { return Hide::create().leak(); }

RefPtr<Hide> Hide::create() { return RefPtr<Hide>::adopt(new Hide()); }
void Hide::execute() { target_->setVisible(false); }
Hide* Hide::cloneImpl() const { return new Hide(); }
ActionInstant* Hide::reverseImpl() const { return Show::create().leak(); }

RefPtr<ToggleVisibility> ToggleVisibility::create() { return RefPtr<ToggleVisibility>::adopt(new ToggleVisibility()); }
void ToggleVisibility::execute() { target_->setVisible(!target_->isVisible()); }
ToggleVisibility* ToggleVisibility::cloneImpl() const { return new ToggleVisibility(); }
// Toggling twice restores the first state, so the reverse is simply another toggle.
ToggleVisibility* ToggleVisibility::reverseImpl() const { return new ToggleVisibility(); }

RefPtr<Place> Place::create(Vec2 position) { return RefPtr<Place>::adopt(new Place(position)); }
void Place::execute() { target_->setPosition(position_); }
Place* Place::cloneImpl() const { return new Place(position_); }

RefPtr<RemoveSelf> RemoveSelf::create(bool cleanup) { return RefPtr<RemoveSelf>::adopt(new RemoveSelf(cleanup)); }
void RemoveSelf::execute() { target_->removeFromParentAndCleanup(cleanup_); }
RemoveSelf* RemoveSelf::cloneImpl() const { return new RemoveSelf(cleanup_); }

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) { return RefPtr<CallFunc>::adopt(new CallFunc(std::move(fn))); }
void CallFunc::execute() {
    // Calling an empty std::function throws std::bad_function_call; with this test an empty one
    // does nothing.
    if (fn_) fn_();
}
CallFunc* CallFunc::cloneImpl() const { return new CallFunc(fn_); }
// A function has no known inverse, so the reversed action calls the same one.
CallFunc* CallFunc::reverseImpl() const { return new CallFunc(fn_); }

RefPtr<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn) { return RefPtr<CallFuncN>::adopt(new CallFuncN(std::move(fn))); }
void CallFuncN::execute() {
    if (fn_) fn_(target_);
}
CallFuncN* CallFuncN::cloneImpl() const { return new CallFuncN(fn_); }
CallFuncN* CallFuncN::reverseImpl() const { return new CallFuncN(fn_); }

}  // namespace tg
