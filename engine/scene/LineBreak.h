#pragma once
// Where lines of text may break, for any font: at spaces, between Japanese characters, never
// inside a word. Japanese rules: closing punctuation, the prolonged sound mark and small kana
// never start a line, an opening bracket never ends one, a run of katakana stays together
// like a word. A word (or such a run) wider than the line is cut between characters,
// still by those rules where it can be.
#include <functional>
#include <string>
#include <vector>

namespace tg::text {

// The width of a piece of text in whatever unit `maxWidth` is in.
using Measure = std::function<int(const std::string& utf8)>;

// `paragraph` (no "\n") in lines of at most `maxWidth` (a single character wider than that
// still gets a line of its own). Spaces where a line breaks are dropped; an empty paragraph
// gives one empty line.
std::vector<std::string> wrapParagraph(const std::string& paragraph, int maxWidth, const Measure& width);

// The next code point of `s` at byte `i` (advanced past it); U+FFFD for a bad sequence.
char32_t nextCodepoint(const std::string& s, size_t& i);
// May not start a line: closing punctuation and brackets, "ー", small kana, "・", "…".
bool noBreakBefore(char32_t cp);
// May not end a line: opening brackets.
bool noBreakAfter(char32_t cp);

}  // namespace tg::text
