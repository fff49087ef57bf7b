// Pictures decoded off the frame, in both modes (a worker thread; at once, for builds
// without threads): the result arrives only when the main thread drains its queue, cached
// under the file's path; a broken file gives null and a log line; a loader that is gone
// hands nothing back.
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/scene/PictureLoader.h"
#include "engine/scene/TextureCache.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PngBytes.h"

namespace tg::test {
namespace {

using namespace std::chrono_literals;

class PictureLoaderTest : public RenderTest, public ::testing::WithParamInterface<PictureLoader::Mode> {
protected:
    MainThreadQueue queue;
};

TEST_P(PictureLoaderTest, ResultsArriveOnTheMainThreadCachedOrLogged) {
    const std::string good = writeBytes("good.png", pngBytes({.width = 64, .height = 64, .extraInflated = 4u << 20}));
    const std::string broken = writeBytes("broken.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0});
    LogCapture log;
    PictureLoader loader(queue, GetParam());
    std::vector<std::pair<std::string, RefPtr<Texture>>> arrived;
    for (const std::string& path : {good, broken})
        loader.load(path, [&arrived, path](RefPtr<Texture> t) { arrived.emplace_back(path, t); });
    ASSERT_TRUE(loader.waitUntilIdle(30s));
    EXPECT_TRUE(arrived.empty()) << "nothing runs before the main thread drains its queue";
    queue.drain();
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_EQ(arrived[0].first, good) << "in the order they were handed in";
    ASSERT_TRUE(arrived[0].second);
    EXPECT_TRUE(arrived[0].second->hasPixels());
    EXPECT_EQ(arrived[0].second->size(), Size(64, 64));
    EXPECT_EQ(TextureCache::getInstance().getTextureForKey(good), arrived[0].second);
    EXPECT_FALSE(arrived[1].second);
    EXPECT_FALSE(TextureCache::getInstance().getTextureForKey(broken));
    EXPECT_EQ(log.count("broken.png", log::Level::Error), 1) << log.all();
}

TEST_P(PictureLoaderTest, ALoaderThatIsGoneHandsNothingBack) {
    const std::string good = writeBytes("good.png", pngBytes({}));
    bool ran = false;
    {
        PictureLoader loader(queue, GetParam());
        loader.load(good, [&ran](RefPtr<Texture>) { ran = true; });
        ASSERT_TRUE(loader.waitUntilIdle(30s));
    }
    queue.drain();
    EXPECT_FALSE(ran);
}

INSTANTIATE_TEST_SUITE_P(Modes, PictureLoaderTest,
                         ::testing::Values(PictureLoader::Mode::Worker, PictureLoader::Mode::Inline),
                         [](const auto& mode) { return mode.param == PictureLoader::Mode::Worker ? "Worker" : "Inline"; });

}  // namespace
}  // namespace tg::test
