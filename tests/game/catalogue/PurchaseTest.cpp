// Every kind of purchase decided from the record alone, made true in it, and written to a
// real store in one transaction that a second reader of the file sees whole.
#include "game/battle/catalogue/Purchase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Store.h"
#include "game/core/DataManager.h"
#include "game/core/SaveKeys.h"
#include "game/core/SaveRecord.h"
#include "tests/support/TempDir.h"

using namespace catalogue;

namespace {

// A record some way into a game: 1,000,000 points held, 2,000,000 earned.
void fillRecord(SaveRecord& g) {
    // Scores are kept in tenths of a point while prices are whole points, hence the extra zero:
    // 10'000'000 is 1,000,000 points.
    g.score = 10'000'000;
    g.totalScore = 20'000'000;
    g.baseCount[1] = 20;
    // Category 2 is the damaged one, with three bases and a repair price of 500; category 1 is
    // undamaged and has its first two upgrades still to buy.
    g.baseCount[2] = 3;
    g.categoryDisabled[2] = true;
    g.repairPrice[2] = 500;
    g.unlockedUpgrade[1][0] = false;
    g.unlockedUpgrade[1][1] = false;
}

// The initialiser follows the order of Offer's fields. Upgrades are counted from 1 here, while the
// record's list starts at 0.
Offer offer(OfferKind kind, int category, int upgrade = 0, bool busy = false) { return {kind, category, upgrade, busy}; }

struct BuyCase {
    const char* name;
    Offer offer;
    std::function<void(SaveRecord&)> setup;  // changes to record()
    // In whole points. The price and the count are left at 0 in refused rows, where the test does
    // not read them.
    int64_t price;                     // when bought
    // What is owned after the purchase, not the number bought: an upgrade reports the 20 bases it
    // applies to, a repair the 3 bases of its category.
    int countAfter;
    std::optional<Refusal> refusal;    // when refused
};

// The rows sit on both sides of each limit. A base at 26010 points needs 260'100 tenths, so
// 260'099 is refused; the sixth missile costs exactly the 1,000,000 points held and is sold. For
// the mother base, a count of 1 means level 2 and a count of 3 the top level, 4.
const std::vector<BuyCase>& buyCases() {
    auto none = [](SaveRecord&) {};
    // Built on the first call and kept, so the reference handed out stays valid.
    static const std::vector<BuyCase> cases = {
        {"the first base of a category", offer(OfferKind::Base, 3, 0), none, 26010, 1, {}},
        {"a further base", offer(OfferKind::Base, 1), none, 529, 21, {}},
        {"a base at exactly its price", offer(OfferKind::Base, 3), [](SaveRecord& g) { g.score = 260'100; }, 26010, 1, {}},
        {"a base one tenth short", offer(OfferKind::Base, 3), [](SaveRecord& g) { g.score = 260'099; }, 0, 0,
         Refusal::TooFewPoints},
        {"a base of no category", offer(OfferKind::Base, 10), none, 0, 0, Refusal::Unavailable},
        {"the first upgrade at 20 bases", offer(OfferKind::Upgrade, 1, 1), none, 990, 20, {}},
        {"an upgrade still locked", offer(OfferKind::Upgrade, 1, 2), none, 0, 0, Refusal::Unavailable},
        {"an upgrade already bought", offer(OfferKind::Upgrade, 1, 1),
         [](SaveRecord& g) { g.unlockedUpgrade[1][0] = true; }, 0, 0, Refusal::Unavailable},
        {"an upgrade that does not exist", offer(OfferKind::Upgrade, 1, 4), none, 0, 0, Refusal::Unavailable},
        {"the repair of a damaged category", offer(OfferKind::Repair, 2), none, 500, 3, {}},
        {"a repair of an undamaged category", offer(OfferKind::Repair, 1), none, 0, 0, Refusal::Unavailable},
        {"a repair too dear", offer(OfferKind::Repair, 2), [](SaveRecord& g) { g.repairPrice[2] = 1'000'001; }, 0, 0,
         Refusal::TooFewPoints},
        {"mother-base level 2", offer(OfferKind::MotherLevel, 0), none, 200'000, 1, {}},
        {"mother-base level 3 too dear", offer(OfferKind::MotherLevel, 0), [](SaveRecord& g) { g.baseCount[0] = 1; }, 0,
         0, Refusal::TooFewPoints},
        {"beyond the top mother-base level", offer(OfferKind::MotherLevel, 0), [](SaveRecord& g) { g.baseCount[0] = 3; },
         0, 0, Refusal::Maximum},
        {"the first missile", offer(OfferKind::Missile, 0), none, 10, 1, {}},
        {"the sixth missile", offer(OfferKind::Missile, 0), [](SaveRecord& g) { g.defenseLevel = 5; }, 1'000'000, 6, {}},
        {"an eleventh missile", offer(OfferKind::Missile, 0), [](SaveRecord& g) { g.defenseLevel = 10; }, 0, 0,
         Refusal::Maximum},
        {"anything while the window closes", offer(OfferKind::Base, 1, 0, true), none, 0, 0, Refusal::Busy},
    };
    return cases;
}

TEST(Purchase, BuyGivesTheReceiptOrTheReason) {
    for (const BuyCase& c : buyCases()) {
        SCOPED_TRACE(c.name);
        // A new record for each row, so that one row's setup cannot reach the next.
        SaveRecord g;
        fillRecord(g);
        c.setup(g);
        const int64_t scoreBefore = g.score;
        const BuyResult result = buy(g, c.offer);
        if (c.refusal) {
            ASSERT_TRUE(std::holds_alternative<Refusal>(result));
            // Compared as names so that a failure prints the reason in words; the std::string
            // makes it a comparison of text and not of pointers.
            EXPECT_EQ(refusalName(std::get<Refusal>(result)), std::string(refusalName(*c.refusal)));
            continue;
        }
        // The message is evaluated only when the assertion fails. With a receipt in hand,
        // std::get<Refusal> would throw.
        ASSERT_TRUE(std::holds_alternative<Receipt>(result)) << refusalName(std::get<Refusal>(result));
        const Receipt& r = std::get<Receipt>(result);
        EXPECT_EQ(r.offer, c.offer);
        EXPECT_EQ(r.price, c.price);
        EXPECT_EQ(r.price, offerPrice(g, c.offer));
        // The price is turned into tenths: 529 points take 5'290 off 10'000'000 and leave
        // 9'994'710.
        EXPECT_EQ(r.scoreAfter, scoreBefore - c.price * 10);
        // Spending lowers the points held but never the total earned.
        EXPECT_EQ(r.totalScore, g.totalScore);
        EXPECT_EQ(r.countAfter, c.countAfter);
        EXPECT_EQ(g.score, scoreBefore);  // buy() only reads
    }
}

// What each kind changes in the record, and the keys its commit writes beside the points.
struct KindCase {
    Offer offer;
    // Looks at the item only; the points are checked separately for every kind.
    std::function<bool(const SaveRecord&)> bought;  // the record holds the item
    std::vector<std::pair<std::string, std::string>> keys;  // stored key -> text value
};

std::vector<KindCase> kindCases() {
    using SaveKey::indexed;
    // A further base writes two keys, its count and a cleared disabled flag, where the other kinds
    // write one. Upgrade 1 is stored under index 0, and a repair leaves the count of 3 untouched.
    return {
        {offer(OfferKind::Base, 1), [](const SaveRecord& g) { return g.baseCount[1] == 21 && !g.categoryDisabled[1]; },
         {{indexed(SaveKey::DATA_SAVE_USER_LATER_LEVEL, 1), "21"},
          {indexed(SaveKey::DATA_SAVE_USER_DISABLE_CATEGORY, 1), "false"}}},
        {offer(OfferKind::Upgrade, 1, 1), [](const SaveRecord& g) { return g.unlockedUpgrade[1][0]; },
         {{indexed(SaveKey::DATA_UNLOCK_LIST, 1, 0), "true"}}},
        {offer(OfferKind::Repair, 2), [](const SaveRecord& g) { return !g.categoryDisabled[2] && g.baseCount[2] == 3; },
         {{indexed(SaveKey::DATA_SAVE_USER_DISABLE_CATEGORY, 2), "false"}}},
        {offer(OfferKind::MotherLevel, 0), [](const SaveRecord& g) { return g.baseCount[0] == 1; },
         {{indexed(SaveKey::DATA_SAVE_USER_LATER_LEVEL, 0), "1"}}},
        {offer(OfferKind::Missile, 0), [](const SaveRecord& g) { return g.defenseLevel == 1; },
         {{SaveKey::DEFENSE_LEVEL, "1"}}},
    };
}

TEST(Purchase, ApplyAndCommitKeepThePointsAndTheItemTogether) {
    for (const KindCase& c : kindCases()) {
        SCOPED_TRACE(static_cast<int>(c.offer.kind));
        // A new folder for each kind, or keys written by an earlier purchase would turn up in the
        // exact key list below.
        tg::test::TempDir dir;
        tg::Store store;
        ASSERT_TRUE(store.open(dir.path()));
        SaveRecord g;
        fillRecord(g);
        const BuyResult result = buy(g, c.offer);
        ASSERT_TRUE(std::holds_alternative<Receipt>(result));
        const Receipt& r = std::get<Receipt>(result);
        // The receipt holds the resulting values, so the record is brought into line first and the
        // store is then written from the same receipt.
        apply(r, g);
        EXPECT_EQ(g.score, r.scoreAfter);
        EXPECT_EQ(g.totalScore, 20'000'000);
        EXPECT_TRUE(c.bought(g));
        // commit() is given no record: all it writes has to come from the receipt.
        ASSERT_TRUE(commit(r, store));

        // A second reader of the file: everything the purchase wrote, and nothing else.
        tg::Store reader;
        ASSERT_TRUE(reader.open(dir.path()));
        // The two point keys belong to every purchase; the loop below adds the ones for this kind.
        std::vector<std::string> expectedKeys = {SaveKey::DATA_SAVE_SCORE, SaveKey::DATA_SAVE_TOTAL_SCORE};
        EXPECT_EQ(reader.getStringForKey(SaveKey::DATA_SAVE_SCORE), int64Text(r.scoreAfter));
        EXPECT_EQ(reader.getStringForKey(SaveKey::DATA_SAVE_TOTAL_SCORE), "20000000");
        for (const auto& [key, value] : c.keys) {
            EXPECT_EQ(reader.getStringForKey(key), value) << key;
            expectedKeys.push_back(key);
        }
        // The lists are compared element by element, so this one is put into key order first. One
        // key too many in the file fails the check as surely as one too few.
        std::sort(expectedKeys.begin(), expectedKeys.end());
        EXPECT_EQ(reader.keys(), expectedKeys);
    }
}

// Inside an outer batch the purchase waits for it: nothing reaches the file until the
// outer batch ends, and then all of it together.
TEST(Purchase, CommitInsideABatchWritesWithIt) {
    tg::test::TempDir dir;
    tg::Store store;
    ASSERT_TRUE(store.open(dir.path()));
    SaveRecord g;
    fillRecord(g);
    const Receipt r = std::get<Receipt>(buy(g, offer(OfferKind::Base, 1)));
    {
        // Ends at the closing brace, which is what lets the writes through to the file.
        tg::Store::Batch outer(store);
        // Success here means that the purchase has joined the open batch, not that it is on disk.
        ASSERT_TRUE(commit(r, store));
        store.setIntegerForKey(SaveKey::DATA_SAVE_TUTORIAL_STATUS, toInt(TutorialStatus::AboutBases));
        tg::Store reader;
        ASSERT_TRUE(reader.open(dir.path()));
        EXPECT_TRUE(reader.keys().empty());
    }
    // A new reader, opened after the batch has ended, to read the file as it is now.
    tg::Store reader;
    ASSERT_TRUE(reader.open(dir.path()));
    // Two point keys, the base count and the disabled flag from the purchase, and the tutorial
    // status set beside it.
    EXPECT_EQ(reader.keys().size(), 5u);
    EXPECT_EQ(reader.getIntegerForKey(SaveKey::DATA_SAVE_TUTORIAL_STATUS), 9);
}

// The tutorial moves on only on the purchase it waits for: the first base at its build
// step, the repair at its repair step; any other purchase, or either at another status,
// leaves it.
TEST(Purchase, TheTutorialMovesOnOnTheReceiptItWaitsFor) {
    using enum TutorialStatus;
    struct Case {
        TutorialStatus now;
        OfferKind kind;
        // Empty when the purchase must leave the status as it is.
        std::optional<TutorialStatus> after;
    };
    // Each waiting status is paired with its own purchase and with others, and each of the two
    // purchases is also tried at a status that does not wait for it.
    const Case cases[] = {
        {BuildFirstBase, OfferKind::Base, AboutBases}, {Repair, OfferKind::Repair, AttackAgain},
        {BuildFirstBase, OfferKind::Repair, {}},       {Repair, OfferKind::Base, {}},
        {BuildFirstBase, OfferKind::Upgrade, {}},      {AboutBases, OfferKind::Base, {}},
        {Finished, OfferKind::Repair, {}},             {Finished, OfferKind::MotherLevel, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << toInt(c.now) << " kind " << int(c.kind));
        // Only the kind is filled in, so the answer may depend on nothing else in the receipt.
        Receipt r;
        r.offer.kind = c.kind;
        EXPECT_EQ(tutorialStatusAfter(c.now, r), c.after);
    }
}

}  // namespace
