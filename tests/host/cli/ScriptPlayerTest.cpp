#include <gtest/gtest.h>

#include <sstream>

#include "host/desktop/script/ScriptPlayer.h"

using namespace tg;
using namespace tg::desktop;

namespace {

// Writes each call as "frame:what id x y" so a whole run reads as one list.
class RecordingSink : public ScriptSink {
public:
    int frame = 0;
    std::vector<std::string> calls;
    void touchBegan(int id, Vec2 at) override { add("began", id, at); }
    void touchMoved(int id, Vec2 at) override { add("moved", id, at); }
    void touchEnded(int id, Vec2 at) override { add("ended", id, at); }
    void key(KeyCode k, bool pressed) override {
        calls.push_back(std::to_string(frame) + (pressed ? ":down " : ":up ") + std::to_string(int(k)));
    }
    void away(double seconds) override {
        std::ostringstream s;
        s << frame << ":away " << seconds;
        calls.push_back(s.str());
    }

private:
    void add(const char* what, int id, Vec2 at) {
        std::ostringstream s;
        s << frame << ":" << what << " " << id << " " << at.x << " " << at.y;
        calls.push_back(s.str());
    }
};

std::vector<std::string> play(const char* text, int frames) {
    auto parsed = parseScript(text);
    EXPECT_TRUE(parsed.script) << parsed.error;
    ScriptPlayer player(*parsed.script);
    RecordingSink sink;
    double t = 0;
    for (int f = 0; f < frames; ++f) {
        sink.frame = f;
        player.advanceTo(t, sink);
        t += 1.0 / 60;  // summed like the host does, so drift is part of the test
    }
    EXPECT_TRUE(player.finished());
    return sink.calls;
}

}  // namespace

TEST(ScriptPlayer, TapGoesDownOnItsFrameAndLiftsOnTheNext) {
    // 1.5 s is frame 90 at 60 frames a second, even though the summed time is a hair off.
    EXPECT_EQ(play("at 1.5 tap 320 480\n", 100),
              (std::vector<std::string>{"90:began 0 320 480", "91:ended 0 320 480"}));
}

TEST(ScriptPlayer, DragMovesEveryFrameAndLiftsAtItsEnd) {
    auto calls = play("at 0 drag 0 0 0 60 0.05\n", 10);
    // 0.05 s = 3 frames: began at 0, moves at 1/3 and 2/3, reaches the end and lifts at frame 3.
    EXPECT_EQ(calls, (std::vector<std::string>{"0:began 0 0 0", "1:moved 0 0 20", "2:moved 0 0 40",
                                               "3:moved 0 0 60", "3:ended 0 0 60"}));
}

TEST(ScriptPlayer, OverlappingGesturesUseDistinctFingers) {
    auto calls = play("at 0 drag 0 0 100 0 0.1\nat 0.05 tap 5 5\nat 0.2 tap 7 7\n", 20);
    std::vector<std::string> expected{"0:began 0 0 0",  "1:moved 0 16.6667 0", "2:moved 0 33.3333 0",
                                      "3:began 1 5 5",  "3:moved 0 50 0",      "4:ended 1 5 5",
                                      "4:moved 0 66.6667 0", "5:moved 0 83.3333 0", "6:moved 0 100 0",
                                      "6:ended 0 100 0", "12:began 0 7 7", "13:ended 0 7 7"};
    // Within a frame, held fingers advance before new gestures start.
    std::sort(expected.begin(), expected.end());
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, expected);
}

TEST(ScriptPlayer, KeysReleaseNextFrameAndScreenshotsAreNotInput) {
    EXPECT_EQ(play("at 0.5 key back\nat 1 screenshot a.png\n", 70),
              (std::vector<std::string>{"30:down " + std::to_string(int(KeyCode::Back)),
                                        "31:up " + std::to_string(int(KeyCode::Back))}));
}

TEST(ScriptPlayer, AwayFiresOnItsFrameInFileOrderWhileFingersStayDown) {
    // The finger of the drag stays down across the time away; the tap of the same time goes
    // down before the game leaves (its line comes first), and lifts after it is back.
    EXPECT_EQ(play("at 0 drag 0 0 0 30 0.05\nat 0.0166 tap 1 1\nat 0.0166 away 3600\nat 0.0166 away 0\n", 10),
              (std::vector<std::string>{"0:began 0 0 0", "1:moved 0 0 10", "1:began 1 1 1", "1:away 3600",
                                        "1:away 0", "2:moved 0 0 20", "2:ended 1 1 1", "3:moved 0 0 30",
                                        "3:ended 0 0 30"}));
}

TEST(ScriptPlayer, EndTimeCoversTheLastRelease) {
    auto parsed = parseScript("at 2 drag 0 0 1 1 1.5\nat 3 tap 1 1\n");
    ASSERT_TRUE(parsed.script);
    ScriptPlayer player(*parsed.script);
    RecordingSink sink;
    int frames = 0;
    for (double t = 0; t <= player.endTime() + 1e-9; t += 1.0 / 60, ++frames) player.advanceTo(t, sink);
    EXPECT_TRUE(player.finished()) << "frames " << frames;
    EXPECT_EQ(sink.calls.back().substr(sink.calls.back().find(':')), ":ended 0 1 1");
}

TEST(ScriptPlayer, ManySimultaneousDragsTakeTheLowestFreeFingersAndAllLift) {
    // Work per frame grows with the fingers down, not with their square.
    constexpr int kDrags = 100'000;
    std::string text;
    for (int i = 0; i < kDrags; ++i) text += "at 0 drag 0 0 10 10 0.05\n";
    text += "at 1 tap 5 5\n";
    auto parsed = parseScript(text);
    ASSERT_TRUE(parsed.script);
    ScriptPlayer player(*parsed.script);
    struct Counting : ScriptSink {
        std::vector<int> began, ended;
        int lastBegan = -1;
        void touchBegan(int id, Vec2) override { began.push_back(id); lastBegan = id; }
        void touchMoved(int, Vec2) override {}
        void touchEnded(int id, Vec2) override { ended.push_back(id); }
        void key(KeyCode, bool) override {}
        void away(double) override {}
    } sink;
    for (int f = 0; f <= 70; ++f) player.advanceTo(f / 60.0, sink);
    EXPECT_TRUE(player.finished());
    ASSERT_EQ(sink.began.size(), size_t(kDrags) + 1);
    for (int i = 0; i < kDrags; ++i) ASSERT_EQ(sink.began[size_t(i)], i);
    EXPECT_EQ(sink.ended.size(), size_t(kDrags) + 1);
    EXPECT_EQ(sink.lastBegan, 0);  // every finger was free again
}
