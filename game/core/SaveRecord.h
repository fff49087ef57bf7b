#pragma once
// The player's saved record: balances, bases and upgrades, the monster's level, special-unit
// progress and the play-record counters — every field here has a store key (SaveKeys.h).
// load() reads it at launch; save() writes the values the battle keeps changing. Reached
// through game() (AppDelegate.h). Main thread only.
#include <array>
#include <cstdint>
#include <functional>

#include "engine/platform/Store.h"
#include "game/core/TutorialStatus.h"

struct SaveRecord {
    static constexpr int kCategorySlots = 11;  // 0 = mother base, 1-9 forward bases, 10 = closing wall
    static constexpr int kUpgradeTiers = 3;    // ×2, ×20, ×200
    static constexpr int kMaxUnitCharges = 20;

    // Milestones of addCoin, in tenths (more than 1 million / billion / trillion points).
    static constexpr int64_t kMillionTenths = 10'000'000;
    static constexpr int64_t kBillionTenths = 10'000'000'000;
    static constexpr int64_t kTrillionTenths = 10'000'000'000'000;

    // Points held and earned in all, in tenths of a displayed point (Tenths.h converts).
    int64_t score = 0;
    int64_t totalScore = 0;
    int64_t battlePower = 0;  // the bases' attack power, as the battle last summed it
    // By category: bases built (entry 0: the mother base's level index), knocked out, and
    // the upgrades bought; the repair price of categories 1-10 in displayed points.
    std::array<int32_t, kCategorySlots> baseCount{};
    std::array<bool, kCategorySlots> categoryDisabled{};
    std::array<std::array<bool, kUpgradeTiers>, kCategorySlots> unlockedUpgrade{};
    std::array<int64_t, kCategorySlots> repairPrice{};
    int32_t openedCategories = 0;
    int32_t bossLevel = 0;
    int32_t defenseLevel = 0;  // auto-defence missiles in stock
    int32_t morale = 0;
    int32_t unitCharges = 0;
    int32_t unitRecoverTime = 0;
    bool millionShown = false, billionShown = false, trillionShown = false;
    int64_t casualties = 0;
    int64_t cannonShots = 0;
    int64_t firstStartTime = 0;
    bool awayCredited = false;
    bool firstStart = false;


    SaveRecord() = default;  // defaults only; loads nothing
    SaveRecord(const SaveRecord&) = delete;
    SaveRecord& operator=(const SaveRecord&) = delete;

    // Once at launch: the stored record, brought into range where a stored count is corrupt,
    // and the first-start stamp (written on the first launch only).
    void load();
    // The five values the battle changes all the time, into the caller's batch (one
    // transaction): casualties, score, total, attack power, the unit recovery time.
    void save(tg::Store::Batch& batch) const;
    // Returning to the foreground: after the tutorial, the time away is due for credit.
    void loadData();
    // Going to the background: save(), then (tutorial finished) the leaving time and the
    // away schedule, all in one transaction.
    void saveData();
    // Adds battle points (tenths) with saturation at the int64 limits; records milestones.
    void addCoin(int64_t amount);

    // The away schedule (notifications and pre-rolled attacks) that saveData runs once the
    // leaving time is stored. Installed by the offline-progress code; none by default.
    using AwayScheduler = std::function<void(SaveRecord&)>;
    static void setAwayScheduler(AwayScheduler scheduler);

private:
    void loadCounts();
    void stampFirstStart();
};
