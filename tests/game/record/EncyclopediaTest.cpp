// The encyclopedia's pages: the ten kinds, unlocked by progress, turned with wrap-around.
#include <gtest/gtest.h>

#include "game/ui/Encyclopedia.h"

namespace {

// Checks the encyclopedia from its raw table up to the finished page. The kinds' numbers and texts
// are compared with a copy kept here, then the page-turning rule and the "#001" style numbers, and
// last the pages built from a page number, the opened count and a language flag. Those pages are
// checked against the same entries, so a wrong table shows up in the first test and a wrong unlock
// rule in the last.
TEST(Encyclopedia, TheTenKindsWithTheirNumbers) {
    struct Row {
        const char* english;
        const char* japanese;
        int64_t hp;
        int64_t regeneration;
    };
    const Row rows[] = {
        {"Twin Tail", "ツインテイル", 3, 0},
        {"Clown Face", "クラウンフェイス", 10560, 25},
        {"Ostrichpede", "オストリッピード", 173760, 100},
        {"Angler Baby", "アングラーベイビィ", 3871800, 1000},
        {"Wiggler", "ウィグラー", 31580000, 7500},
        {"Face Buddy", "フェイスバディ", 229000000, 40000},
        {"Vidoda Otoshi", "ポピプオトシ", 1180000000, 200000},
        {"Pheonixpede", "フェニックピード", 6000000000, 750000},
        {"Golden Face Buddy", "ゴールデン・フェイスバディ", 39400000000, 5000000},
        {"Radovevire", "ゴリニャゴン", 866000000000, 75000000},
    };
    for (int kind = 1; kind <= encyclopedia::kKinds; ++kind) {
        SCOPED_TRACE(kind);
        const encyclopedia::Entry& e = encyclopedia::entry(kind);
        // Kinds count from 1 and the rows from 0, so kind 10 reads rows[9]. The rows must stay in
        // kind order, with one for each kind up to kKinds.
        const Row& r = rows[kind - 1];
        EXPECT_EQ(e.kind, kind);
        EXPECT_STREQ(e.englishName, r.english);
        EXPECT_STREQ(e.japaneseName, r.japanese);
        EXPECT_EQ(e.totalHp, r.hp);
        EXPECT_EQ(e.regenerationRate, r.regeneration);
        // A line may be empty but never null, since null could not be turned into a std::string.
        for (const char* line : e.english) EXPECT_NE(line, nullptr);
        EXPECT_NE(std::string(e.japanese[0]), "");
    }
    EXPECT_STREQ(encyclopedia::entry(1).english[0], "A cat-alike monster that does not have much power. Twin");
    EXPECT_STREQ(encyclopedia::entry(10).english[3], "nuclear reactor cores.");
}

TEST(Encyclopedia, PagesTurnWithWrapAround) {
    struct Case {
        int page;
        bool forward;
        int next;
    };
    // Besides the steps inside 1 to 10, pages outside the range must land on a real one: forward
    // gives 1 (from 0, 57 and -3), back gives 10 (from 0 and 11).
    for (const Case c : {Case{1, true, 2}, Case{9, true, 10}, Case{10, true, 1}, Case{1, false, 10}, Case{2, false, 1},
                         Case{0, true, 1}, Case{0, false, 10}, Case{11, false, 10}, Case{57, true, 1},
                         Case{-3, true, 1}}) {
        EXPECT_EQ(encyclopedia::turnPage(c.page, c.forward), c.next) << c.page << (c.forward ? " forward" : " back");
    }
    EXPECT_EQ(encyclopedia::registrationNumber(1), "#001");
    EXPECT_EQ(encyclopedia::registrationNumber(10), "#010");
}

// A kind can be read once its band has been opened; the others show "No Data" in red.
TEST(Encyclopedia, KindsUnlockWithTheOpenedCategories) {
    for (int opened : {1, 2, 5, 9, 10}) {
        for (int pageNumber = 1; pageNumber <= encyclopedia::kKinds; ++pageNumber) {
            SCOPED_TRACE(testing::Message() << "opened " << opened << ", page " << pageNumber);
            const encyclopedia::Page p = encyclopedia::page(pageNumber, opened, false);
            // The number is shown on locked pages too; only the name, values and description are
            // withheld.
            EXPECT_EQ(p.number, encyclopedia::registrationNumber(pageNumber));
            EXPECT_EQ(p.unlocked, pageNumber <= opened);
            if (p.unlocked) {
                EXPECT_EQ(p.name, encyclopedia::entry(pageNumber).englishName);
                EXPECT_EQ(p.nameColour, encyclopedia::kNameColour);
                EXPECT_EQ(p.valueColour, encyclopedia::kValueColour);
                EXPECT_EQ(p.description[0], encyclopedia::entry(pageNumber).english[0]);
            } else {
                EXPECT_EQ(p.name, "No Data");
                EXPECT_EQ(p.hitPoints, "No Data");
                EXPECT_EQ(p.regeneration, "No Data");
                EXPECT_EQ(p.nameColour, encyclopedia::kNoDataColour);
                EXPECT_EQ(p.valueColour, encyclopedia::kNoDataColour);
                for (const std::string& line : p.description) EXPECT_EQ(line, "");
            }
        }
    }
    const encyclopedia::Page radovevire = encyclopedia::page(10, 10, true);
    EXPECT_EQ(radovevire.name, "ゴリニャゴン");
    EXPECT_EQ(radovevire.hitPoints, "866,000,000,000");
    EXPECT_EQ(radovevire.regeneration, "75,000,000");
    // Small numbers get no separator, and a rate of zero reads "0", which keeps it distinct from a
    // locked page's "No Data".
    EXPECT_EQ(encyclopedia::page(1, 1, false).hitPoints, "3");
    EXPECT_EQ(encyclopedia::page(1, 1, false).regeneration, "0");
}

}  // namespace
