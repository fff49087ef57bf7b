#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/FileUtils.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using tg::FileUtils;
using tg::test::LogCapture;
using tg::test::TempDir;

namespace {

void put(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

TEST(FileUtils, SearchPathsAreTriedInOrderThenTheRoot) {
    TempDir root, elsewhere;
    put(root.file("hd/UI/a.png"), "hd-a");
    put(root.file("extra/UI/a.png"), "extra-a");
    put(root.file("extra/UI/b.png"), "extra-b");
    put(root.file("UI/c.png"), "root-c");
    put(elsewhere.file("UI/d.png"), "abs-d");

    FileUtils f;
    f.setResourceRoot(root.path());
    f.setSearchPaths({"hd", "extra", elsewhere.path()});
    struct Case {
        const char* name;
        std::string expected;  // "" = not found
    };
    const Case cases[] = {
        {"UI/a.png", root.file("hd/UI/a.png")},     // first search path wins
        {"UI/b.png", root.file("extra/UI/b.png")},  // falls through to the second
        {"UI/d.png", elsewhere.file("UI/d.png")},   // absolute search path
        {"UI/c.png", root.file("UI/c.png")},        // the root itself, last
        {"UI/none.png", ""},
    };
    LogCapture log;
    for (const Case& c : cases) {
        EXPECT_EQ(f.fullPathForFilename(c.name), c.expected) << c.name;
        EXPECT_EQ(f.isFileExist(c.name), !c.expected.empty()) << c.name;
    }
    EXPECT_EQ(f.getStringFromFile("UI/a.png"), "hd-a");

    f.addSearchPath("extra", /*front=*/true);  // changing the paths drops cached answers
    EXPECT_EQ(f.getStringFromFile("UI/a.png"), "extra-a");
    // Absolute names pass through.
    EXPECT_EQ(f.fullPathForFilename(root.file("UI/c.png")), root.file("UI/c.png"));
}

TEST(FileUtils, MissingFileIsLoggedOnceAndReadsEmpty) {
    TempDir root;
    FileUtils f;
    f.setResourceRoot(root.path());
    f.setSearchPaths({"hd"});
    LogCapture log;
    for (int frame = 0; frame < 100; ++frame) {
        EXPECT_EQ(f.fullPathForFilename("sounds/missing.mp3"), "");
        EXPECT_TRUE(f.getDataFromFile("sounds/missing.mp3").empty());
        EXPECT_EQ(f.getStringFromFile(root.file("gone.txt")), "");
        EXPECT_FALSE(f.isFileExist("sounds/missing.mp3"));
    }
    EXPECT_EQ(log.count("sounds/missing.mp3", tg::log::Level::Error), 1) << log.all();
    EXPECT_EQ(log.count("gone.txt", tg::log::Level::Error), 1) << log.all();
}

TEST(FileUtils, WritableFolderAndAtomicWrites) {
    TempDir dir;
    FileUtils f;
    ASSERT_TRUE(f.setWritablePath(dir.file("data/nested")));
    EXPECT_EQ(f.getWritablePath(), dir.file("data/nested") + "/");
    EXPECT_TRUE(fs::is_directory(dir.file("data/nested")));

    std::vector<uint8_t> bytes = {0, 1, 2, 255, 0, 10, 13};
    std::string target = f.getWritablePath() + "houseads.png";
    ASSERT_TRUE(f.writeDataToFile(bytes, target));
    EXPECT_EQ(f.getDataFromFile(target), bytes);
    ASSERT_TRUE(f.writeStringToFile("replaced", target));
    EXPECT_EQ(f.getStringFromFile(target), "replaced");
    // Nothing but the target is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("data/nested")), fs::directory_iterator()), 1);

    LogCapture log;
    put(dir.file("plain"), "x");
    EXPECT_FALSE(f.setWritablePath(dir.file("plain/sub")));
    EXPECT_EQ(f.getWritablePath(), dir.file("data/nested") + "/");  // unchanged
    EXPECT_FALSE(f.writeDataToFile(bytes, dir.file("plain/sub/file")));
    EXPECT_EQ(log.errors(), 2) << log.all();
}
