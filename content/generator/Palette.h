#pragma once
// The game's limited palette: every picture takes its colours from here.

#include <cstdint>

namespace tg::content {

struct Rgb {
    double r, g, b;
};

constexpr Rgb hex(uint32_t v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

namespace pal {
inline constexpr Rgb ink = hex(0x15202b);        // outlines
inline constexpr Rgb navy = hex(0x1c3146);       // panel body
inline constexpr Rgb navyLight = hex(0x2a4a66);
inline constexpr Rgb steel = hex(0x77a6d0);      // secondary text colour of the game
inline constexpr Rgb cyan = hex(0x5fd3f0);
inline constexpr Rgb ice = hex(0xd2f8ff);        // primary text colour of the game
inline constexpr Rgb gold = hex(0xfdd14e);
inline constexpr Rgb orange = hex(0xf39a2b);
inline constexpr Rgb red = hex(0xe0412e);
inline constexpr Rgb rust = hex(0x962b0b);
inline constexpr Rgb green = hex(0x6ccb4a);
inline constexpr Rgb greenDark = hex(0x3c7f36);
inline constexpr Rgb olive = hex(0x8c8a5a);
inline constexpr Rgb oliveDark = hex(0x6b6a43);
inline constexpr Rgb field = hex(0x4f5336);      // battlefield ground
inline constexpr Rgb fieldDark = hex(0x3f4229);
inline constexpr Rgb sand = hex(0xc9b98a);
inline constexpr Rgb sandLight = hex(0xded2a8);
inline constexpr Rgb concrete = hex(0x8a9299);
inline constexpr Rgb concreteLight = hex(0xb8c0c6);
inline constexpr Rgb concreteDark = hex(0x5d666e);
inline constexpr Rgb purple = hex(0x7d4fa8);
inline constexpr Rgb purpleLight = hex(0xb58ad8);
inline constexpr Rgb pink = hex(0xe46fa3);
inline constexpr Rgb white = hex(0xf4f7f8);
inline constexpr Rgb black = hex(0x000000);
inline constexpr Rgb teal = hex(0x2f8f8a);
inline constexpr Rgb brown = hex(0x7a4e2d);
inline constexpr Rgb skin = hex(0xf2c79b);
inline constexpr Rgb cream = hex(0xf5edd6);
inline constexpr Rgb slate = hex(0x2e3539);       // dark text on light bars
}  // namespace pal

}  // namespace tg::content
