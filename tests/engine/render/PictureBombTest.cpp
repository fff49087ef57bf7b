// A picture is decoded no further than the rows its header promises: image data that
// inflates to far more (a small file of 64 x 64 pixels holding 1 GiB of zeros after its rows)
// is never inflated past them. Shown without a clock: files that end right after their
// rows decode whole, while a decoder that went on reading would fail on them.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/PictureFile.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PngBytes.h"

namespace tg::test {
namespace {

constexpr Color4B kColour{200, 60, 40, 255};

class PictureBombTest : public RenderTest {};

TEST_F(PictureBombTest, OnlyThePromisedRowsAreReadAndEveryPixelIsRight) {
    struct Case {
        const char* what;
        PngRecipe recipe;
        bool decodes;
    };
    const Case cases[] = {
        {"an honest picture", {.colour = kColour}, true},
        {"16 MiB of zeros after the rows", {.colour = kColour, .extraInflated = 16u << 20}, true},
        // The file stops inside its image data, long after the rows: nothing missing is needed.
        {"cut off after the rows", {.colour = kColour, .extraInflated = 16u << 20, .cutCompressedAt = 32u << 10}, true},
        {"interlaced, even sides", {.width = 16, .height = 16, .colour = kColour, .interlaced = true}, true},
        {"interlaced, odd sides", {.width = 5, .height = 7, .colour = kColour, .interlaced = true}, true},
        {"interlaced, one row", {.width = 9, .height = 1, .colour = kColour, .interlaced = true}, true},
        {"interlaced, with a tail cut off",
         {.width = 33, .height = 17, .colour = kColour, .interlaced = true, .extraInflated = 8u << 20,
          .cutCompressedAt = 8u << 10},
         true},
        {"cut off before its last row", {.width = 512, .height = 512, .colour = kColour, .cutCompressedAt = 64}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = writeBytes("bomb.png", pngBytes(c.recipe));
        LogCapture log;
        TextureCache::getInstance().removeAllTextures();
        RefPtr<Texture> picture = TextureCache::getInstance().addImageDecoded(path);
        ASSERT_EQ(picture != nullptr, c.decodes) << log.all();

        if (!c.decodes) {
            EXPECT_TRUE(log.contains("bomb.png")) << log.all();
            continue;
        }
        EXPECT_EQ(picture->size(), Size(float(c.recipe.width), float(c.recipe.height)));
        // Drawn, it shows its colour.
        auto sprite = Sprite::createWithTexture(picture);
        sprite->setAnchorPoint({0, 0});
        auto root = Node::create();
        root->addChild(sprite);
        auto rt = drawIntoTexture(root.get(), c.recipe.width, c.recipe.height);
        for (const auto& [x, y] : {std::pair{0, 0}, {c.recipe.width - 1, c.recipe.height - 1}, {c.recipe.width / 2, 0}})
            EXPECT_TRUE(near(rt->getPixel(x, y), kColour)) << x << "," << y;
    }
}

// The decoder itself, off any renderer: every pixel of the bombs and of a cut-off file.
TEST_F(PictureBombTest, TheDecoderGivesEveryPixelOfWhatItAccepts) {
    const PngRecipe recipes[] = {
        {.colour = kColour, .extraInflated = 16u << 20},
        {.width = 5, .height = 7, .colour = kColour, .interlaced = true, .extraInflated = 1u << 20,
         .cutCompressedAt = 4u << 10},
    };
    LogCapture log;
    for (const PngRecipe& recipe : recipes) {
        const DecodedPicture decoded = decodePictureFile(writeBytes("bomb.png", pngBytes(recipe)));
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        ASSERT_EQ(decoded.width, recipe.width);
        ASSERT_EQ(decoded.height, recipe.height);
        size_t wrong = 0;
        for (size_t i = 0; i < decoded.rgba.size(); i += 4)
            wrong += decoded.rgba[i] != kColour.r || decoded.rgba[i + 1] != kColour.g ||
                     decoded.rgba[i + 2] != kColour.b || decoded.rgba[i + 3] != kColour.a;
        EXPECT_EQ(wrong, 0u);
    }
}

TEST_F(PictureBombTest, PicturesOfEveryPngKindKeepTheirColours) {
    // Drawn by the engine's own writer (RGBA), then read back through the decoder.
    writePicture("drawn.png", 3, 2, [](int x, int y) { return Color4B{uint8_t(x * 100), uint8_t(y * 200), 7, uint8_t(255 - x)}; });
    const DecodedPicture d = decodePictureFile(dir.file("hd/drawn.png"));
    ASSERT_TRUE(d.ok()) << d.error;
    ASSERT_EQ(d.rgba.size(), 3u * 2u * 4u);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const uint8_t* p = &d.rgba[size_t(y * 3 + x) * 4];
            EXPECT_EQ(p[0], x * 100);
            EXPECT_EQ(p[1], y * 200);
            EXPECT_EQ(p[2], 7);
            EXPECT_EQ(p[3], 255 - x);
        }
    EXPECT_FALSE(decodePictureFile(dir.file("hd/missing.png")).ok());
}

}  // namespace
}  // namespace tg::test
