#pragma once
// What the super hero's and its cut-in's sources share: picture names, the random draw and
// small action builders. Not part of any contract.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/base/Random.h"
#include "engine/scene/Node.h"

namespace hero {

inline const std::string kFolder = "Super Hero/";

inline constexpr float kBandHeight = 250;
// The pinned view's lower part starts this far above the top band's floor.
inline constexpr float kTopViewLift = 405;

inline int64_t draw() { return tg::random::lrand48(); }

// "Super Hero/<stem>0<i>.png" for i in [first, last].
inline std::vector<std::string> numbered(const std::string& stem, int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) names.push_back(kFolder + stem + "0" + std::to_string(i) + ".png");
    return names;
}

// Plays the pictures on the sprite the action runs on, `delay` seconds each, `loops` times.
// When a picture is missing it waits as long instead, so the chain keeps its timing.
inline tg::RefPtr<tg::FiniteTimeAction> frames(const std::vector<std::string>& names, float delay,
                                               unsigned loops = 1) {
    if (tg::RefPtr<tg::Animation> animation = tg::Animation::createWithFileNames(names, delay, loops))
        if (tg::RefPtr<tg::Animate> animate = tg::Animate::create(animation)) return animate;
    return tg::DelayTime::create(delay * float(names.size()) * float(loops));
}

// Makes the node it runs on fully opaque at once (the pictures start transparent).
inline tg::RefPtr<tg::FiniteTimeAction> becomeOpaque() {
    return tg::CallFuncN::create([](tg::Node* node) { node->setOpacity(255); });
}

// The hero's dash: its two running pictures four times over while it moves to `to` in 1 s,
// the whole eased in and out (1.2 s).
inline tg::RefPtr<tg::FiniteTimeAction> dashTo(tg::Vec2 to) {
    return tg::EaseInOut::create(
        tg::Spawn::create(frames(numbered("SH_dash", 1, 2), 0.15f, 4), tg::MoveTo::create(1.0f, to)), 2.0f);
}

}  // namespace hero
