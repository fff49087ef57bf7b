#pragma once
// Actions that happen at once: visibility, placement, removal and call-backs.
#include <functional>

#include "engine/action/Action.h"
#include "engine/base/Types.h"

namespace tg {

class Show : public ActionInstant {
public:
    static RefPtr<Show> create();

protected:
    Show() = default;
    void execute() override;
    Show* cloneImpl() const override;
    ActionInstant* reverseImpl() const override;
};

class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create();

protected:
    Hide() = default;
    void execute() override;
    Hide* cloneImpl() const override;
    ActionInstant* reverseImpl() const override;
};

class ToggleVisibility : public ActionInstant {
public:
    static RefPtr<ToggleVisibility> create();

protected:
    ToggleVisibility() = default;
    void execute() override;
    ToggleVisibility* cloneImpl() const override;
    ToggleVisibility* reverseImpl() const override;
};

class Place : public ActionInstant {
public:
    static RefPtr<Place> create(Vec2 position);

protected:
    explicit Place(Vec2 p) : position_(p) {}
    void execute() override;
    Place* cloneImpl() const override;

private:
    Vec2 position_;
};

// Takes the node out of its parent (with clean-up by default, which stops this action).
class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create(bool cleanup = true);

protected:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    void execute() override;
    RemoveSelf* cloneImpl() const override;

private:
    bool cleanup_;
};

// Calls a function. The function may remove the node or stop its actions.
class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> fn);

protected:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void execute() override;
    CallFunc* cloneImpl() const override;
    CallFunc* reverseImpl() const override;

private:
    std::function<void()> fn_;
};

// Calls a function with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static RefPtr<CallFuncN> create(std::function<void(Node*)> fn);

protected:
    explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    void execute() override;
    CallFuncN* cloneImpl() const override;
    CallFuncN* reverseImpl() const override;

private:
    std::function<void(Node*)> fn_;
};

}  // namespace tg
