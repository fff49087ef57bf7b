#pragma once
// The base of the battle fixtures: the real engine headless (SDL offscreen, software
// renderer), the generated content, a real store in a fresh folder, a fixed clock, a
// seeded generator and the delegate's saved record. Each fixture builds its own scene on
// top and releases its nodes before stopHeadless().
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/backend/sdl/Platform.h"
#include "game/core/AppDelegate.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

struct SaveRecord;

namespace tg::test {

// One offscreen 640x960 platform for the whole process.
tg::sdl::Platform& headlessPlatform();

class HeadlessGameTest : public ::testing::Test {
protected:
    struct Options {
        std::string contentDir;       // the generated content folder (TG_CONTENT_DIR)
        int64_t seed = 20261223;      // the generator's seed, as the host sets it before the launch
        bool draw = false;            // false: logic only, frames are not drawn
    };

    // Director reset on the headless renderer, files at the content with search path "hd",
    // the store opened in `dir`, the clock fixed, English, a new delegate, Util::init and
    // the seed. Call it under ASSERT_NO_FATAL_FAILURE: it fails when the store won't open.
    void startHeadless(const Options& options);
    // Director reset, picture caches emptied, delegate gone, store wiped and closed, the
    // clock back on system time.
    void stopHeadless();

    SaveRecord& game() { return *app->getRecord(); }
    // Japanese from here on (the labels built after it in the Japanese fonts).
    void useJapanese();

    LogCapture logs;
    TempDir dir;
    std::unique_ptr<AppDelegate> app;
};

}  // namespace tg::test
