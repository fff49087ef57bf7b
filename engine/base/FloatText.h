#pragma once
// Floating-point numbers as text in the one form the save and its export use: the shortest
// text that reads back to the same float (std::to_chars' form), and whole-text parsing
// (std::from_chars' grammar: no leading space or '+', nothing left over).
//
// Where the standard library has the floating-point <charconv> calls they are used; where
// it lacks them (libc++ 14, the browser build) the portable versions below give the same
// text. Both are always compiled so the desktop tests hold the portable ones to the standard.
#include <optional>
#include <string>
#include <string_view>

namespace tg::text {

std::string floatText(float value);
// nullopt when `text` is not wholly a number or is out of the float's range.
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::string_view text);

namespace portable {
std::string floatText(float value);
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::string_view text);
}  // namespace portable

}  // namespace tg::text
