// What nodes draw, read back from render textures: transforms, opacity, tint, order,
// flips, batching and clipping.
#include <filesystem>

#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/LogCapture.h"

namespace tg::test {
namespace {

// Builds small node trees, draws them and compares chosen pixels with colours worked out by hand,
// or counts the draw calls a frame took. Most tests write solid or two-coloured pictures first,
// build sprites from them, and hand the root to drawIntoTexture, whose result is read with
// getPixel, y counted from the bottom. Tests that need the draw call count or the window itself
// run beginFrame, visit and endFrame on the shared renderer instead. Saving and scene tests go
// through the Director, and a step must run before their results can be checked.
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

using DrawingTest = RenderTest;

// Each feature gets its own patch of the 100 x 100 target, so one failing probe points to one
// feature. Sprites are placed by their centre: a 10 x 10 picture at (75, 15) covers 70..80 by
// 10..20.
TEST_F(DrawingTest, NestedTransformsOpacityTintOrderAndFlipLandOnTheRightPixels) {
    writeSolid("green.png", 10, 10, kGreen);
    writeSolid("white.png", 10, 10, kWhite);
    // Left half red, right half green.
    writePicture("halves.png", 10, 10, [](int x, int) { return x < 5 ? kRed : kGreen; });

    auto root = Node::create();
    root->addChild(LayerColor::create(kBlue, 100, 100));

    // Parent at (30, 30) scaled 2: a 10 × 10 child centred at (5, 5) covers 30..50.
    auto parent = Node::create();
    parent->setPosition(30, 30);
    parent->setScale(2);
    auto nested = Sprite::create("green.png");
    nested->setPosition(5, 5);
    parent->addChild(nested);
    root->addChild(parent);

    auto faded = Sprite::create("white.png");  // half white over blue
    faded->setPosition(75, 15);
    // White at 128/255 over blue adds 128 to red and to green, while blue stays 255 because both
    // layers are full there: {128, 128, 255}.
    faded->setOpacity(128);
    root->addChild(faded);

    auto tinted = Sprite::create("white.png");
    tinted->setPosition(75, 45);
    tinted->setColor({255, 0, 0});
    root->addChild(tinted);

    // Added first but higher z: drawn on top of the red one.
    auto top = Sprite::create("green.png");
    // Covers 10..20 by 70..80, and the red sprite 12..22 by 72..82. (16, 76) therefore lies in
    // both, and (21, 81) only in the red one.
    top->setPosition(15, 75);
    auto below = Sprite::create("white.png");
    below->setPosition(17, 77);
    below->setColor({255, 0, 0});
    root->addChild(top, 2);
    root->addChild(below, 1);

    auto flipped = Sprite::create("halves.png");
    flipped->setPosition(75, 80);
    // A negative scale mirrors about the centred anchor, so the sprite still covers 70..80 and
    // only its halves change places around x = 75.
    flipped->setScaleX(-1);
    root->addChild(flipped);

    auto rt = drawIntoTexture(root.get(), 100, 100);
    ASSERT_TRUE(rt);
    struct Probe {
        int x, y;
        Color4B expected;
        const char* what;
    };
    // Edge probes keep a pixel or two away from the edge: for the nested child at 30..50, 31 and
    // 49 must be green, 28 and 52 blue.
    const Probe probes[] = {
        {5, 5, kBlue, "background"},
        {31, 31, kGreen, "nested child, lower-left inside"},
        {49, 49, kGreen, "nested child, upper-right inside"},
        {52, 40, kBlue, "just right of the scaled child"},
        {28, 40, kBlue, "just left of the scaled child"},
        {75, 15, {128, 128, 255, 255}, "half-transparent white over blue"},
        {75, 45, kRed, "white picture tinted red"},
        {16, 76, kGreen, "higher z wins the overlap"},
        {21, 81, kRed, "lower z still shows outside the overlap"},
        {72, 80, kGreen, "flipped: right half now on the left"},
        {78, 80, kRed, "flipped: left half now on the right"},
    };
    for (const Probe& p : probes) EXPECT_TRUE(near(rt->getPixel(p.x, p.y), p.expected)) << p.what;
}

TEST_F(DrawingTest, SavedPngAndJpegHoldTheDrawnPixels) {
    auto root = Node::create();
    root->addChild(LayerColor::create(kRed, 64, 32));
    auto rightHalf = LayerColor::create(kGreen, 32, 32);
    // A colour layer is placed by its lower-left corner, unlike a sprite, so this one covers x
    // 32..64.
    rightHalf->setPosition(32, 0);
    root->addChild(rightHalf);
    auto rt = drawIntoTexture(root.get(), 64, 32);
    ASSERT_TRUE(rt);

    std::string pngPath, jpgPath;
    // The callback writes to a local through a reference, so the path strings have to outlive the
    // step that runs it.
    EXPECT_TRUE(rt->saveToFile("shot.png", RenderTexture::Format::PNG,
                               [&](RenderTexture*, const std::string& p) { pngPath = p; }));
    EXPECT_TRUE(rt->saveToFile("shot.jpg", RenderTexture::Format::JPEG,
                               [&](RenderTexture*, const std::string& p) { jpgPath = p; }));
    EXPECT_EQ(pngPath, "") << "the callback waits for the next frame step";
    Director::getInstance()->step(1.0f / 60);
    // These stop the test on a mismatch, since the paths are what the loop below loads.
    ASSERT_EQ(pngPath, FileUtils::getInstance().getWritablePath() + "shot.png");
    ASSERT_EQ(jpgPath, FileUtils::getInstance().getWritablePath() + "shot.jpg");

    // Load both files back as sprites and draw them again.
    struct Case {
        std::string path;
        int tolerance;
    };
    // PNG is lossless, so its pixels must match exactly; JPEG may shift a colour a little and gets
    // a tolerance of 12. The probes at x = 10 and x = 50 also stay well clear of the colour change
    // at x = 32, where JPEG smears.
    for (const Case& c : {Case{pngPath, 0}, Case{jpgPath, 12}}) {
        auto sprite = Sprite::create(c.path);
        ASSERT_TRUE(sprite) << c.path;
        EXPECT_EQ(sprite->getContentSize(), Size(64, 32));
        // With the default centre anchor at the origin only a quarter of the picture would land in
        // the target.
        sprite->setAnchorPoint({0, 0});
        auto again = drawIntoTexture(sprite.get(), 64, 32);
        EXPECT_TRUE(near(again->getPixel(10, 10), kRed, c.tolerance)) << c.path;
        EXPECT_TRUE(near(again->getPixel(50, 20), kGreen, c.tolerance)) << c.path;
    }
}

// The picture is red in its lower half and green in its upper half, so the colour near the bottom
// tells which way up it was shown.
TEST_F(DrawingTest, RenderTexturesAreStoredUpsideDownAndShownUpright) {
    auto picture = Node::create();
    picture->addChild(LayerColor::create(kRed, 20, 10));
    auto top = LayerColor::create(kGreen, 20, 10);
    top->setPosition(0, 10);
    picture->addChild(top);
    auto rt = drawIntoTexture(picture.get(), 20, 20);
    ASSERT_TRUE(rt);

    struct Case {
        const char* what;
        RefPtr<Node> node;
        Color4B bottom;
    };
    // Two sprites share the one texture: the raw one shows the rows as stored, green at the
    // bottom, and the other turns them back with its negative y scale.
    auto raw = Sprite::createWithTexture(rt->getTexture());
    auto flipped = Sprite::createWithTexture(rt->getTexture());
    flipped->setScaleY(-1);
    const Case cases[] = {
        {"the render texture's own sprite", rt, kRed},
        {"a sprite of the texture with y scale -1", flipped, kRed},
        {"a sprite of the texture as stored", raw, kGreen},
    };
    for (const Case& c : cases) {
        // A 20 x 20 sprite centred at (10, 10) fills the target exactly, which puts (10, 3) in its
        // bottom half.
        c.node->setPosition(10, 10);
        auto shown = drawIntoTexture(c.node.get(), 20, 20);
        EXPECT_TRUE(near(shown->getPixel(10, 3), c.bottom)) << c.what;
    }
}

TEST_F(DrawingTest, SaveRefusesNamesOutsideTheWritableFolder) {
    LogCapture log;
    auto rt = RenderTexture::create(4, 4);
    // Climbing out directly, an absolute path, climbing out after first going down a folder, and
    // no name at all. "a/../../b.png" comes to "../b.png".
    for (const char* bad : {"../escape.png", "/tmp/abs.png", "a/../../b.png", ""}) {
        // The starting value tells a callback that reported an empty path from one that never ran.
        std::string got = "unset";
        EXPECT_FALSE(rt->saveToFile(bad, RenderTexture::Format::PNG,
                                    [&](RenderTexture*, const std::string& p) { got = p; }))
            << bad;
        Director::getInstance()->step(1.0f / 60);
        EXPECT_EQ(got, "") << "the callback hears of the failure for " << bad;
    }
    // One refusal is logged for each of the four names.
    EXPECT_EQ(log.count("refusing", log::Level::Error), 4);
    EXPECT_FALSE(std::filesystem::exists(dir.file("escape.png")));
}

TEST_F(DrawingTest, SpritesSharingATextureBatchIntoOneDrawCall) {
    writeSolid("a.png", 4, 4, kRed);
    writeSolid("b.png", 4, 4, kGreen);
    struct Case {
        const char* what;
        bool alternate;
        int expectedCalls;
    };
    // All sprites have the same z and draw in the order added. With alternating pictures each
    // sprite needs another texture than the one before it, so nothing can be joined and 100
    // sprites take 100 calls.
    for (const Case& c : {Case{"one texture", false, 1}, Case{"alternating textures", true, 100}}) {
        auto root = Node::create();
        for (int i = 0; i < 100; ++i) {
            // The && binds before the ?:, so b.png is used only for odd i in the alternating case.
            auto s = Sprite::create(c.alternate && i % 2 ? "b.png" : "a.png");
            // The integer division gives the row and the remainder the column: sprite 37 is in row
            // 3, column 7, at (37, 17).
            s->setPosition(float(i % 10) * 5 + 2, float(i / 10) * 5 + 2);
            root->addChild(s);
        }
        renderer().beginFrame(kBlack);
        root->visit(renderer(), Affine::identity());
        renderer().endFrame();
        EXPECT_EQ(renderer().drawCallsThisFrame(), c.expectedCalls) << c.what;
    }
}

TEST_F(DrawingTest, FullyTransparentSpritesDrawNothingAndDoNotBreakTheBatch) {
    writeSolid("a.png", 4, 4, kGreen);
    writeSolid("b.png", 4, 4, kRed);
    // Green sprites with invisible red ones between them, and one half-faded red sprite:
    // the invisible ones leave the picture and the batch alone, the faded one still shows.
    auto root = Node::create();
    // Each hidden red sprite lies exactly over its green one and uses the other texture. Were it
    // drawn, it would cover the green and split the batch at every sprite, 20 calls instead of 1.
    for (int i = 0; i < 10; ++i) {
        auto green = Sprite::create("a.png");
        green->setPosition(float(i) * 10 + 5, 5);
        root->addChild(green);
        auto hidden = Sprite::create("b.png");
        hidden->setPosition(float(i) * 10 + 5, 5);
        hidden->setOpacity(0);
        root->addChild(hidden);
    }
    renderer().beginFrame(kBlack);
    root->visit(renderer(), Affine::identity());
    renderer().endFrame();
    EXPECT_EQ(renderer().drawCallsThisFrame(), 1);

    auto faded = Sprite::create("b.png");
    faded->setPosition(25, 5);
    // The lowest opacity above zero, so only a true zero may be skipped. The sprite is last in
    // order and has the other texture, hence one more call.
    faded->setOpacity(1);
    root->addChild(faded);
    renderer().beginFrame(kBlack);
    root->visit(renderer(), Affine::identity());
    renderer().endFrame();
    EXPECT_EQ(renderer().drawCallsThisFrame(), 2) << "a barely visible sprite is still drawn";

    faded->setOpacity(128);
    auto rt = drawIntoTexture(root.get(), 100, 10);
    ASSERT_TRUE(rt);
    // Both points lie under hidden red sprites, the first and the last, so green here means those
    // left no trace.
    EXPECT_TRUE(near(rt->getPixel(5, 5), kGreen));
    EXPECT_TRUE(near(rt->getPixel(95, 5), kGreen));
    // Position 25 is the centre of the third green sprite, 2 * 10 + 5. Red at 128/255 leaves
    // 127/255 of the green.
    EXPECT_TRUE(near(rt->getPixel(25, 5), {128, 127, 0, 255}, 4)) << "half red over green";
}

TEST_F(DrawingTest, PicturesLargerThanTheRasterisersLimitLandOnTheirPixelsPlainFlippedOrFaded) {
    // Left half red, right half green, 600 x 900: wider and taller than one software
    // triangle may be. Plain it is copied whole; flipped or faded it goes through triangles.
    writePicture("big.png", 600, 900, [](int x, int) { return x < 300 ? kRed : kGreen; });
    writeSolid("dot.png", 4, 4, kWhite);
    struct Case {
        const char* what;
        bool flipped;
        uint8_t opacity;
    };
    for (const Case& c : {Case{"plain", false, 255}, Case{"flipped", true, 255}, Case{"faded", false, 128}}) {
        auto root = Node::create();
        auto big = Sprite::create("big.png");
        big->setPosition(320, 480);  // covers 20..620 x 30..930
        // Flipping swaps the halves but leaves the covered area alone, so the same probes serve
        // all three cases.
        big->setFlippedX(c.flipped);
        big->setOpacity(c.opacity);
        root->addChild(big);
        auto dot = Sprite::create("dot.png");  // a small sprite after it in the same frame
        dot->setPosition(10, 10);
        root->addChild(dot);
        auto rt = drawIntoTexture(root.get(), 640, 960);
        ASSERT_TRUE(rt);
        const Color4B left = c.flipped ? kGreen : kRed, right = c.flipped ? kRed : kGreen;
        // The colour expected over the black background: at opacity 128 a full channel becomes 255
        // * 128 / 255 = 128. The products are computed as int and fit a byte again after the
        // division.
        auto shade = [&](Color4B k) {
            return Color4B{uint8_t(k.r * c.opacity / 255), uint8_t(k.g * c.opacity / 255), 0, 255};
        };
        struct Probe {
            int x, y;
            Color4B expected;
        };
        // Points just inside the corners, on both sides of the colour change at x = 320, and just
        // outside each of the four edges. The last one finds the small dot, which must survive the
        // large picture drawn before it.
        const Probe probes[] = {{21, 31, shade(left)},    {21, 928, shade(left)},  {318, 480, shade(left)},
                                {322, 480, shade(right)}, {618, 31, shade(right)}, {618, 928, shade(right)},
                                {18, 480, kBlack},        {622, 480, kBlack},      {320, 28, kBlack},
                                {320, 932, kBlack},       {10, 10, kWhite}};
        for (const Probe& p : probes)
            EXPECT_TRUE(near(rt->getPixel(p.x, p.y), p.expected, 4)) << c.what << " at " << p.x << "," << p.y;
    }
}

// Pictures stacked edge to edge and drawn at a scale that puts their edges between pixels
// (as on any scaled window) leave no gap between them.
TEST_F(DrawingTest, PicturesMeetingOnAFractionalEdgeLeaveNoSeam) {
    writeSolid("tile.png", 600, 7, kGreen);
    auto root = Node::create();
    root->setScale(1.125f);
    for (int i = 0; i < 12; ++i) {
        auto tile = Sprite::create("tile.png");
        // Tile i spans 7i + 0.2 to 7i + 7.2 before scaling, so the first shared edge falls at 7.2
        // * 1.125 = 8.1, inside a pixel row. The whole stack ends near 94.7, above the last row
        // checked.
        tile->setPosition(300.3f, 3.5f + 7.0f * float(i) + 0.2f);
        root->addChild(tile);
    }
    auto rt = drawIntoTexture(root.get(), 680, 100);
    ASSERT_TRUE(rt);
    for (int y = 2; y < 92; ++y) EXPECT_TRUE(near(rt->getPixel(600, y), kGreen)) << "texture row " << y;
    // The same tree again, this time straight to the window, which does not go through a render
    // texture.
    renderer().beginFrame(kBlack);
    root->visit(renderer(), Affine::identity());
    renderer().endFrame();
    const Size out = renderer().outputSizeInPixels();
    const std::vector<uint8_t> column = renderer().readPixels(nullptr, 600, 0, 1, int(out.height));
    ASSERT_EQ(column.size(), size_t(out.height) * 4);
    // The window's rows run top down: the stack covers the bottom 90 design rows.
    for (int row = int(out.height) - 92; row < int(out.height) - 2; ++row)
        EXPECT_EQ(column[size_t(row) * 4 + 1], 255) << "window row " << row;
}

TEST_F(DrawingTest, ClippingNodesShowChildrenOnlyInsideTheirStencilAndNestedClipsIntersect) {
    auto root = Node::create();
    root->addChild(LayerColor::create(kBlue, 100, 100));

    auto outerStencil = LayerColor::create(kWhite, 40, 40);  // 10..50 once placed
    outerStencil->setPosition(10, 10);
    auto outer = ClippingNode::create(outerStencil);
    // Larger than the stencil on every side, so each visible edge of the red comes from the clip
    // and not from the layer.
    outer->addChild(LayerColor::create(kRed, 100, 100));
    root->addChild(outer);

    // Inner clip 30..70 inside the outer 10..50: only 30..50 shows green.
    auto innerStencil = LayerColor::create(kWhite, 40, 40);
    innerStencil->setPosition(30, 30);
    auto inner = ClippingNode::create(innerStencil);
    inner->addChild(LayerColor::create(kGreen, 100, 100));
    outer->addChild(inner);

    // After both clips end, drawing is unclipped again.
    auto after = LayerColor::create(kWhite, 10, 10);
    after->setPosition(85, 85);
    root->addChild(after);

    auto rt = drawIntoTexture(root.get(), 100, 100);
    struct Probe {
        int x, y;
        Color4B expected;
    };
    // (45, 20) is in the outer clip only and stays red. (55, 40) and (60, 60) are inside the inner
    // stencil but outside the outer one, so they must show the blue background.
    const Probe probes[] = {{5, 5, kBlue},   {15, 15, kRed},  {45, 20, kRed}, {40, 40, kGreen},
                            {60, 60, kBlue}, {55, 40, kBlue}, {88, 88, kWhite}};
    for (const Probe& p : probes)
        EXPECT_TRUE(near(rt->getPixel(p.x, p.y), p.expected)) << "at " << p.x << "," << p.y;
}

TEST_F(DrawingTest, ProgressBarShowsTheFractionFromItsMidpoint) {
    writeSolid("bar.png", 100, 10, kWhite);
    struct Case {
        Vec2 midpoint, rate;
        float percent;
        Rect fraction;
    };
    // Along an axis with rate 1 the visible part has size p and starts at midpoint * (1 - p):
    // midpoint 1 at 25 percent starts at 0.75. An axis with rate 0 stays full.
    const Case cases[] = {
        {{0, 0.5f}, {1, 0}, 30, {0, 0, 0.3f, 1}},      // from the left
        {{1, 0.5f}, {1, 0}, 25, {0.75f, 0, 0.25f, 1}},  // from the right
        {{0.5f, 0.5f}, {1, 0}, 50, {0.25f, 0, 0.5f, 1}},  // from the centre out
        {{0, 0}, {0, 1}, 40, {0, 0, 1, 0.4f}},          // vertical, from the bottom
        {{0, 0.5f}, {1, 0}, 150, {0, 0, 1, 1}},         // clamped to 100
        {{0, 0.5f}, {1, 0}, 0, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        auto bar = ProgressTimer::create(Sprite::create("bar.png"));
        bar->setType(ProgressTimer::Type::Bar);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        Rect f = bar->visibleFraction();
        EXPECT_NEAR(f.minX(), c.fraction.minX(), 1e-5) << c.percent;
        EXPECT_NEAR(f.size.width, c.fraction.size.width, 1e-5) << c.percent;
        EXPECT_NEAR(f.minY(), c.fraction.minY(), 1e-5) << c.percent;
        EXPECT_NEAR(f.size.height, c.fraction.size.height, 1e-5) << c.percent;
    }

    auto bar = ProgressTimer::create(Sprite::create("bar.png"));
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(30);
    bar->setAnchorPoint({0, 0});
    // The bar is 100 wide with its corner at the origin, so 30 percent ends at x = 30, between the
    // probes at 28 and 32.
    auto rt = drawIntoTexture(bar.get(), 100, 10);
    EXPECT_TRUE(near(rt->getPixel(2, 5), kWhite));
    EXPECT_TRUE(near(rt->getPixel(28, 5), kWhite));
    EXPECT_TRUE(near(rt->getPixel(32, 5), kBlack));
    EXPECT_TRUE(near(rt->getPixel(90, 5), kBlack));
}

TEST_F(DrawingTest, RunningSceneIsDrawnByTheDirectorAndCapturedAsAScreenshot) {
    auto scene = Scene::create();
    auto bottom = LayerColor::create(kRed, 640, 480);
    scene->addChild(bottom);
    auto upper = LayerColor::create(kGreen, 640, 480);
    upper->setPosition(0, 480);
    scene->addChild(upper);
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->step(1.0f / 60);

    // The window: y down, so the top rows show the upper (green) half.
    std::string shot = dir.file("window.png");
    ASSERT_TRUE(headlessPlatform().saveScreenshot(shot));
    auto loaded = Sprite::create(shot);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->getContentSize(), headlessPlatform().pixelSize());
    loaded->setAnchorPoint({0, 0});
    // The loaded screenshot is upright again, so y counts from the bottom and red, the lower
    // layer, is found at y = 100.
    auto back = drawIntoTexture(loaded.get(), 640, 960);
    EXPECT_TRUE(near(back->getPixel(100, 100), kRed));
    EXPECT_TRUE(near(back->getPixel(100, 900), kGreen));

    auto capture = RenderTexture::captureRunningScene();
    ASSERT_TRUE(capture);
    EXPECT_TRUE(near(capture->getPixel(320, 10), kRed));
    EXPECT_TRUE(near(capture->getPixel(320, 950), kGreen));
}

TEST_F(DrawingTest, MissingPicturesGiveNullAndALoggedErrorNeverACrash) {
    LogCapture log;
    writePicture("notapicture.png", 1, 1, [](int, int) { return kWhite; });
    // The file is still found, but ten bytes cannot hold a picture, so this fails in decoding
    // where "nope.png" fails in the lookup.
    std::filesystem::resize_file(dir.file("hd/notapicture.png"), 10);  // now truncated garbage

    EXPECT_FALSE(Sprite::create("nope.png"));
    EXPECT_FALSE(Sprite::create("notapicture.png"));
    EXPECT_FALSE(Sprite::createWithSpriteFrameName("nope.png"));
    EXPECT_FALSE(ProgressTimer::create(nullptr));
    EXPECT_FALSE(ClippingNode::create(nullptr) == nullptr) << "no stencil is allowed: it clips nothing";
    // A lower bound, because one failure may log more than one error.
    EXPECT_GE(log.errors(), 4);
    EXPECT_TRUE(log.contains("nope.png"));
    EXPECT_TRUE(log.contains("notapicture.png"));

    // A sprite keeps its picture when asked for a frame that does not exist.
    writeSolid("ok.png", 3, 3, kRed);
    auto s = Sprite::create("ok.png");
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->setSpriteFrame("nope.png"));
    EXPECT_EQ(s->getContentSize(), Size(3, 3));
}

}  // namespace
}  // namespace tg::test
