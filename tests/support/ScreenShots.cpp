/*
 * Names a picture test's case and saves the running scene, copying the picture out of the writable
 * folder because a fixture may keep that in a temporary folder.
 */
#include "tests/support/ScreenShots.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/scene/RenderTexture.h"

namespace tg::test {

std::string shotName(const Shot& shot) { return std::string(shot.japanese ? "ja_" : "en_") + shot.screen.name; }

void saveScreenshot(const std::string& folder, const std::string& name) {
    auto capture = RenderTexture::captureRunningScene();
    // A failed assertion returns from this helper only; the calling test goes on.
    ASSERT_TRUE(capture) << name;
    ASSERT_TRUE(capture->saveToFile(name, RenderTexture::Format::PNG)) << name;
    const std::filesystem::path out = std::filesystem::path(TG_BINARY_DIR) / "screenshots" / folder;
    std::filesystem::create_directories(out);
    // Without the overwrite option, a picture left by an earlier run would make the copy throw.
    std::filesystem::copy_file(FileUtils::getInstance().getWritablePath() + "/" + name, out / name,
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace tg::test
