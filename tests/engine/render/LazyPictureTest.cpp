// Pictures are sized from their file's header and decoded when first drawn: the header
// reader on hand-made bytes, the right pixels for a picture drawn after its size was used,
// and a file that turns out broken only when drawn.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/backend/sdl/PictureHeader.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/LogCapture.h"

namespace tg::test {
namespace {

using sdl::PictureHeader;
using Result = PictureHeader::Result;

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

// Yields exactly 29 bytes: 8 of signature, 4 of length, 4 of chunk type, then the 13 header bytes
// the length promises. No checksum or pixel data follows, so a size must be readable from these
// alone. `chunk` needs at least four characters.
std::vector<uint8_t> pngStart(uint32_t w, uint32_t h, const char* chunk = "IHDR") {
    std::vector<uint8_t> b;
    b.reserve(29);
    for (int c : {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13}) b.push_back(uint8_t(c));  // signature, length
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(chunk[i]));
    // Big-endian, highest byte first: 1137 is 0x0471 and goes out as 00 00 04 71.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(uint8_t(v >> shift));
    // Bit depth 8, colour type 6 (RGBA), then compression, filter and interlace methods, all 0.
    for (uint8_t c : {8, 6, 0, 0, 0}) b.push_back(c);
    return b;
}

// SOI, then the given segments.
std::vector<uint8_t> jpeg(std::initializer_list<std::vector<uint8_t>> segments) {
    std::vector<uint8_t> b = {0xFF, 0xD8};
    for (const auto& s : segments) b.insert(b.end(), s.begin(), s.end());
    return b;
}
// A marker with a payload of `n` bytes of zeros.
std::vector<uint8_t> segment(uint8_t marker, size_t n) {
    // The JPEG length field counts its own two bytes but not the marker, hence n + 2: a payload of
    // 60000 is written as 60002, or EA 62. The field has 16 bits, so `n` may not exceed 65533.
    std::vector<uint8_t> s = {0xFF, marker, uint8_t((n + 2) >> 8), uint8_t(n + 2)};
    s.resize(s.size() + n, 0);
    return s;
}
// A one-component frame header. Its length of 11 is 2 for the field itself, 1 for the precision, 4
// for the size, 1 for the component count and 3 for the component. JPEG stores the height before
// the width, the reverse of the parameters here.
std::vector<uint8_t> frame(uint8_t marker, uint16_t w, uint16_t h) {
    return {0xFF, marker, 0, 11, 8, uint8_t(h >> 8), uint8_t(h), uint8_t(w >> 8), uint8_t(w), 1, 1, 0x11, 0};
}

TEST(PictureHeaderTest, SizesComeFromPngAndJpegHeadersAndAnythingElseIsDecodedAtOnce) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        Result result;
        int w = 0, h = 0;
    };
    // Works on its own copy, so the source bytes stay whole. The cuts fall inside a structure on
    // purpose: 20 bytes of a PNG hold the width but not the height, and 300 bytes of the JPEG end
    // within its 604-byte metadata segment.
    auto cut = [](std::vector<uint8_t> b, size_t n) { return b.resize(n), b; };
    // NeedMore is for a good beginning that stops too early, Unknown for bytes from which no
    // usable size will come however many follow. Empty input counts as Unknown, not as NeedMore.
    // In the large metadata case the frame starts only at byte 60006, so the reader has to step
    // over segments by their length.
    const std::vector<Case> cases = {
        {"png", pngStart(640, 1137), Result::Size, 640, 1137},
        {"png cut in the signature", cut(pngStart(1, 1), 5), Result::NeedMore},
        {"png cut in the header", cut(pngStart(1, 1), 20), Result::NeedMore},
        {"png whose first chunk is not IHDR", pngStart(4, 4, "IDAT"), Result::Unknown},
        {"png of width 0", pngStart(0, 4), Result::Unknown},
        {"png larger than any decoder takes", pngStart(1u << 20, 4), Result::Unknown},
        {"baseline jpeg after JFIF and tables", jpeg({segment(0xE0, 14), segment(0xDB, 65), segment(0xC4, 30),
                                                      frame(0xC0, 300, 200)}),
         Result::Size, 300, 200},
        {"progressive jpeg after fill bytes", jpeg({{0xFF, 0xFF}, frame(0xC2, 7, 9)}), Result::Size, 7, 9},
        {"jpeg whose frame lies behind a large metadata block", jpeg({segment(0xE1, 60000), frame(0xC0, 16, 8)}),
         Result::Size, 16, 8},
        {"jpeg cut inside metadata", cut(jpeg({segment(0xE1, 600), frame(0xC0, 16, 8)}), 300), Result::NeedMore},
        {"jpeg whose image data starts before any frame", jpeg({segment(0xDA, 4)}), Result::Unknown},
        {"jpeg with a height given later (DNL)", jpeg({frame(0xC0, 16, 0)}), Result::Unknown},
        {"jpeg with garbage between segments", jpeg({segment(0xE0, 4), {0x12, 0x34}}), Result::Unknown},
        {"a GIF", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, Result::Unknown},
        {"empty", {}, Result::Unknown},
    };
    for (const Case& c : cases) {
        const PictureHeader h = sdl::parsePictureHeader(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(h.result, c.result) << c.what;
        // Width and height are compared only where a size is expected; the other cases leave them
        // unchecked.
        if (c.result == Result::Size) {
            EXPECT_EQ(std::pair(h.width, h.height), std::pair(c.w, c.h)) << c.what;
        }
    }
}

using LazyPictureTest = RenderTest;

TEST_F(LazyPictureTest, APictureSizedFromItsHeaderDrawsItsOwnPixelsWhenFirstDrawn) {
    // Left half red, right half green, as PNG and as JPEG.
    writePicture("halves.png", 20, 10, [](int x, int) { return x < 10 ? kRed : kGreen; });
    writePicture("halves.jpg", 20, 10, [](int x, int) { return x < 10 ? kRed : kGreen; });
    for (const char* name : {"halves.png", "halves.jpg"}) {
        // Makes sure the header gives a size for this very file; without one the picture would not
        // be left undecoded and the checks below would not apply.
        EXPECT_EQ(sdl::readPictureHeader(dir.file(std::string("hd/") + name)).result, Result::Size) << name;
        // The count is shared by all textures, so the test compares against a starting value
        // instead of zero.
        const int64_t bytesBefore = Texture::liveBytes();
        auto sprite = Sprite::create(name);
        ASSERT_TRUE(sprite) << name;
        EXPECT_EQ(sprite->getContentSize(), Size(20, 10)) << name;
        EXPECT_FALSE(sprite->getTexture()->hasPixels()) << name << ": decoded before it was drawn";
        EXPECT_EQ(Texture::liveBytes(), bytesBefore) << name;

        // Laid out by its size, then drawn: the window read back and a render texture.
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(300, 400);
        auto scene = Scene::create();
        scene->addChild(sprite);
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->drawFrame();
        EXPECT_TRUE(sprite->getTexture()->hasPixels()) << name;
        // Four bytes for each of the 200 pixels: drawing adds exactly 800, so the picture is
        // decoded once and held once.
        EXPECT_EQ(Texture::liveBytes(), bytesBefore + 20 * 10 * 4) << name;
        // Window rows count from the top: design y 400..410 is rows 550..560 of 960.
        const std::vector<uint8_t> row = renderer().readPixels(nullptr, 300, 555, 20, 1);
        // Stops here on a short read, because `at` below indexes the row without a bounds check.
        ASSERT_EQ(row.size(), 80u);
        // Alpha is set to 255 rather than read, so `near` judges only the colour of the window's
        // pixels.
        auto at = [&](int x) { return Color4B{row[size_t(x) * 4], row[size_t(x) * 4 + 1], row[size_t(x) * 4 + 2], 255}; };
        // JPEG is lossy, so the tolerance is 12 instead of the default 3, and columns 2 and 17
        // keep well away from the edge between the colours at column 10.
        EXPECT_TRUE(near(at(2), kRed, 12)) << name;
        EXPECT_TRUE(near(at(17), kGreen, 12)) << name;

        // Taken out of the scene and moved to the origin, since at (300, 400) it would lie wholly
        // outside the 20 × 10 texture.
        sprite->removeFromParent();
        sprite->setPosition(0, 0);
        auto rt = drawIntoTexture(sprite.get(), 20, 10);
        ASSERT_TRUE(rt);
        EXPECT_TRUE(near(rt->getPixel(2, 5), kRed, 12)) << name;
        EXPECT_TRUE(near(rt->getPixel(17, 5), kGreen, 12)) << name;
        // The same three steps as in SetUp, in the same order: the next file needs a fresh
        // Director that has its renderer and resolution policy again before it draws.
        Director::resetForTests();
        Director::getInstance()->setRenderer(&renderer());
        headlessPlatform().applyResolutionPolicy();
    }
}

// Geometry wholly beyond the target's edges or its clip draws no pixel: a picture that only
// ever lies there is never decoded; one reaching in by a pixel is.
TEST_F(LazyPictureTest, APictureOnlyEverDrawnOffTheTargetIsNeverDecoded) {
    struct Case {
        const char* what;
        Vec2 at;  // bottom-left corner of a 10 × 10 picture on a 40 × 40 target
        bool clipped;
        bool decoded;
    };
    // Touching an edge is not reaching in: at x = 40 the picture covers 40..50 and misses a target
    // of 0..40, while at x = -9 it covers -9..1 and shows one column.
    const Case cases[] = {
        {"beyond the right edge", {40, 10}, false, false},
        {"beyond the top", {10, 40}, false, false},
        {"below and left", {-10, -10}, false, false},
        {"one pixel in at the left", {-9, 10}, false, true},
        {"inside the target, outside its clip", {25, 25}, true, false},
        {"inside the clip", {5, 5}, true, true},
    };
    for (const Case& c : cases) {
        // Each case reuses the same file name, so the cache is emptied first; a texture decoded by
        // an earlier case would otherwise come back with its pixels already there.
        TextureCache::getInstance().removeAllTextures();
        writeSolid("far.png", 10, 10, kRed);
        auto sprite = Sprite::create("far.png");
        ASSERT_TRUE(sprite);
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(c.at);
        RefPtr<Node> root = sprite;
        if (c.clipped) {
            // The stencil is 20 × 20, half the target's side, so a picture at (25, 25) is within
            // the target and still cut away entirely.
            auto clip = ClippingNode::create(LayerColor::create({255, 255, 255, 255}, 20, 20));
            ASSERT_TRUE(clip);
            clip->addChild(sprite);
            root = clip;
        }
        auto rt = drawIntoTexture(root.get(), 40, 40);
        ASSERT_TRUE(rt);
        EXPECT_EQ(sprite->getTexture()->hasPixels(), c.decoded) << c.what;
        if (c.decoded) {
            // Samples a point the picture really covers: for (-9, 10) the x is clamped to 0, the
            // only visible column, giving (0, 12); for (5, 5) it is (5, 7).
            EXPECT_TRUE(near(rt->getPixel(int(std::max(0.0f, c.at.x)), int(c.at.y) + 2), kRed)) << c.what;
        }
    }
}

TEST_F(LazyPictureTest, AFileBrokenBehindAGoodHeaderIsReportedOnceWhenDrawnAndDrawsNothing) {
    writeSolid("broken.png", 16, 16, kRed);
    // A PNG's signature and IHDR chunk take 33 bytes, so 45 keeps the size readable and ends soon
    // after it.
    std::filesystem::resize_file(dir.file("hd/broken.png"), 45);  // the header whole, the pixels cut off
    writeSolid("fine.png", 4, 4, kGreen);
    // Starts before the sprite is made, so that an error logged at creation would show in the
    // count of 0 below.
    LogCapture log;
    auto broken = Sprite::create("broken.png");
    ASSERT_TRUE(broken) << "only the header is read when it is loaded";
    EXPECT_EQ(broken->getContentSize(), Size(16, 16));
    EXPECT_EQ(log.errors(), 0) << log.all();

    auto root = Node::create();
    broken->setAnchorPoint({0, 0});
    root->addChild(broken);
    auto fine = Sprite::create("fine.png");
    fine->setAnchorPoint({0, 0});
    // Placed right where the broken picture's 16 columns end, so pixel (8, 8) can only come from
    // the broken one and (18, 2) only from this one.
    fine->setPosition(16, 0);
    root->addChild(fine);
    // Drawn three times because a failed decode must be remembered: trying again on each draw
    // would log three errors where one is expected.
    for (int frame = 0; frame < 3; ++frame) {
        auto rt = drawIntoTexture(root.get(), 20, 16);
        ASSERT_TRUE(rt);
        EXPECT_TRUE(near(rt->getPixel(8, 8), kBlack)) << "the broken picture draws nothing";
        EXPECT_TRUE(near(rt->getPixel(18, 2), kGreen)) << "and the rest of the frame draws";
    }
    EXPECT_EQ(log.count("broken.png", log::Level::Error), 1) << log.all();
    EXPECT_TRUE(log.contains("cannot load picture")) << log.all();
    EXPECT_FALSE(broken->getTexture()->hasPixels());
}

// A file from outside (a downloaded picture) is checked by decoding it at once.
TEST_F(LazyPictureTest, APictureAskedForDecodedIsCheckedAtOnce) {
    writeSolid("good.png", 6, 6, kGreen);
    writeSolid("cut.png", 16, 16, kRed);
    std::filesystem::resize_file(dir.file("hd/cut.png"), 45);
    LogCapture log;
    TextureCache& cache = TextureCache::getInstance();
    RefPtr<Texture> good = cache.addImageDecoded("good.png");
    ASSERT_TRUE(good);
    EXPECT_TRUE(good->hasPixels());
    // Asked for by its short name but found under the full path of the file, which is the cache's
    // key.
    EXPECT_EQ(cache.getTextureForKey(dir.file("hd/good.png")), good);
    // The same cut passes when only the header is read, as the test above shows; here the decode
    // runs within the call, so the caller gets null straight away.
    EXPECT_FALSE(cache.addImageDecoded("cut.png"));
    EXPECT_TRUE(log.contains("cut.png")) << log.all();
    EXPECT_FALSE(cache.getTextureForKey(dir.file("hd/cut.png"))) << "a picture that does not decode is not kept";
}

}  // namespace
}  // namespace tg::test
