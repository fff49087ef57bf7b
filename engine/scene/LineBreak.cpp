#include "engine/scene/LineBreak.h"

#include <algorithm>
#include <string_view>

namespace tg::text {
namespace {

bool isWide(char32_t cp) { return cp >= 0x2E80; }
bool isSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == U'\u3000'; }
// Katakana and the prolonged sound mark, full and half width: one word when they run on.
bool isKatakana(char32_t cp) { return (cp >= U'\u30A0' && cp <= U'\u30FF') || (cp >= U'\uFF66' && cp <= U'\uFF9F'); }
// Kanji and the repeat mark: a run of them is mostly one compound (自動的, 防衛基地), kept whole
// like a katakana word; a run wider than the line is still cut.
bool isKanji(char32_t cp) {
    return (cp >= U'\u4E00' && cp <= U'\u9FFF') || (cp >= U'\u3400' && cp <= U'\u4DBF') ||
           (cp >= U'\uF900' && cp <= U'\uFAFF') || cp == U'\u3005';
}

constexpr std::u32string_view kNoStart =
    U"、。，．,.:;!?！？：；・…‥ー〜～ゝゞヽヾ々"
    U")]}）］｝」』】〉》〕〗〙〟’”"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿｧｨｩｪｫｯｬｭｮｰ";
constexpr std::u32string_view kNoEnd = U"([{（［｛「『【〈《〔〖〘〝‘“";

// A piece a line may not break inside: a word, a run of spaces, one wide character, a
// katakana run or a kanji run, with the characters glued to either side of it.
struct Piece {
    std::string text;
    bool space = false;
};

struct Cell {
    std::string text;
    char32_t cp;
};

std::vector<Cell> cellsOf(const std::string& s) {
    std::vector<Cell> cells;
    for (size_t i = 0; i < s.size();) {
        size_t start = i;
        char32_t cp = nextCodepoint(s, i);
        cells.push_back({s.substr(start, i - start), cp});
    }
    return cells;
}

// Whether a line may break between two neighbouring characters.
bool breakable(char32_t before, char32_t after) {
    if (isSpace(before) != isSpace(after)) return true;
    if (isSpace(before)) return false;
    if (noBreakBefore(after) || noBreakAfter(before)) return false;
    if (isKatakana(before) && isKatakana(after)) return false;
    if (isKanji(before) && isKanji(after)) return false;
    return isWide(before) || isWide(after);  // narrow next to narrow: inside a word
}

std::vector<Piece> piecesOf(const std::vector<Cell>& cells) {
    std::vector<Piece> pieces;
    for (size_t k = 0; k < cells.size(); ++k) {
        if (k == 0 || breakable(cells[k - 1].cp, cells[k].cp)) pieces.push_back({"", isSpace(cells[k].cp)});
        pieces.back().text += cells[k].text;
    }
    return pieces;
}

std::string trimRightSpaces(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Cuts a piece wider than the line: as many characters as fit, moved back over characters
// that may not start the next line (or end this one) while that leaves any.
void cutToLines(const std::string& piece, int maxWidth, const Measure& width, std::vector<std::string>& out,
                std::string& rest) {
    std::vector<Cell> cells = cellsOf(piece);
    size_t from = 0;
    while (from < cells.size()) {
        std::string line;
        size_t end = from;
        while (end < cells.size() && (end == from || width(line + cells[end].text) <= maxWidth)) line += cells[end++].text;
        if (end == cells.size()) {
            rest = line;
            return;
        }
        size_t cut = end;
        while (cut > from + 1 && (noBreakBefore(cells[cut].cp) || noBreakAfter(cells[cut - 1].cp))) --cut;
        line.clear();
        for (size_t k = from; k < cut; ++k) line += cells[k].text;
        out.push_back(line);
        from = cut;
    }
}

}  // namespace

char32_t nextCodepoint(const std::string& s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i++]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + size_t(extra) > s.size()) return U'\uFFFD';
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    for (int k = 0; k < extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return cp;
}

bool noBreakBefore(char32_t cp) { return kNoStart.find(cp) != std::u32string_view::npos; }
bool noBreakAfter(char32_t cp) { return kNoEnd.find(cp) != std::u32string_view::npos; }

std::vector<std::string> wrapParagraph(const std::string& paragraph, int maxWidth, const Measure& width) {
    std::vector<std::string> out;
    std::string line;
    for (const Piece& p : piecesOf(cellsOf(paragraph))) {
        if (line.empty() && p.space) continue;  // no leading spaces on a wrapped line
        std::string candidate = line + p.text;
        if (width(candidate) <= maxWidth) {
            line = std::move(candidate);
            continue;
        }
        if (p.space) {
            out.push_back(trimRightSpaces(line));
            line.clear();
            continue;
        }
        if (!line.empty()) out.push_back(trimRightSpaces(line));
        line.clear();
        if (width(p.text) <= maxWidth) line = p.text;
        else cutToLines(p.text, maxWidth, width, out, line);
    }
    out.push_back(trimRightSpaces(line));
    return out;
}

}  // namespace tg::text
