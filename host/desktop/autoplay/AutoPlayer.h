#pragma once
// A headless player: called once per frame before the step, it looks at what the running
// scene shows (visible nodes and where they stand) and makes at most one tap every few
// frames through the same sink scripts use, so it can only do what a player's finger can.
// What it taps, in order of need: the opening's skip button, the result screen's close
// button, the rating request's close button, the tutorial's pages and its tap finger, an
// open purchase dialog (buy when affordable, else close), the mother base while the
// monster is at its kill chance, a fireball, a damaged band's banner, the hero's button
// while it has a charge, and the offers in sight in turn (build, add, mother-base level).
// Owned by the play session; it keeps no game state of its own, only its pacing. It
// never fails: with nothing it knows on screen it waits.
#include <cstdint>
#include <optional>

#include "engine/base/Types.h"

namespace tg {
class Scene;
}

namespace tg::desktop {

class ScriptSink;

class AutoPlayer {
public:
    // Frames between two decisions (a tap goes down on one frame and lifts on the next).
    static constexpr int kDecisionFrames = 6;
    // After the purchase dialog was closed unpaid, buttons that open it wait this long.
    static constexpr double kShopRetrySeconds = 2;
    // A finger id of its own, apart from the script's lowest-free ids.
    static constexpr int kTouchId = 60;

    // `gameTime` is the frame's start; the sink delivers the touches.
    void advance(double gameTime, Scene* running, ScriptSink& sink);
    uint64_t taps() const { return taps_; }

private:
    std::optional<Vec2> decide(double gameTime, Scene* running);
    // Notes what `at` is when there is one.
    std::optional<Vec2> tap(const char* what, std::optional<Vec2> at);

    uint64_t frame_ = 0;
    uint64_t taps_ = 0;
    std::optional<Vec2> down_;       // the finger held since the last frame
    double shopClosedAt_ = -1e9;     // when a dialog was last closed unpaid
    bool offerTapped_ = false;       // the last decision tapped an offer
    uint64_t unpaidLooks_ = 0;       // dialogs closed unpaid: which offer to look at next
    const char* what_ = "";          // what the decision taps, for the log
    std::optional<Vec2> lastAt_;     // the last decision's target and what it was
    const char* lastWhat_ = "";
};

}  // namespace tg::desktop
