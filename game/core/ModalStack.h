#pragma once
// Who keeps the battle from taking touches. Every dialog, panel, capture or wait that
// covers the battle takes a ModalHold from the battle scene's ModalStack and keeps it as
// long as it covers; the battle (the button menu, the camera, the bands, the mother base's
// buttons, the cannon) takes no touches while any hold lives. Dropping or releasing a hold
// frees only that hold, so a dialog that closes can never uncover the battle while
// another one still covers it.
//
// Owner: the battle scene (TitleScene) owns the one stack and hands a reference to the
// parts it builds (the camera and through it the battlefield, the dialogs). The result
// screen (KillBossScene) is pushed over the battle and reads and holds the same stack: the
// battle lies paused beneath it and outlives it. Holds may outlive their stack: they
// become empty then, so a part destroyed after the scene never touches a dead stack.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace modal {
struct Holder {
    uint64_t id;
    std::string who;  // for the log and the tests: what covers the battle
};
using Holders = std::vector<Holder>;
}  // namespace modal

// One part's hold on the battle: move-only; empty when default-made, moved from or released.
class [[nodiscard]] ModalHold {
public:
    ModalHold() = default;
    ModalHold(ModalHold&& other) noexcept;
    // Releases the hold this one had, then takes over `other`'s.
    ModalHold& operator=(ModalHold&& other) noexcept;
    ModalHold(const ModalHold&) = delete;
    ModalHold& operator=(const ModalHold&) = delete;
    ~ModalHold();

    // Frees this hold (no other); nothing when empty.
    void release();
    bool holds() const { return id_ != 0; }
    explicit operator bool() const { return holds(); }

private:
    friend class ModalStack;
    ModalHold(std::weak_ptr<modal::Holders> holders, uint64_t id) : holders_(std::move(holders)), id_(id) {}

    std::weak_ptr<modal::Holders> holders_;
    uint64_t id_ = 0;
};

class ModalStack {
public:
    ModalStack();
    ~ModalStack();
    ModalStack(const ModalStack&) = delete;
    ModalStack& operator=(const ModalStack&) = delete;

    // A new hold named `who`, on top of any others.
    [[nodiscard]] ModalHold hold(std::string who);
    // Some hold lives: the battle takes no touches.
    bool isHeld() const { return !holders_->empty(); }
    size_t depth() const { return holders_->size(); }
    // The names of the live holds, oldest first.
    std::vector<std::string> holders() const;

private:
    std::shared_ptr<modal::Holders> holders_;
    uint64_t nextId_ = 1;
};
