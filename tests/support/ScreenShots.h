#pragma once
// The screens the picture tests play on, and one way to keep their pictures: saved in the
// writable folder as the game saves a screenshot, then copied to BUILD/screenshots/FOLDER
// for a person to open.
#include <string>

#include "engine/core/ResolutionPolicy.h"

namespace tg::test {

struct Screen {
    const char* name;
    float width, height;
    ResolutionPolicy policy;
};

// One picture test's case: a language on a screen.
struct Shot {
    bool japanese;
    Screen screen;
};

inline constexpr Screen kPhoneScreen{"phone", 720, 1280, ResolutionPolicy::FixedWidth};
inline constexpr Screen kShortPhoneScreen{"phone3x2", 640, 960, ResolutionPolicy::FixedWidth};
inline constexpr Screen kTabletScreen{"tablet", 1536, 2048, ResolutionPolicy::FixedHeight};

// "en_phone", "ja_tablet": a case's name, and the middle of its pictures' names.
std::string shotName(const Shot& shot);

// Captures the running scene as NAME and copies it to BUILD/screenshots/FOLDER; a failing
// step is a test failure.
void saveScreenshot(const std::string& folder, const std::string& name);

}  // namespace tg::test
