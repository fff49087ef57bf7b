#pragma once
// The one process-wide game state record: balances, bases, monster level, tutorial and
// special-unit progress, play-record counters, the flags through which the battle parts
// signal one another, and the services that live as long as the process. Reached through
// game() (AppDelegate.h). Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "game/core/TutorialStatus.h"

class AdvertisementManager;
class ApplicationLogin;
class Leaderboard;
class Heart;

class Game {
public:
    static constexpr int kCategorySlots = 11;  // 0 = mother base, 1-9 forward bases, 10 = closing wall
    static constexpr int kUpgradeTiers = 3;    // ×2, ×20, ×200
    static constexpr int kMaxUnitCharges = 20;

    // Working flags and values first, in the record's order.
    int32_t pendingDialogCategory = -1;
    tg::RefPtr<ApplicationLogin> login;
    tg::RefPtr<AdvertisementManager> adManager;
    std::unique_ptr<Leaderboard> leaderboard;
    std::unique_ptr<Heart> heart;
    std::array<std::array<bool, kUpgradeTiers>, kCategorySlots> unlockedUpgrade{};
    int32_t pendingDialogItem = 0;
    std::array<int32_t, kCategorySlots> baseCount{};
    int32_t openedCategories = 0;
    int32_t bossLevel = 0;
    int32_t cannonGaugeIndex = 0;
    int32_t defenseLevel = 0;
    bool warningActive = false;
    bool cannonFireRequested = false;
    bool cannonHitPending = false;
    bool dialogUpgradeMode = false;
    bool autoDefenseMode = false;
    bool dialogItemFlag = false;
    bool awayCredited = false;
    bool firstStart = false;
    bool rateDialogRequested = false;
    std::array<bool, kCategorySlots> categoryDisabled{};
    float cannonFireDelay = 0;
    int64_t battlePower = 0;
    int64_t score = 0;       // tenths of a displayed point
    int64_t totalScore = 0;  // tenths
    // By category 1-10 (entry 0 unused), in displayed points.
    std::array<int64_t, kCategorySlots> repairPrice{};
    float screenShakeTime = 0;
    bool shareRewardPending = false;
    bool tutorialPointerVisible = false;
    int32_t tutorialSubStep = 0;
    int32_t morale = 0;
    int32_t unitCharges = 0;
    bool millionShown = false, billionShown = false, trillionShown = false;
    int64_t casualties = 0;
    int64_t cannonShots = 0;
    int64_t firstStartTime = 0;
    bool restartBattleMusic = false;
    std::string regularFont, boldFont, displayFont;
    int32_t unitRecoverTime = 0;
    bool cannonBusy = false;
    bool motherBasePanelHidden = false;

    // Short-lived file-name buffer shared by every screen; init() clears it.
    static constexpr size_t kTextBufferSize = 255;
    static char TEXT_BUFFER[kTextBufferSize];

    // Milestones of addCoin, in tenths (more than 1 million / billion / trillion points).
    static constexpr int64_t kMillionTenths = 10'000'000;
    static constexpr int64_t kBillionTenths = 10'000'000'000;
    static constexpr int64_t kTrillionTenths = 10'000'000'000'000;

    Game();   // defaults only; loads nothing
    ~Game();           // deinit()
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Once at launch: shared buffer, Util, services, host features, the stored record, the
    // first-start stamp, fonts and the sound preloads.
    void init();
    // Returning to the foreground: after the tutorial, the time away is due for credit.
    void loadData();
    // Going to the background: SaveProcess, then (tutorial finished) the leaving time and
    // the away schedule.
    void saveData();
    // The five values the battle writes periodically.
    void SaveProcess();
    // Adds battle points (tenths) with saturation at the int64 limits; records milestones.
    void addCoin(int64_t amount);
    // Releases the services: advertisement manager, login client, leaderboard, heart.
    void deinit();

    // True when the visible area is shorter than 16:9 (portrait).
    static bool checkScreenSize();
    // name + "_jp.png" in Japanese, name + ".png" otherwise.
    static std::string changeImageByLanguage(const std::string& name);
    // Full-screen ad between monsters: nend in Japanese, PlayHaven otherwise.
    void showNendInterstitial();

    // The away schedule (notifications and pre-rolled attacks) that saveData runs once the
    // leaving time is stored. Installed by the offline-progress code; none by default.
    using AwayScheduler = std::function<void(Game&)>;
    static void setAwayScheduler(AwayScheduler scheduler);

private:
    void createServices();
    void initHostFeatures();
    void loadRecord();
    void stampFirstStart();
    void chooseFonts();
};
