#pragma once
// A real headless SDL renderer (offscreen video, software renderer) shared by every test
// of a program, a fresh Director and a temp resource folder per test, and helpers that
// write small pictures there at run time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/Platform.h"
#include "engine/core/Director.h"
#include "engine/core/Renderer.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "tests/support/TempDir.h"

namespace tg::test {

inline sdl::Platform& headlessPlatform() {
    static std::unique_ptr<sdl::Platform> platform = [] {
        auto p = sdl::Platform::create({.title = "test", .width = 640, .height = 960, .headless = true});
        if (!p) std::abort();  // nothing below can run without a renderer
        return p;
    }();
    return *platform;
}

// Japanese-capable font from the Debian package fonts-ipafont-gothic.
inline const char* kJapaneseFont = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        sdl::Platform& p = headlessPlatform();
        Director::resetForTests();
        Director::getInstance()->setRenderer(&p.renderer());
        p.applyResolutionPolicy();
        FileUtils& files = FileUtils::getInstance();
        files.setResourceRoot(dir.path());
        files.setSearchPaths({"hd"});
        files.setWritablePath(dir.file("save"));
        files.purgeCachedEntries();
        TextureCache::getInstance().removeAllTextures();
        SpriteFrameCache::getInstance().removeSpriteFrames();
        std::filesystem::create_directories(dir.file("hd"));
    }
    void TearDown() override {
        Director::resetForTests();
        TextureCache::getInstance().removeAllTextures();
        SpriteFrameCache::getInstance().removeSpriteFrames();
    }

    Renderer& renderer() { return headlessPlatform().renderer(); }

    // Writes hd/<name> (PNG) with the colour `pixel(x, y)` gives, y = 0 at the top row.
    void writePicture(const std::string& name, int w, int h, const std::function<Color4B(int, int)>& pixel) {
        std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Color4B c = pixel(x, y);
                uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
                p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
            }
        ASSERT_TRUE(renderer().writeImageFile(dir.file("hd/" + name), w, h, rgba.data()));
    }
    void writeSolid(const std::string& name, int w, int h, Color4B c) {
        writePicture(name, w, h, [c](int, int) { return c; });
    }
    // Writes hd/<name> holding exactly `bytes` (pictures made byte by byte); its full path.
    std::string writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = dir.file("hd/" + name);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    std::streamsize(bytes.size()));
        return path;
    }

    // Draws `root` into a fresh w × h texture cleared to `clear`.
    RefPtr<RenderTexture> drawIntoTexture(Node* root, int w, int h, Color4B clear = {0, 0, 0, 255}) {
        auto rt = RenderTexture::create(w, h);
        EXPECT_TRUE(rt);
        if (!rt) return nullptr;
        rt->beginWithClear(clear.r / 255.f, clear.g / 255.f, clear.b / 255.f, clear.a / 255.f);
        rt->render(root);
        rt->end();
        return rt;
    }

    TempDir dir;
};

// Colour comparison with a small tolerance for blending and sampling rounding.
inline ::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 3) {
    auto off = [&](int a, int b) { return a - b > tolerance || b - a > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a))
        return ::testing::AssertionFailure() << "got (" << int(actual.r) << "," << int(actual.g) << ","
                                             << int(actual.b) << "," << int(actual.a) << ") expected ("
                                             << int(expected.r) << "," << int(expected.g) << ","
                                             << int(expected.b) << "," << int(expected.a) << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace tg::test
