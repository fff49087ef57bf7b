#include <gtest/gtest.h>

#include <string>

#include "host/web/page/NoticeBoard.h"
#include "host/web/page/WriteBack.h"

namespace {

using tg::web::NoticeBoard;
using tg::web::WriteBack;

// A page's life as a list of events; each case counts the copies started and what is due.
// c<N>: the store's commit count is N (noted once a frame); h: the page goes hidden;
// s: a frame asks whether to start a copy (and starts it); ok / fail: the copy ended;
// w: a second passes. Each event is a tenth of a second after the one before.
struct Case {
    const char* name;
    std::vector<std::string> events;
    uint64_t copies;
    bool dueAtEnd;
    bool problemAtEnd;
};

TEST(WriteBack, CopiesAfterCommitsOneAtATimeAndAgainAfterAFailure) {
    const Case cases[] = {
        {"nothing committed, nothing copied", {"c0", "s", "s"}, 0, false, false},
        {"one commit, one copy", {"c1", "s", "ok", "s"}, 1, false, false},
        {"commits during a copy coalesce into one more", {"c1", "s", "c2", "s", "c5", "s", "ok", "s", "ok", "s"}, 2, false,
         false},
        {"hidden with nothing new still copies", {"c0", "h", "s", "ok"}, 1, false, false},
        {"hidden during a copy copies again after it", {"c1", "s", "h", "s", "ok", "s", "ok"}, 2, false, false},
        {"a failed copy leaves its changes due and says why", {"c1", "s", "fail", "w"}, 1, true, true},
        {"and is not tried again at once", {"c1", "s", "fail", "s", "c2", "s"}, 1, false, true},
        {"the next copy a second later takes them and clears the problem", {"c1", "s", "fail", "w", "s", "ok"}, 2, false,
         false},
        {"hiding the page tries again at once", {"c1", "s", "fail", "h", "s"}, 2, false, true},
        {"a failure does not lose changes made during it", {"c1", "s", "c2", "fail", "w", "s", "ok", "s"}, 2, false,
         false},
    };
    for (const Case& c : cases) {
        WriteBack w;
        double now = 0;
        for (const std::string& e : c.events) {
            now += e == "w" ? 1.0 : 0.1;
            if (e[0] == 'c') w.noteCommits(std::stoull(e.substr(1)));
            else if (e == "h") w.requestNow();
            else if (e == "s" && w.shouldStart(now)) w.started();
            else if (e == "ok") w.finished(true, "", now);
            else if (e == "fail") w.finished(false, "quota exceeded", now);
        }
        EXPECT_EQ(w.copiesStarted(), c.copies) << c.name;
        EXPECT_EQ(w.shouldStart(now), c.dueAtEnd) << c.name;
        EXPECT_EQ(!w.problem().empty(), c.problemAtEnd) << c.name;
    }
}

TEST(WriteBack, NeverStartsASecondCopyWhileOneIsUnderWay) {
    WriteBack w;
    w.noteCommits(1);
    ASSERT_TRUE(w.shouldStart(0));
    w.started();
    for (uint64_t n = 2; n < 50; ++n) {
        w.noteCommits(n);
        w.requestNow();
        EXPECT_FALSE(w.shouldStart(double(n)));
    }
    w.finished(true, "", 50);
    EXPECT_TRUE(w.shouldStart(50));
}

TEST(NoticeBoard, ListsWhatFellDueWhileAwayInOrder) {
    NoticeBoard board;
    board.schedule("later", 600, 1000);
    board.schedule("soon", 60, 1000);
    board.schedule("now", 0, 1000);
    board.schedule("negative counts as now", -5, 1000);
    EXPECT_EQ(board.takeDue(1100), (std::vector<std::string>{"now", "negative counts as now", "soon"}));
    EXPECT_EQ(board.takeDue(1100), std::vector<std::string>{});
    EXPECT_EQ(board.pendingCount(), 1u);
    EXPECT_EQ(board.takeDue(1600), std::vector<std::string>{"later"});
    board.schedule("cancelled", 1, 2000);
    board.clear();
    EXPECT_EQ(board.takeDue(5000), std::vector<std::string>{});
}

}  // namespace
