#pragma once
// Keys the engine reports. Escape and the Android back key both arrive as Back.
#include <cstdint>

namespace tg {

enum class KeyCode : uint16_t {
    None,
    Back,
    Menu,
    Enter,
    Space,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
};

}  // namespace tg
