/*
 * Sets up and tears down the process-wide engine state that a headless game test runs on. The
 * platform is made once and shared, while startHeadless points the director, files, store, clock,
 * language and random generator at known values. stopHeadless undoes what would leak into the next
 * test, so the two must be paired.
 */
#include "tests/support/HeadlessGameTest.h"

#include <cstdlib>
#include <filesystem>

#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Store.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "game/core/GameLanguage.h"
#include "game/core/Util.h"

namespace tg::test {

tg::sdl::Platform& headlessPlatform() {
    static std::unique_ptr<tg::sdl::Platform> platform = [] {
        auto p = tg::sdl::Platform::create({.title = "headless game test", .width = 640, .height = 960, .headless = true});
        if (!p) std::abort();  // nothing in these tests can run without a renderer
        return p;
    }();
    return *platform;
}

void HeadlessGameTest::startHeadless(const Options& options) {
    tg::sdl::Platform& platform = headlessPlatform();
    tg::Director::resetForTests();
    tg::Director* director = tg::Director::getInstance();
    director->setRenderer(&platform.renderer());
    director->setDrawEnabled(options.draw);
    director->setDesignResolutionSize(640, 960, tg::ResolutionPolicy::FixedWidth);
    platform.applyResolutionPolicy();
    tg::FileUtils& files = tg::FileUtils::getInstance();
    // The root is the parent of contentDir: "/out/hd" gives "/out", and the search path leads back
    // into "hd". A trailing slash would make parent_path return "/out/hd" itself.
    files.setResourceRoot(std::filesystem::path(options.contentDir).parent_path().string());
    files.setSearchPaths({"hd"});
    std::filesystem::create_directories(dir.file("save"));
    files.setWritablePath(dir.file("save"));
    files.purgeCachedEntries();
    // On failure this returns at once, leaving app null.
    ASSERT_TRUE(tg::Store::getInstance().open(dir.path()));
    tg::clock::setFixed(1'700'000'000.0);
    GameLanguage::setCode(GameLanguage::kEnglish);
    app = std::make_unique<AppDelegate>();
    Util::init();
    tg::random::seed(options.seed);  // as the host does, once: the launch leaves it alone
}

void HeadlessGameTest::stopHeadless() {
    tg::Director::resetForTests();
    tg::TextureCache::getInstance().removeAllTextures();
    tg::SpriteFrameCache::getInstance().removeSpriteFrames();
    // Goes before the store is cleared, so nothing the delegate might write while being destroyed
    // outlives the wipe.
    app.reset();
    GameLanguage::setCode(GameLanguage::kEnglish);
    tg::Store::getInstance().clear();
    tg::Store::getInstance().close();
    tg::clock::useSystemTime();
}

void HeadlessGameTest::useJapanese() { GameLanguage::setCode(GameLanguage::kJapanese); }

}  // namespace tg::test
