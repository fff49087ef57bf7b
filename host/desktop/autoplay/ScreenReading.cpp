/*
 * Turns the scene graph into what a player could see: points in world space and numbers read from
 * text. Every reading of a node passes through shown() first, so a null or hidden node gives
 * nullopt before its size or text is touched. Points are worked out in the node's own coordinates,
 * converted to world space and, except in worldCentre, tested against the visible area.
 */
#include "host/desktop/autoplay/ScreenReading.h"

#include <limits>

#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

namespace tg::desktop::screen {

bool shown(const Node* node) {
    if (!node || node->getDisplayedOpacity() == 0) return false;
    // Starts at the node itself, as a hidden parent hides its children whatever their own flag
    // says.
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

Size visibleSize() { return Director::getInstance()->getVisibleSize(); }

bool onScreen(Vec2 p) {
    const Size visible = visibleSize();
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    return p.x >= origin.x && p.y >= origin.y && p.x <= origin.x + visible.width && p.y <= origin.y + visible.height;
}

std::optional<Vec2> worldCentre(const Node* node) {
    if (!shown(node)) return std::nullopt;
    const Size s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

std::optional<Vec2> centreOf(const Node* node) {
    std::optional<Vec2> p = worldCentre(node);
    if (!p || !onScreen(*p)) return std::nullopt;
    return p;
}

std::optional<Vec2> fingerTip(const Node* finger) {
    if (!shown(finger)) return std::nullopt;
    const Size s = finger->getContentSize();
    // A picture of 100 by 200 gives the local point (30, 180).
    const Vec2 p = finger->convertToWorldSpace({s.width * 0.3f, s.height * 0.9f});
    if (!onScreen(p)) return std::nullopt;
    return p;
}

Vec2 screenCentre() {
    const Size visible = visibleSize();
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    return {origin.x + visible.width / 2, origin.y + visible.height / 2};
}

std::optional<int64_t> numberIn(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] < '0' || text[i] > '9')) ++i;
    if (i == text.size()) return std::nullopt;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // A ',' only separates digits: "1,234" is one number, "1, 2" stops at the 1.
        if (c == ',' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') continue;
        if (c < '0' || c > '9') break;
        // Tested before multiplying, since signed overflow is undefined. With 922337203685477580
        // read so far, a final 7 still fits (the limit is equal) but an 8 lowers the limit to
        // 922337203685477579 and gives nullopt.
        if (value > (std::numeric_limits<int64_t>::max() - (c - '0')) / 10) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<int64_t> numberOn(const Label* label) {
    if (!shown(label)) return std::nullopt;
    return numberIn(label->getString());
}

std::optional<int64_t> multiplierIn(std::string_view text) {
    // English: the effect ends in "x2", "x20" or "x200".
    if (size_t x = text.rfind('x'); x != std::string_view::npos && x + 1 < text.size() && text[x + 1] >= '0' &&
                                    text[x + 1] <= '9')
        return numberIn(text.substr(x + 1));
    // Japanese: "2倍にアップ" (possibly after "が" or "Battle Power が").
    constexpr std::string_view kTimes = "倍";
    if (size_t t = text.find(kTimes); t != std::string_view::npos) {
        // In "20倍" start walks back from the sign to the '2', leaving "20"; with no digit before
        // the sign it stays at t.
        size_t start = t;
        while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9') --start;
        if (start < t) return numberIn(text.substr(start, t - start));
    }
    return std::nullopt;
}

}  // namespace tg::desktop::screen
