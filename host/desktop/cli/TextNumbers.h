#pragma once
// Strict number reading for the command line and the headless script: the whole word must
// be the number, nothing left over, no locale.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tg::desktop {

// A finite decimal number ("1.5", "-2", "3e2"); nullopt for anything else.
std::optional<double> parseFiniteNumber(std::string_view word);
// A whole decimal number that fits int64 ("-12", "42"); nullopt otherwise.
std::optional<int64_t> parseWholeNumber(std::string_view word);

}  // namespace tg::desktop
