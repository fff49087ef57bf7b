#pragma once
// The display rates a motion planned per 60 Hz frame is checked at, each with how far it
// may land from the planned travel in a second (a 144 Hz step is rounded to the 1/4096-unit
// grid; 30 and 60 Hz steps sit on it).
namespace tg::test {

struct FrameRate {
    float hz;
    float tolerance;
};
inline constexpr FrameRate kFrameRates[] = {{30, 0}, {60, 0}, {144, 0.05f}};

}  // namespace tg::test
