// Where text breaks into lines: spaces, between Japanese characters, and the Japanese rules
// on what may start or end a line. Widths here: a wide character is 2, anything else 1.
#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "engine/scene/LineBreak.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace tg::test {
namespace {

// Checks where text::wrapParagraph breaks a text, first on a table of short cases with made-up
// widths, then through labels with a real font. cellWidth is the measure handed to wrapParagraph:
// nextCodepoint moves the index on, so its loop has no step of its own, and a kana such as あ
// (U+3042) counts 2. The resulting lines are joined with "|" to compare them as one string, and
// both tests also ask noBreakBefore about the first character of the lines.
int cellWidth(const std::string& s) {
    int w = 0;
    for (size_t i = 0; i < s.size();) w += text::nextCodepoint(s, i) >= 0x2E80 ? 2 : 1;
    return w;
}

// No bar goes before the first line. No lines at all and a single empty line both give "", so the
// "empty" case accepts either.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "|" : "") + lines[i];
    return out;
}

TEST(LineBreak, FollowsSpacesAndTheJapaneseRules) {
    struct Case {
        const char* name;
        const char* text;
        int width;
        const char* lines;  // "|" between lines
    };
    // In "効率を上げる。" at width 12 six wide characters fit, but 。 would then start the next line, so る
    // moves down with it.
    const Case cases[] = {
        {"fits", "one two", 10, "one two"},
        {"at spaces, which go", "one two three", 8, "one two|three"},
        {"a long word is cut", "abcdefghij", 4, "abcd|efgh|ij"},
        {"between kanji", "基地を守る", 6, "基地を|守る"},
        {"。 never starts a line: the character before it goes down too", "効率を上げる。", 12, "効率を上げ|る。"},
        {"、 likewise", "攻撃し、守る", 6, "攻撃|し、守|る"},
        {"a small kana stays with what it follows", "あっさり", 2 * 2, "あっ|さり"},
        {"a katakana word stays whole", "効率アップ。", 10, "効率|アップ。"},
        {"a kanji compound stays whole", "攻撃を自動的に", 8, "攻撃を|自動的に"},
        {"a kanji run wider than the line is cut", "防衛基地", 4, "防衛|基地"},
        {"ー belongs to its word", "モンスターを倒す", 12, "モンスターを|倒す"},
        {"an opening bracket does not end a line", "敵は「怪獣」だ", 6, "敵は|「怪|獣」だ"},
        {"nor does a closing one start it", "敵は「かい」だ", 8, "敵は「か|い」だ"},
        {"closing bracket and 。 together", "「怪獣」。次", 10, "「怪獣」。|次"},
        {"a katakana word wider than the line is cut, never before a ー", "スーパーヒーロー", 6, "スー|パー|ヒー|ロー"},
        {"English inside Japanese breaks at its edges", "攻撃力 ATTACK x2 です", 11, "攻撃力|ATTACK x2|です"},
        {"full-width space", "一　二", 2, "一|二"},
        {"empty", "", 5, ""},
        {"a character wider than the line still gets a line", "基", 1, "基"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(joined(text::wrapParagraph(c.text, c.width, cellWidth)), c.lines) << c.name;
        for (const std::string& line : text::wrapParagraph(c.text, c.width, cellWidth)) {
            if (line.empty()) continue;
            size_t i = 0;
            // A line equal to the whole text is exempt, as no break was made before it.
            EXPECT_FALSE(text::noBreakBefore(text::nextCodepoint(line, i)) && line != c.text) << c.name << ": " << line;
        }
    }
}

using LabelLines = RenderTest;

// A real font: no line of a wrapped Japanese text starts with closing punctuation.
TEST_F(LabelLines, WrappedJapaneseNeverStartsALineWithClosingPunctuation) {
    const std::string text = "モンスターからの攻撃を自動的に迎撃し、各施設への被害を防ぎます。あらゆる物を戦場で作って効率アップ。";
    for (float width : {100.f, 130.f, 170.f, 210.f, 260.f}) {
        auto label = Label::createWithTTF(text, kJapaneseFont, 20, {width, 0});
        ASSERT_TRUE(label);
        std::string all;
        for (const std::string& line : label->laidOutLines()) {
            all += line;
            size_t i = 0;
            ASSERT_FALSE(line.empty()) << width;
            EXPECT_FALSE(text::noBreakBefore(text::nextCodepoint(line, i))) << width << ": " << line;
            EXPECT_NE(line.find("アッ") + 2, line.size()) << width << ": " << line;
        }
        // The text has no spaces for a break to drop, so the lines put together must give it back
        // without a character lost or repeated.
        EXPECT_EQ(all, text) << width;
    }
}

}  // namespace
}  // namespace tg::test
