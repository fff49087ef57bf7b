// Hearts refilled by trusted time: the stored reference point, the clock difference taken
// once, the cheat time of every reply, against a real time server on 127.0.0.1 and a
// device clock the test moves.
#include <limits>

#include "game/core/DataManager.h"
#include "game/core/SaveKeys.h"
#include "game/services/Heart.h"
#include "tests/game/services/ServicesTestSupport.h"

using namespace servicestest;

namespace {

// Seconds needed for one heart, so half an hour. The numbers in the tables below are worked out
// from it and have to be redone if it changes.
constexpr int kPeriod = 1800;

class HeartTest : public ServicesTest {
protected:
    void TearDown() override {
        // The counter was built on http, so it goes before the base fixture takes that down.
        heart.reset();
        ServicesTest::TearDown();
    }
    // The time is saved as text and the count as an int, the same forms the loading code reads.
    // Call it before start(), since the stored values are read when the counter is built.
    static void stored(int64_t lastSaveTime, int count) {
        DataManager::saveData(SaveKey::HM_LAST_SAVE_TIME, int64Text(lastSaveTime));
        DataManager::saveData(SaveKey::HEART_COUNT, count);
    }
    // The counter as the game builds it, before server time is allowed.
    void start() {
        // Five hearts is the full count. Hearts due are credited inside init() from the device
        // clock alone, because server time has not been allowed yet.
        heart = std::make_unique<Heart>(http);
        heart->init(5, kPeriod);
    }
    // Asks for the server time and lets the reply arrive.
    void refresh() {
        // Allowing server time sends a request by itself, so no call to updateServerTime() is
        // needed here.
        heart->setCanGetServerTime(true);
        settle();
    }
    // The counter built and allowed server time; the server holds its reply at the gate.
    void startWithTheTimeReplyHeld() {
        // The handler is set before server time is allowed, because that call sends the request at
        // once. There is no settle() here: the caller has to release the gate first, or the reply
        // could not arrive.
        timeReply = [this](const Server::Request&) {
            gate.wait();
            return Server::Reply::text(200, R"({"timeInString":"1700000000"})");
        };
        start();
        heart->setCanGetServerTime(true);
    }
    HeartManager& manager() { return heart->manager(); }
    static int64_t storedLastSaveTime() { return DataManager::loadInt64(SaveKey::HM_LAST_SAVE_TIME, -1); }
    static int storedCount() { return DataManager::loadData(SaveKey::HEART_COUNT, -1); }

    std::unique_ptr<Heart> heart;
};

}  // namespace

TEST_F(HeartTest, LoadCreditsTheHeartsDueSinceTheReferencePoint) {
    struct Case {
        const char* name;
        const char* lastSaveTime;  // stored text; null: nothing stored
        int count;                 // stored; -100: nothing stored
        int countAfter;
        int64_t lastSaveTimeAfter;
        int nextHeartIn;
    };
    // 4000 s hold two periods of 1800, so 2 hearts become 4 and the reference point moves on by
    // 3600, which leaves 400 s counted and 1400 to go. Reaching 5 sets it to now instead. A
    // counter that was already full keeps its old point, hence 1800 - 10000 = -8200. A negative
    // count is taken as 0 before the two hearts are added.
    const Case cases[] = {
        {"first start", nullptr, -100, 5, kNow, kPeriod},
        {"4000 s ago with 2", "1699996000", 2, 4, kNow - 400, 1400},
        {"4000 s ago with 4", "1699996000", 4, 5, kNow, kPeriod},
        {"1000 s ago: none due yet", "1699999000", 2, 2, kNow - 1000, 800},
        {"full stays full", "1699990000", 5, 5, kNow - 10000, -8200},
        {"long ago fills up", "1", 0, 5, kNow, kPeriod},
        {"unreadable reference point", "soon", 1, 5, kNow, kPeriod},
        {"reference point in the future", "1700100000", 1, 1, kNow + 100000, 101800},
        {"negative count", "1699996000", -3, 2, kNow - 400, 1400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tg::Store::getInstance().clear();
        if (c.lastSaveTime) DataManager::saveData(SaveKey::HM_LAST_SAVE_TIME, c.lastSaveTime);
        if (c.count != -100) DataManager::saveData(SaveKey::HEART_COUNT, c.count);
        start();
        EXPECT_EQ(heart->getHeartCount(), c.countAfter);
        EXPECT_EQ(storedCount(), c.countAfter);
        EXPECT_EQ(manager().lastSaveTime(), c.lastSaveTimeAfter);
        EXPECT_EQ(storedLastSaveTime(), c.lastSaveTimeAfter);
        EXPECT_EQ(heart->getTimerCountToNextHeart(), c.nextHeartIn);
    }
    EXPECT_TRUE(logs.contains("HEART_COUNT -3 is below 0"));
    // Building the counter must not contact the server in any of these cases.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HeartTest, TheTimeRequestAsTheServerSeesIt) {
    start();
    refresh();
    auto seen = requestsTo(kTimePath);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].header("authorization"), basic(kTimeCredentials));
    EXPECT_TRUE(seen[0].body.empty());
    EXPECT_FALSE(logs.contains("time-password"));
    EXPECT_FALSE(logs.contains(basic(kTimeCredentials)));
}

TEST_F(HeartTest, TheClockDifferenceIsRecordedOnceAndKept) {
    // The difference is device time minus server time, here 1000. Cheat time is what a later reply
    // shows beyond that difference, so it is 0 at the first meeting.
    serverNow = kNow - 1000;  // the device clock runs 1000 s ahead
    start();
    refresh();
    EXPECT_TRUE(manager().hasDifferenceRecord());
    EXPECT_EQ(manager().clockDifference(), 1000);
    EXPECT_EQ(manager().cheatTime(), 0);
    EXPECT_EQ(DataManager::loadData(SaveKey::HM_DIFF_TIME, ""), "1000");
    EXPECT_TRUE(DataManager::loadData(SaveKey::HM_HAS_DT_RECORD, false));
    EXPECT_TRUE(logs.contains("current server time: 1699999000"));
    EXPECT_TRUE(logs.contains("current local time: 1700000000"));

    // A later run: the record is read back and never recomputed.
    heart.reset();
    // Device and server are now 5000 s apart. With the stored 1000 kept, the cheat time is 4000;
    // had the difference been taken again, it would be 5000 and the cheat time 0.
    serverNow = kNow - 5000;
    start();
    refresh();
    EXPECT_EQ(manager().clockDifference(), 1000);
    EXPECT_EQ(manager().cheatTime(), 4000);
    EXPECT_TRUE(logs.contains("HeartManager - cheat time: 4000"));
    EXPECT_EQ(DataManager::loadData(SaveKey::HM_DIFF_TIME, ""), "1000");
}

// The device runs 1000 s ahead of the server when they first meet; then time passes on the
// device, on the server, or on both.
TEST_F(HeartTest, MovingTheDeviceClockEarnsNothing) {
    struct Case {
        const char* name;
        int64_t deviceMoves, serverMoves;
        int64_t cheat;
        int due;
        int countAfterTicks;
    };
    // Hearts due are counted from device time minus cheat time. Moving just the device by 10800
    // gives a cheat time of 10800, so still 100 s have passed and nothing is due. If both move by
    // 10800, 10900 s have passed: six periods are due, but the count stops at 5.
    const Case cases[] = {
        {"device clock moved 3 h forward", 10800, 0, 10800, 0, 1},
        {"3 h really passed", 10800, 10800, 0, 6, 5},
        {"device clock moved 1 h back", -3600, 0, -3600, 0, 1},
        {"40 min passed", 2400, 2400, 0, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The difference is kept in the store, so without clearing it the next case would load the
        // old record instead of taking its own.
        tg::Store::getInstance().clear();
        tg::clock::setFixed(double(kNow));
        serverNow = kNow - 1000;
        stored(kNow - 100, 1);
        start();
        refresh();
        ASSERT_EQ(manager().clockDifference(), 1000);

        tg::clock::advance(double(c.deviceMoves));
        serverNow += c.serverMoves;
        heart->updateServerTime();  // the return to the foreground
        // Until the reply is in, the moved device clock has not been corrected, so both the
        // countdown and the hearts due have to read 0.
        EXPECT_EQ(heart->getTimerCountToNextHeart(), 0) << "no deadline while the server is asked";
        EXPECT_EQ(manager().getNewHeartsCount(kPeriod), 0);
        settle();
        EXPECT_EQ(manager().cheatTime(), c.cheat);
        EXPECT_EQ(manager().getNewHeartsCount(kPeriod), c.due);
        EXPECT_EQ(heart->getTimerCountToNextHeart(), kPeriod - 100 - (c.deviceMoves - c.cheat));
        // Eight ticks are more than the counter can hold, so a heart too many would show in the
        // count.
        for (int i = 0; i < 8; ++i) heart->tick();
        EXPECT_EQ(heart->getHeartCount(), c.countAfterTicks);
        heart.reset();
    }
}

TEST_F(HeartTest, ASecondRefreshWhileOneIsInFlightSendsNothing) {
    startWithTheTimeReplyHeld();
    ASSERT_TRUE(gate.holding());
    EXPECT_EQ(manager().getStatus(), HeartManager::kRequesting);
    heart->updateServerTime();
    heart->updateServerTime();
    frame();
    EXPECT_EQ(manager().getStatus(), HeartManager::kRequesting);
    gate.release();
    settle();
    EXPECT_EQ(manager().getStatus(), HeartManager::kReady);
    EXPECT_EQ(requestsTo(kTimePath).size(), 1u);
    // This counts the times server time was asked for, one by allowing it and two by
    // updateServerTime(), although a single request was sent.
    EXPECT_EQ(manager().serverTimeRequestCount(), 3);

    heart->updateServerTime();  // idle again: this one goes out
    settle();
    EXPECT_EQ(requestsTo(kTimePath).size(), 2u);
}

// The counter may go (the game closing its battle) while the server is still thinking: the
// late reply is dropped, and a counter made afterwards knows nothing of it.
TEST_F(HeartTest, AReplyAfterTheCounterIsGoneIsDropped) {
    startWithTheTimeReplyHeld();
    ASSERT_TRUE(gate.holding());
    heart.reset();
    gate.release();
    settle();
    EXPECT_FALSE(logs.contains("current server time"));
    // The new counter is built without server time, so a time or a difference record could come
    // just from the dropped reply.
    start();
    EXPECT_EQ(manager().serverTime(), 0);
    EXPECT_FALSE(manager().hasDifferenceRecord());
}

TEST_F(HeartTest, ServerTimeOnlyWhenAllowed) {
    start();
    heart->updateServerTime();
    settle();
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(manager().getStatus(), HeartManager::kReady);
    refresh();
    EXPECT_EQ(requestsTo(kTimePath).size(), 1u);
}

// A reply that is no time is a failed one: logged, the correction off until a good one.
TEST_F(HeartTest, UnreadableTimeRepliesSwitchTheCorrectionOff) {
    // The time has to be a text holding a number above 0 that fits 64 bits: a bare JSON number is
    // refused as well as "0", "-5" and twenty digits. An HTTP error is reported before the body
    // matters.
    const std::pair<Server::Reply, const char*> cases[] = {
        {Server::Reply::text(500, "busy"), "HTTP 500"},
        {Server::Reply::text(200, "{}"), "no text timeInString"},
        {Server::Reply::text(200, R"({"timeInString":1700000000})"), "no text timeInString"},
        {Server::Reply::text(200, R"({"timeInString":"noon"})"), "timeInString is no time"},
        {Server::Reply::text(200, R"({"timeInString":"0"})"), "timeInString is no time"},
        {Server::Reply::text(200, R"({"timeInString":"-5"})"), "timeInString is no time"},
        {Server::Reply::text(200, R"({"timeInString":"99999999999999999999"})"), "timeInString is no time"},
        {Server::Reply::text(200, "<html>"), "not valid JSON"},
        {Server::Reply::text(200, "[]"), "no text timeInString"},
    };
    serverNow = kNow - 1000;
    stored(kNow - 100, 1);
    start();
    refresh();  // a good first reply: difference 1000
    tg::clock::advance(10800);
    heart->updateServerTime();
    settle();
    // Starting point for the cases below: with a good reply the 10800 s are known as cheat time
    // and nothing is due. After a failed reply the correction is gone, 10900 s count as passed,
    // and six hearts are due.
    ASSERT_EQ(manager().getNewHeartsCount(kPeriod), 0);
    for (const auto& [reply, logged] : cases) {
        SCOPED_TRACE(logged);
        timeReply = [reply](const Server::Request&) { return reply; };
        logs.clear();
        heart->updateServerTime();
        settle();
        EXPECT_TRUE(logs.count(std::string("error buffer: ") + logged, tg::log::Level::Warn) > 0) << logs.all();
        EXPECT_EQ(manager().serverTime(), 0);
        EXPECT_EQ(manager().clockDifference(), 1000);
        EXPECT_EQ(manager().getNewHeartsCount(kPeriod), 6) << "the device clock counts as it stands";
    }
}

TEST_F(HeartTest, WildStoredTimesDoNotOverflow) {
    // The two ends of the 64-bit range are chosen so that plain subtraction would overflow, which
    // is undefined for signed numbers. The record flag is set so that the extreme difference is
    // loaded and not replaced by a new one. The far deadline is cut to the largest int.
    DataManager::saveData(SaveKey::HM_LAST_SAVE_TIME, "9223372036854775807");
    DataManager::saveData(SaveKey::HM_HAS_DT_RECORD, true);
    DataManager::saveData(SaveKey::HM_DIFF_TIME, "-9223372036854775808");
    DataManager::saveData(SaveKey::HEART_COUNT, 2);
    start();
    refresh();
    EXPECT_EQ(heart->getHeartCount(), 2);
    EXPECT_EQ(manager().getNewHeartsCount(kPeriod), 0);
    EXPECT_EQ(heart->getTimerCountToNextHeart(), std::numeric_limits<int>::max());
    heart->addHeart(1, true);
    EXPECT_EQ(heart->getHeartCount(), 3);
}

TEST_F(HeartTest, RemovingFromAFullCounterRestartsTheRefillClock) {
    struct Case {
        int count;
        int remove;
        bool removed;
        int countAfter;
        bool clockRestarted;
    };
    // Time does not count towards a heart while the counter is full, so the first removal from 5
    // starts the wait at kNow + 300. Below 5 a wait is already running and keeps its start.
    // Removing 0, a negative number or more than there are is refused and changes nothing.
    const Case cases[] = {
        {5, 1, true, 4, true}, {3, 1, true, 2, false}, {5, 0, false, 5, false},
        {2, 3, false, 2, false}, {3, -1, false, 3, false}, {5, 5, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " - " << c.remove);
        stored(kNow - 1000, c.count);
        start();
        ASSERT_EQ(heart->getHeartCount(), c.count);
        tg::clock::advance(300);
        EXPECT_EQ(heart->removeHeart(c.remove), c.removed);
        EXPECT_EQ(heart->getHeartCount(), c.countAfter);
        EXPECT_EQ(storedCount(), c.countAfter);
        EXPECT_EQ(manager().lastSaveTime(), c.clockRestarted ? kNow + 300 : kNow - 1000);
        // The clock goes back so that the next case again loads with 1000 s passed, less than a
        // period, and its count is not raised on load.
        tg::clock::setFixed(double(kNow));
    }
}

TEST_F(HeartTest, TickAddsOneDueHeartPerCall) {
    stored(kNow - 100, 1);
    start();
    // Together with the 100 s already passed this makes 5600 s, three periods and 200 s over. The
    // fourth tick therefore adds nothing.
    tg::clock::advance(5500);  // three hearts due
    ASSERT_EQ(manager().getNewHeartsCount(kPeriod), 3);
    const int expected[] = {2, 3, 4, 4};
    for (int count : expected) {
        heart->tick();
        EXPECT_EQ(heart->getHeartCount(), count);
    }
    // The reference point moves by one period per heart, not to the current time, so the 200 s
    // left over count towards the next heart and 1600 s remain.
    EXPECT_EQ(manager().lastSaveTime(), kNow - 100 + 3 * kPeriod);
    EXPECT_EQ(heart->getTimerCountToNextHeart(), kPeriod + (-100 + 3 * kPeriod) - 5500);
}
