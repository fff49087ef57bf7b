// TTF labels (Japanese, wrapping, re-rasterising) and digit-strip labels.
#include <fstream>

#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Scene.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/LogCapture.h"

namespace tg::test {
namespace {

using TextTest = RenderTest;

// Pixels of `rt` that are not the black background.
int inkCount(RenderTexture& rt) {
    auto px = rt.readPixels();
    int n = 0;
    for (size_t i = 0; i + 3 < px.size(); i += 4) n += (px[i] | px[i + 1] | px[i + 2]) > 40;
    return n;
}


TEST_F(TextTest, JapaneseTextRendersRealGlyphs) {
    auto label = Label::createWithTTF("こんにちは世界", kJapaneseFont, 24);
    ASSERT_TRUE(label);
    EXPECT_GT(label->getContentSize().width, 24 * 5) << "seven wide characters";
    EXPECT_GT(label->getContentSize().height, 20);
    label->setAnchorPoint({0, 0});
    auto rt = drawIntoTexture(label.get(), 256, 64);
    EXPECT_GT(inkCount(*rt), 200);

    // Distinct kana give distinct pictures (a font without them draws identical boxes).
    auto a = Label::createWithTTF("あ", kJapaneseFont, 32);
    auto i = Label::createWithTTF("い", kJapaneseFont, 32);
    a->setAnchorPoint({0, 0});
    i->setAnchorPoint({0, 0});
    auto ra = drawIntoTexture(a.get(), 48, 48);
    auto ri = drawIntoTexture(i.get(), 48, 48);
    EXPECT_GT(inkCount(*ra), 30);
    EXPECT_GT(inkCount(*ri), 30);
    EXPECT_NE(ra->readPixels(), ri->readPixels());
}

TEST_F(TextTest, LinesBreakAtNewlinesAndWrapInsideTheBox) {
    auto one = Label::createWithTTF("Battle points", kJapaneseFont, 20);
    auto two = Label::createWithTTF("Battle\npoints", kJapaneseFont, 20);
    ASSERT_TRUE(one && two);
    float lineH = one->getContentSize().height;
    EXPECT_NEAR(two->getContentSize().height, 2 * lineH, 2);
    EXPECT_LT(two->getContentSize().width, one->getContentSize().width);

    struct Case {
        const char* text;
        float width;
        int minLines;
    };
    const Case cases[] = {
        {"the monster regenerates every five seconds", 120, 3},  // wraps at spaces
        {"モンスターは五秒ごとに回復する", 100, 3},             // wraps between wide characters
        {"supercalifragilisticexpialidocious", 80, 3},           // one long word is cut
    };
    for (const Case& c : cases) {
        auto wrapped = Label::createWithTTF(c.text, kJapaneseFont, 20, {c.width, 0});
        ASSERT_TRUE(wrapped) << c.text;
        EXPECT_EQ(wrapped->getContentSize().width, c.width) << c.text;
        EXPECT_GE(wrapped->getContentSize().height, c.minLines * lineH - 2) << c.text;
        // Nothing is drawn outside the box.
        wrapped->setAnchorPoint({0, 0});
        auto rt = drawIntoTexture(wrapped.get(), int(c.width) + 40, 200);
        auto px = rt->readPixels();
        int outside = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = int(c.width) + 1; x < int(c.width) + 40; ++x) outside += px[size_t(y * (int(c.width) + 40) + x) * 4] > 40;
        EXPECT_EQ(outside, 0) << c.text;
    }
}

TEST_F(TextTest, AlignmentPlacesTheTextInsideItsBox) {
    struct Case {
        TextHAlignment h;
        int inkFrom, inkTo;  // columns of the 200-wide box expected to hold the text
    };
    for (const Case& c : {Case{TextHAlignment::Left, 0, 80}, Case{TextHAlignment::Center, 60, 140},
                          Case{TextHAlignment::Right, 120, 200}}) {
        auto label = Label::createWithTTF("ab", kJapaneseFont, 20, {200, 40}, c.h, TextVAlignment::Center);
        ASSERT_TRUE(label);
        label->setAnchorPoint({0, 0});
        auto rt = drawIntoTexture(label.get(), 200, 40);
        auto px = rt->readPixels();
        int minX = 200, maxX = -1;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 200; ++x)
                if (px[size_t(y * 200 + x) * 4] > 40) minX = std::min(minX, x), maxX = std::max(maxX, x);
        EXPECT_GE(minX, c.inkFrom) << int(c.h);
        EXPECT_LE(maxX, c.inkTo) << int(c.h);
        EXPECT_GT(maxX, minX) << int(c.h);
    }
}

TEST_F(TextTest, ColourChangesTintWithoutRasterisingAgain) {
    auto label = Label::createWithTTF("100", kJapaneseFont, 30);
    ASSERT_TRUE(label);
    int made = label->rasterizeCount();
    label->setString("100");
    label->setColor({255, 0, 0});
    label->setTextColor({255, 255, 0, 255});
    label->setOpacity(200);
    EXPECT_EQ(label->rasterizeCount(), made);
    // A new text is measured at once and rasterised only when it is drawn, once.
    const Size before = label->getContentSize();
    label->setString("1,000");
    label->setString("10,000");
    EXPECT_EQ(label->rasterizeCount(), made);
    EXPECT_TRUE(label->pictureOutdated());
    EXPECT_GT(label->getContentSize().width, before.width * 1.5f);
    const Size measured = label->getContentSize();

    // Yellow text tinted red draws red only.
    label->setOpacity(255);
    label->setAnchorPoint({0, 0});
    auto rt = drawIntoTexture(label.get(), 128, 48);
    EXPECT_EQ(label->rasterizeCount(), made + 1);
    EXPECT_EQ(label->getContentSize(), measured) << "the measure is the picture's size";
    auto px = rt->readPixels();
    int red = 0, other = 0;
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        if (px[i] > 200) ++red;
        if (px[i + 1] > 40 || px[i + 2] > 40) ++other;
    }
    EXPECT_GT(red, 20);
    EXPECT_EQ(other, 0);
}

TEST_F(TextTest, MissingFontGivesNullAndALoggedError) {
    LogCapture log;
    EXPECT_FALSE(Label::createWithTTF("x", "fonts/missing.ttf", 20));
    EXPECT_TRUE(log.contains("missing.ttf"));
    EXPECT_GE(log.errors(), 1);
    // A file that is no font fails at creation too, though nothing is drawn yet.
    std::ofstream(dir.file("hd/broken.ttf")) << "no font here";
    EXPECT_FALSE(Label::createWithTTF("x", "broken.ttf", 20));
    EXPECT_TRUE(log.contains("broken.ttf")) << log.all();
}

// A new label is measured at once and its picture made only when first drawn, at the size
// it was measured: one line, wrapped in a box, Japanese.
TEST_F(TextTest, ALabelIsMeasuredWhenMadeAndRasterisedWhenFirstDrawnAtThatSize) {
    struct Case {
        const char* text;
        Size box;
    };
    for (const Case& c : {Case{"Score 1,000", {0, 0}}, Case{"a longer line that wraps inside its box", {120, 0}},
                          Case{"日本語のテキスト、折り返し", {90, 0}}, Case{"two\nlines", {0, 0}}}) {
        auto label = Label::createWithTTF(c.text, kJapaneseFont, 20, c.box);
        ASSERT_TRUE(label) << c.text;
        EXPECT_EQ(label->rasterizeCount(), 0) << c.text;
        EXPECT_TRUE(label->pictureOutdated()) << c.text;
        const Size measured = label->getContentSize();
        EXPECT_GT(measured.width, 0) << c.text;
        EXPECT_GT(measured.height, 0) << c.text;
        label->setAnchorPoint({0, 0});
        auto rt = drawIntoTexture(label.get(), 200, 100);
        EXPECT_EQ(label->rasterizeCount(), 1) << c.text;
        EXPECT_EQ(label->getContentSize(), measured) << c.text << ": the picture is the measured size";
        EXPECT_GT(inkCount(*rt), 20) << c.text;
        drawIntoTexture(label.get(), 200, 100);
        EXPECT_EQ(label->rasterizeCount(), 1) << c.text;
    }
    auto empty = Label::createWithTTF("", kJapaneseFont, 20);
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->pictureOutdated());
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
}

// A change is measured only when the size is next read: whatever reads it (the size, the
// anchor in points, the box, a hit test) sees what a label made with the new settings has.
TEST_F(TextTest, AChangedLabelReadsAsOneMadeThatWay) {
    struct Case {
        const char* name;
        void (*change)(Label&);
        const char* text;
        float fontSize;
        Size box;
    };
    const Case cases[] = {
        {"text", [](Label& l) { l.setString("1,000,000"); }, "1,000,000", 20, {0, 0}},
        {"font size", [](Label& l) { l.setFontSize(34); }, "100", 34, {0, 0}},
        {"width only", [](Label& l) { l.setDimensions(40, 0); }, "100", 20, {40, 0}},
        {"whole box", [](Label& l) { l.setDimensions(70, 30); }, "100", 20, {70, 30}},
        {"two texts", [](Label& l) { l.setString("x"); l.setString("1,000,000"); }, "1,000,000", 20, {0, 0}},
    };
    for (const Case& c : cases) {
        auto label = Label::createWithTTF("100", kJapaneseFont, 20);
        ASSERT_TRUE(label) << c.name;
        label->setPosition(50, 20);
        const Rect before = label->getBoundingBox();  // the transform is worked out and kept
        c.change(*label);
        auto made = Label::createWithTTF(c.text, kJapaneseFont, c.fontSize, c.box);
        ASSERT_TRUE(made) << c.name;
        made->setPosition(50, 20);
        EXPECT_EQ(label->getBoundingBox(), made->getBoundingBox()) << c.name;
        EXPECT_NE(label->getBoundingBox(), before) << c.name;
        EXPECT_EQ(label->getAnchorPointInPoints(), made->getAnchorPointInPoints()) << c.name;
        EXPECT_EQ(label->getContentSize(), made->getContentSize()) << c.name;
        const Rect box = made->getBoundingBox();
        EXPECT_TRUE(label->hitTest({box.maxX() - 1, box.midY()})) << c.name;
    }
}

// An outline strokes every glyph in its colour, a shadow repeats the silhouette offset in its
// own; both line up with the glyphs on every line of a wrapped, aligned text. Read back: the
// pixels near the plain glyphs (and the plain glyphs moved by the offset) take those colours.
TEST_F(TextTest, OutlineAndShadowSurroundTheGlyphsInTheirColours) {
    struct Case {
        const char* name;
        const char* text;
        Size box;
        TextHAlignment align;
        float outline;  // 0: none
        Vec2 shadow;    // {0, 0}: none
    };
    const Case cases[] = {
        {"outline", "Hello", {0, 0}, TextHAlignment::Left, 3, {0, 0}},
        {"outline, wrapped and centred", "KILL CHANCE the monster", {150, 0}, TextHAlignment::Center, 2, {0, 0}},
        {"outline, Japanese, right", "基地を守れ\n攻撃力", {150, 0}, TextHAlignment::Right, 2, {0, 0}},
        {"shadow", "Hello", {0, 0}, TextHAlignment::Left, 0, {4, -4}},
        {"outline and shadow", "Hello", {0, 0}, TextHAlignment::Left, 2, {5, -5}},
    };
    constexpr int W = 220, H = 120;
    constexpr Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};
    for (const Case& c : cases) {
        auto makeLabel = [&] {
            auto l = Label::createWithTTF(c.text, kJapaneseFont, 26, c.box, c.align);
            l->setAnchorPoint({0, 0});
            l->setPosition(20, 30);
            return l;
        };
        auto plainLabel = makeLabel();
        auto styled = makeLabel();
        ASSERT_TRUE(plainLabel && styled) << c.name;
        if (c.outline > 0) styled->setOutline(kRed, c.outline);
        if (c.shadow != Vec2{0, 0}) styled->setShadow(kBlue, c.shadow);
        EXPECT_EQ(styled->getContentSize(), plainLabel->getContentSize()) << c.name << ": the box stays";
        const auto plain = drawIntoTexture(plainLabel.get(), W, H)->readPixels();
        const auto px = drawIntoTexture(styled.get(), W, H)->readPixels();
        auto at = [&](const std::vector<uint8_t>& p, int x, int y) -> const uint8_t* {
            return &p[size_t(y * W + x) * 4];
        };
        auto ink = [&](int x, int y, int above = 128) {
            return x >= 0 && y >= 0 && x < W && y < H && at(plain, x, y)[0] > above;
        };
        auto black = [&](int x, int y) { return at(plain, x, y)[0] < 10; };
        auto near = [&](int x, int y, float r, int above = 128) {
            const int R = int(std::ceil(r));
            for (int dy = -R; dy <= R; ++dy)
                for (int dx = -R; dx <= R; ++dx)
                    if (float(dx * dx + dy * dy) <= r * r && ink(x + dx, y + dy, above)) return true;
            return false;
        };
        // Rows grow downwards: a shadow offset {4, -4} moves the picture 4 right, 4 down.
        const int sx = int(c.shadow.x), sy = int(-c.shadow.y);
        int glyphs = 0, glyphsWhite = 0, rim = 0, rimRed = 0, shadow = 0, shadowBlue = 0, far = 0, farDark = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const uint8_t* p = at(px, x, y);
                if (ink(x, y) && at(plain, x, y)[0] > 240) {
                    ++glyphs;
                    glyphsWhite += p[0] > 230 && p[1] > 230 && p[2] > 230;
                } else if (!black(x, y)) {
                    continue;  // anti-aliased edge: mixed either way
                } else if (c.outline > 0 && near(x, y, c.outline - 1)) {
                    ++rim;
                    rimRed += p[0] > 200 && p[1] < 60 && p[2] < 60;
                } else if (c.shadow != Vec2{0, 0} && !near(x, y, c.outline + 1) && at(plain, std::clamp(x - sx, 0, W - 1), std::clamp(y - sy, 0, H - 1))[0] > 240) {
                    ++shadow;
                    shadowBlue += p[2] > 200 && p[0] < 60 && p[1] < 60;
                } else if (!near(x, y, c.outline + 2, 10) && !near(x - sx, y - sy, c.outline + 2, 10)) {
                    ++far;
                    farDark += p[0] < 10 && p[1] < 10 && p[2] < 10;
                }
            }
        EXPECT_GT(glyphs, 100) << c.name;
        EXPECT_GE(glyphsWhite, glyphs * 98 / 100) << c.name << ": the glyphs stay on top, in the text colour";
        if (c.outline > 0) {
            EXPECT_GT(rim, 100) << c.name;
            EXPECT_GE(rimRed, rim * 95 / 100) << c.name << ": the pixels around each glyph are the outline colour";
        }
        if (c.shadow != Vec2{0, 0}) {
            EXPECT_GT(shadow, 50) << c.name;
            EXPECT_GE(shadowBlue, shadow * 95 / 100) << c.name << ": the offset copy is the shadow colour";
        }
        EXPECT_EQ(farDark, far) << c.name << ": nothing is drawn away from the text";
    }
}

// Changing the outline makes only the stroked picture again; colours are tints.
TEST_F(TextTest, OutlineColourIsATintAndRemovingItDrawsThePlainText) {
    auto label = Label::createWithTTF("100", kJapaneseFont, 30);
    ASSERT_TRUE(label);
    label->setAnchorPoint({0, 0});
    label->setPosition(10, 10);
    const auto plain = drawIntoTexture(label.get(), 120, 60)->readPixels();
    label->setOutline({255, 0, 0, 255}, 2);
    const auto red = drawIntoTexture(label.get(), 120, 60)->readPixels();
    label->setOutline({0, 255, 0, 255}, 2);
    const auto green = drawIntoTexture(label.get(), 120, 60)->readPixels();
    EXPECT_EQ(label->rasterizeCount(), 1);
    EXPECT_NE(red, plain);
    EXPECT_NE(green, red);
    label->setOutline({0, 255, 0, 255}, 0);
    EXPECT_EQ(drawIntoTexture(label.get(), 120, 60)->readPixels(), plain);
    label->setShadow({0, 0, 255, 255}, {3, -3});
    EXPECT_NE(drawIntoTexture(label.get(), 120, 60)->readPixels(), plain);
    label->setShadow({0, 0, 255, 0}, {3, -3});
    EXPECT_EQ(drawIntoTexture(label.get(), 120, 60)->readPixels(), plain);
}

// On a screen that shows a design unit as two pixels a label's picture is made twice as big,
// so its glyphs are drawn one to one: the same pixels as a label of twice the size on a
// screen of one pixel per unit, not a stretched small picture. Its box stays; it is made
// again only when the screen's scale changes.
TEST_F(TextTest, ALabelIsMadeAtTheScreensPixelsPerUnitAndStaysSharp) {
    auto drawn = [&](float viewScale, float fontSize, const char* text) {
        renderer().setViewTransform(Renderer::makeViewTransform({0, 0}, viewScale, 960));
        auto scene = Scene::create();
        auto label = Label::createWithTTF(text, kJapaneseFont, fontSize);
        label->setAnchorPoint({0, 1});
        label->setPosition(10 / viewScale, 950 / viewScale);  // its top-left corner 10 px from the window's
        scene->addChild(label);
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->step(0);
        Director::getInstance()->drawFrame();
        auto px = renderer().readPixels(nullptr, 0, 0, 300, 80);
        return std::make_pair(px, label->getContentSize());
    };
    for (const char* text : {"Battle 1,234", "基地を守れ"}) {
        Director::resetForTests();
        Director::getInstance()->setRenderer(&renderer());
        const auto [sharp, box] = drawn(2, 20, text);
        Director::resetForTests();
        Director::getInstance()->setRenderer(&renderer());
        const auto [big, bigBox] = drawn(1, 40, text);
        EXPECT_EQ(sharp, big) << text;
        auto plain = Label::createWithTTF(text, kJapaneseFont, 20);
        EXPECT_EQ(box, plain->getContentSize()) << text << ": the box is the design size's";
    }
    Director::resetForTests();
    Director::getInstance()->setRenderer(&renderer());
    headlessPlatform().applyResolutionPolicy();

    // Made once per scale.
    auto label = Label::createWithTTF("100", kJapaneseFont, 20);
    label->setAnchorPoint({0, 0});
    const Size box = label->getContentSize();
    for (float scale : {1.0f, 1.0f, 2.0f, 2.0f, 1.125f}) {
        renderer().setViewTransform(Renderer::makeViewTransform({0, 0}, scale, 960));
        drawIntoTexture(label.get(), 100, 40);
    }
    EXPECT_EQ(label->rasterizeCount(), 3);
    EXPECT_EQ(label->getContentSize(), box);
    headlessPlatform().applyResolutionPolicy();
}

TEST_F(TextTest, DigitStripDrawsEachCharacterFromItsCell) {
    // Cells '0'..'3': red, green, blue, white, 8 × 10 each, in one row.
    const Color4B cellColours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    writePicture("digits.png", 32, 10, [&](int x, int) { return cellColours[x / 8]; });
    // The same cells as a 2 × 2 grid.
    writePicture("grid.png", 16, 20, [&](int x, int y) { return cellColours[(y / 10) * 2 + x / 8]; });

    for (const char* sheet : {"digits.png", "grid.png"}) {
        auto label = LabelAtlas::create("3102", sheet, 8, 10, '0');
        ASSERT_TRUE(label) << sheet;
        EXPECT_EQ(label->getContentSize(), Size(32, 10));
        EXPECT_EQ(label->getAnchorPoint(), Vec2(0, 0));
        auto rt = drawIntoTexture(label.get(), 32, 10);
        const int expected[] = {3, 1, 0, 2};
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(near(rt->getPixel(i * 8 + 4, 5), cellColours[expected[i]])) << sheet << " char " << i;

        label->setString("00");
        EXPECT_EQ(label->getContentSize(), Size(16, 10));
        auto again = drawIntoTexture(label.get(), 32, 10);
        EXPECT_TRUE(near(again->getPixel(12, 5), cellColours[0]));
        EXPECT_TRUE(near(again->getPixel(20, 5), {0, 0, 0, 255}));
    }

    LogCapture log;
    EXPECT_FALSE(LabelAtlas::create("1", "nope.png", 8, 10, '0'));
    EXPECT_FALSE(LabelAtlas::create("1", "digits.png", 0, 10, '0'));
    EXPECT_GE(log.errors(), 2);
    // Characters without a cell are left blank, not drawn from a wrong place.
    auto label = LabelAtlas::create("1:", "digits.png", 8, 10, '0');
    auto rt = drawIntoTexture(label.get(), 16, 10);
    EXPECT_TRUE(near(rt->getPixel(12, 5), {0, 0, 0, 255}));
    EXPECT_TRUE(log.contains("no cell"));
}

}  // namespace
}  // namespace tg::test
