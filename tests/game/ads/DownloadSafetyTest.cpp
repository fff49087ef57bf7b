// Downloaded ad pictures are untrusted: what is too large, claims a huge picture, or does
// not decode is refused, leaves no file, and the game goes on without that ad. Nothing is
// written outside the data folder, whatever the addresses say.
#include "tests/game/ads/AdsFixture.h"

#include "game/core/DataManager.h"
#include "game/core/SaveKeys.h"
#include "game/services/AdRules.h"

namespace adstest {
namespace {

class DownloadSafetyTest : public AdsTest {};

// A PNG starts with an 8-byte signature, then the header chunk's length and name, so the width
// stands at bytes 16 to 19 and the height at 20 to 23, highest byte first. 60000 becomes 0, 0,
// 234, 96. The picture must hold at least 24 bytes. It is passed by value, so the caller's copy
// keeps its sides; the chunk's checksum is not recalculated.
std::vector<uint8_t> withSides(std::vector<uint8_t> png, uint32_t w, uint32_t h) {
    for (int i = 0; i < 4; ++i) {
        png[size_t(16 + i)] = uint8_t(w >> (24 - 8 * i));
        png[size_t(20 + i)] = uint8_t(h >> (24 - 8 * i));
    }
    return png;
}

TEST_F(DownloadSafetyTest, BadPicturesAreRefusedAndLeaveNoFile) {
    const std::vector<uint8_t> good = png(40, 40, {10, 200, 10, 255});
    std::vector<uint8_t> huge = good;
    // A valid 40 x 40 picture with zeros after it, so its size is the only thing out of bounds.
    huge.resize(adrules::kMaxPictureBytes + 100, 0);
    // The signature and the header chunk take 33 bytes, so 40 bytes keep a complete header with
    // honest sides, and the fault shows only when the picture is decoded.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + 40);
    const std::string html = "<html><body>oops</body></html>";
    struct Case {
        const char* name;
        Server::Reply reply;
        const char* logged;
    };
    const Case cases[] = {
        {"larger than the cap", Server::Reply::bytes(huge, "image/png"), "more than"},
        {"claims 60000 x 60000", Server::Reply::bytes(withSides(good, 60000, 60000), "image/png"), "claims 60000 x 60000"},
        {"cut off: does not decode", Server::Reply::bytes(truncated, "image/png"), "does not decode"},
        {"an html page", Server::Reply::text(200, html), "no PNG picture"},
        {"server error", Server::Reply::text(500, "down"), "response failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a message logged by an earlier case could satisfy the check below.
        logs.clear();
        serve("/bad/house.png", c.reply);
        serve("/bad/icon.png", c.reply);
        // Released before the next one is made, so two managers never overlap and each case starts
        // with one that holds no picture.
        ads.reset();
        ads = newManager();
        ads->setHouseAds(server.url("/bad/house.png"), "example.test/h", 0);
        ads->setIconAds(0, server.url("/bad/icon.png"), "example.test/i");
        settle();
        EXPECT_TRUE(logs.contains(c.logged)) << logs.all();
        EXPECT_EQ(ads->getHouseImageItem(), nullptr);
        EXPECT_FALSE(ads->hasIconAds());
        // The default is false, so this holds both when the flag was never written and when it was
        // written as false.
        EXPECT_FALSE(DataManager::loadData(SaveKey::HOUSE_ADS_DOWNLOAD_FLAG, false));
        EXPECT_FALSE(savedFile("houseads.png"));
        EXPECT_FALSE(savedFile("iconads0.png"));
        // With both switches on and a frame run, the missing pictures must neither show a house ad
        // nor upset the tick.
        ads->setCanShowHouseAds(true);
        ads->setcanShowIconAds(true);
        tick();
        EXPECT_FALSE(ads->isHouseAdsShowing());
    }
}

TEST_F(DownloadSafetyTest, FilesGoOnlyToFixedNamesInTheDataFolder) {
    // Addresses that would climb out of a folder if their names were used for files.
    servePng("/../../etc/passwd.png", 30, 30, {1, 2, 3, 255});
    servePng("/etc/passwd.png", 30, 30, {1, 2, 3, 255});  // as the client may normalise it
    // The encoded slashes reach the server as part of the target, and the icon's file must still
    // be named by its slot, 3.
    servePng("/a/..%2F..%2Fescape.png", 30, 30, {1, 2, 3, 255});
    ads->setHouseAds(server.url("/../../etc/passwd.png"), "example.test/h", 0);
    ads->setIconAds(3, server.url("/a/..%2F..%2Fescape.png"), "example.test/i");
    settle();
    const std::vector<std::string> files = filesWritten();
    std::vector<std::string> pictures;
    // rfind with position 0 tests for a prefix. Files outside save/ stay out of the exact
    // comparison, but the two loops below search them too.
    for (const std::string& f : files)
        if (f.rfind("save/", 0) == 0) pictures.push_back(f);
    EXPECT_EQ(pictures, (std::vector<std::string>{"save/houseads.png", "save/iconads3.png"}));
    for (const std::string& f : files) EXPECT_EQ(f.find("passwd"), std::string::npos) << f;
    for (const std::string& f : files) EXPECT_EQ(f.find("escape"), std::string::npos) << f;
}

TEST_F(DownloadSafetyTest, AReplyAfterTheManagerIsGoneDoesNothing) {
    Server::Reply slow = Server::Reply::bytes(png(30, 30, {1, 2, 3, 255}), "image/png");
    // The delay keeps the reply outstanding while the manager is released.
    slow.delay = 200ms;
    serve("/slow.png", slow);
    ads->setHouseAds(server.url("/slow.png"), "example.test/h", 0);
    ads.reset();
    // Still waits for the client and runs a frame, so the checks don't pass merely because they
    // came too early.
    settle();
    EXPECT_FALSE(savedFile("houseads.png"));
    EXPECT_FALSE(DataManager::loadData(SaveKey::HOUSE_ADS_DOWNLOAD_FLAG, false));
}

// Gone between the download and the end of its decode: the decoded picture reaches nobody.
TEST_F(DownloadSafetyTest, APictureDecodedAfterTheManagerIsGoneDoesNothing) {
    servePng("/house.png", 30, 30, {1, 2, 3, 255});
    ads->setHouseAds(server.url("/house.png"), "example.test/h", 0);
    // These are the first two steps of settle() only; the full call would also finish the decode
    // while the manager is alive.
    ASSERT_TRUE(http.waitUntilIdle(30s));
    tg::Director::getInstance()->step(kFrame);  // the reply runs: the picture is written and handed to the decoder
    ASSERT_TRUE(savedFile("houseads.png"));
    ads.reset();
    ASSERT_TRUE(tg::PictureLoader::getInstance().waitUntilIdle(30s));
    tg::Director::getInstance()->getMainThreadQueue()->drain();
    // The file was already written before the manager went, so the flag, not the file, tells
    // whether the decoded picture was taken up.
    EXPECT_FALSE(DataManager::loadData(SaveKey::HOUSE_ADS_DOWNLOAD_FLAG, false));
}

TEST_F(DownloadSafetyTest, AStoredPictureThatIsGoneIsFetchedAgain) {
    servePng("/ads/house.png", 30, 30, {1, 2, 3, 255});
    ads->setHouseAds(server.url("/ads/house.png"), "example.test/h", 0);
    settle();
    ASSERT_TRUE(savedFile("houseads.png"));
    // Only the file goes and the other saved data stays, so the new manager has to notice the gap
    // itself.
    std::filesystem::remove(tg::FileUtils::getInstance().getWritablePath() + "houseads.png");
    // Drops the first download from the record, so the single GET expected below must come from
    // the second manager.
    server.clearRequests();
    ads.reset();
    ads = newManager();
    ads->setHouseAds(server.url("/ads/house.png"), "example.test/h", 0);
    settle();
    EXPECT_TRUE(logs.contains("file not exist,"));
    EXPECT_EQ(requestedPaths(), std::vector<std::string>{"GET /ads/house.png"});
    EXPECT_NE(ads->getHouseImageItem(), nullptr);
}

}  // namespace
}  // namespace adstest
