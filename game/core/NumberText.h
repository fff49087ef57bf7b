#pragma once
// Numbers as the screens show them: decimal with "," between groups of three digits, no
// units ("1,234,567"). A negative value gets a leading "-" before its grouped digits.
#include <cstdint>
#include <string>

std::string GetStringByScore(int64_t value);

// The same text under the names other screens use for it.
inline std::string StrByHP(int64_t value) { return GetStringByScore(value); }
inline std::string GetStringByComment(int64_t value) { return GetStringByScore(value); }
