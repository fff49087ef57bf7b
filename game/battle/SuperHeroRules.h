#pragma once
// The super hero's numbers as pure functions: one strike's damage, the final blow's damage
// and the choice of strike pose. Every amount is in shown points and saturates at the int64
// limits instead of overflowing.
#include <cstdint>

namespace hero {

// Seconds the unit fights after its cut-in, before the final blow.
inline constexpr float kFightSeconds = 10.0f;
// Strike poses 1..7; pose 7 is the dash through the monster to its other side.
inline constexpr int kPoseCount = 7;
inline constexpr int kDashPose = 7;

// One strike: trunc(P × m + 50) in single precision, with P the battlefield's attack per
// second and m its morale factor: one second of the field's damage, plus 50.
int64_t strikeScore(int64_t battlePower, int morale);

// The final blow after `combo` hits (the strikes plus the blow itself) of `strike` each:
// trunc(float(strike × combo) × (combo / 100 + 1)), the product in int64, then single
// precision. Saturates at the int64 maximum.
int64_t finalBlowDamage(int64_t strike, int combo);

// The next pose for the draw `r` (non-negative): uniform among 1..7 without `lastPose`
// (0 before the first strike, when all seven are candidates).
int nextPose(int lastPose, int64_t r);

// The hit counter's scale for a count `width` units wide at scale 1 whose right edge stands
// `room` units from the frame's left edge: 1 while the count, pulsed to `pulse`, stays inside
// the frame, smaller once more digits would stick out (three digits of the counter's 88-wide
// cells are 264 wide against 150 of room).
float counterScale(float width, float room, float pulse);

}  // namespace hero
