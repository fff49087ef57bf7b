#pragma once
// The battle screen: the one scene the battle is played on. It owns the battlefield camera
// (GameNode, which owns the battlefield), lays the head-up display over it (points,
// attack power, morale, warnings, the monster's mini hit points, the buttons, the
// special-unit button) and drives everything from its per-frame update. Created once after
// the splash; later scenes are pushed over it and pop back. init() fails (create() gives
// null) only when the battlefield cannot be built; a missing picture or font shows
// nothing and the battle goes on. Main thread only.
//
// The source is split by job: TitleScene.cpp (build order, the frame, loading, music,
// saves, hooks), TitleSceneHud.cpp (labels, morale, warnings, hit-point feedback),
// TitleSceneControls.cpp (button menu, back key, special-unit group and timer),
// TitleSceneShare.cpp (screenshot share, rating dialog), TitleSceneTutorial.cpp (the
// tutorial's step and the tap finger), CannonCutIn.cpp (the cannon's cut-in).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/core/EventListener.h"
#include "engine/core/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/core/ModalStack.h"
#include "game/core/TutorialStatus.h"
#include "game/scenes/away/AwayRules.h"

namespace tg {
class Label;
class Menu;
class MenuItem;
class MenuItemImage;
class Node;
class ProgressTimer;
class Sprite;
}  // namespace tg

class AdvertisementManager;
struct BattleState;
class CannonCutIn;
class GameNode;
class RateDialog;
class RecordDialog;
class SpecialUnitOpening;
class TutorialDialog;
class WelcomeBackPanel;

namespace tg {
class RenderTexture;
}

class TitleScene : public tg::Layer {
public:
    static constexpr float kSavePeriod = 5.0f;
    static constexpr float kLoadingSeconds = 5.0f;
    static constexpr float kDotPeriod = 0.2f;
    static constexpr int kDotsMax = 6;
    static constexpr float kShareCooldown = 3600;
    static constexpr float kShakeRange = 30;
    static constexpr float kTopBarHeight = 100;

    static tg::RefPtr<tg::Scene> scene();
    static tg::RefPtr<TitleScene> create();
    ~TitleScene() override;

    bool init() override;
    // Each time the screen becomes the running scene: black clear colour, the ad switches.
    void onEnter() override;
    // The frame loop (see TitleScene.cpp for its steps). It drains the battle's events
    // (BattleEvents.h) first, the one place they are read.
    void update(float dt) override;
    // The battle music starts again from its opening track on the next frame (the sound
    // switched back on, the game back in the foreground).
    void restartBattleMusic();

    // --- the cannon and the monster's feedback --------------------------------------
    void Fire();
    void BossHpProress();

    // --- start-up overlay -------------------------------------------------------------
    void Loading();
    // Ends the overlay (5 s after the build; once only).
    void LoadingCallback();

    // --- morale, warnings, unit timer -------------------------------------------------
    void MoraleAddSpeedCallback();
    static tg::Color3B myLabelColor(int morale);
    void setWarningEnable(bool enable);
    void spUnitprocess();
    void unitTimeCourtCallback();

    // --- time away and the periodic save ----------------------------------------------
    // The credit for a return; a credit worth telling (WelcomeBackText.h) is kept for the
    // welcome-back panel, which shows once nothing holds the battle (the loading overlay,
    // another dialog, the camera).
    void checkSaveProcress();
    // Stores the monster's hit points under MY_BOSS_HP_BY_LEVEL_[bossLevel].
    void SaveBossHpProcess();

    // --- controls ---------------------------------------------------------------------
    void focusBtnCallback(tg::Ref* sender);
    void MoveToBottomBtnCallback(tg::Ref* sender);
    void MoveToTopBtnCallback(tg::Ref* sender);
    void captureBtnCallback(tg::Ref* sender);
    void recordBtnCallback(tg::Ref* sender);
    void soundBtnCallback(tg::Ref* sender);
    void applipromotionBtnCallback(tg::Ref* sender);
    void nullbtnCallback(tg::Ref* sender);
    void spUnitBtnCallBack(tg::Ref* sender);
    // Only the back key counts: an open web view closes, otherwise the exit dialog shows.
    void onKeyReleased(tg::KeyCode key);
    void initNeededPower();
    static float fgRangeRand(float a, float b);

    // Floating numbers remove themselves through these.
    void removeLabelCallBack(tg::Node* label);
    void removeSpriteCallBack(tg::Node* sprite);

    // The tutorial's step, each frame once loading is over: the dialog's pages by status,
    // the tap finger, and what the head-up display shows while the tutorial runs.
    void TutorialProcess();

    // --- hooks for the parts that come later (each does nothing yet) -----------------
    // The record dialog: its per-frame update and its screenshot request; opening it.
    void recordDialogProcess();
    void showRecordDialog();
    // The rating dialog, when the record asks for it (showAppiraterDialog).
    void showRateDialog();
    // The screenshot and its share (TitleSceneShare.cpp): a name ending in neither ".png"
    // nor ".jpg" is refused (logged) before anything is covered. The capture holds the
    // battle while it runs, and lets go of its own hold only when it is done.
    void saveScreenshot(const char* fileName);
    void saveFileComplete(tg::RenderTexture* texture, const std::string& fullPath);

    // --- the rating dialog (TitleSceneShare.cpp) -------------------------------------
    void initAppiraterDialog();
    void showAppiraterDialog();
    void rateItBtnCallback(tg::Ref* sender);
    void cancelRateBtnCallback(tg::Ref* sender);

    // --- what tests and the desktop host read -----------------------------------------
    // Who holds the battle (ModalStack.h); the parts this scene builds get a reference.
    ModalStack& getModal() { return modal; }
    const ModalStack& getModal() const { return modal; }
    GameNode* getGameNode() const { return gameNode.get(); }
    CannonCutIn* getCutIn() const { return cutIn.get(); }
    SpecialUnitOpening* getSpecialUnitOpening() const { return spOpening.get(); }
    RecordDialog* getRecordDialog() const { return recordDialog.get(); }
    RateDialog* getRateDialog() const { return rateDialog.get(); }
    TutorialDialog* getTutorialDialog() const { return tutorialDialog.get(); }
    WelcomeBackPanel* getWelcomeBackPanel() const { return welcomePanel.get(); }
    tg::Sprite* getTapFinger() const { return tapFinger; }
    bool isFiring() const { return firing; }
    bool isLoading() const { return loading; }
    float getSaveTimer() const { return saveTimer; }
    float getShareCountdown() const { return shareCountdown; }
    bool isLoopMusicStarted() const { return loopMusicStarted; }
    const std::array<int64_t, 10>& getNeededPower() const { return neededPower; }
    tg::Label* getScoreLabel() const { return scoreLabel; }
    tg::Label* getPtsLabel() const {
        placePtsLabel();
        return ptsLabel;
    }
    tg::Label* getAttackLabel() const { return attackValueLabel; }
    tg::Label* getAttackCaption() const { return attackCaption; }
    tg::Label* getLoadingLabel() const { return loadingLabel; }
    tg::Sprite* getUnderPoweredSign() const { return underPoweredSign; }
    tg::Sprite* getMoraleMultiplier() const { return moraleMultiplier; }
    tg::ProgressTimer* getMoraleBar() const { return moraleBar; }
    tg::Sprite* getWarningGlow(int i) const { return warningGlows[size_t(i)]; }
    tg::Sprite* getMiniHpFrame() const { return miniHpFrame; }
    tg::ProgressTimer* getMiniHpBar() const { return miniHpBar; }
    tg::MenuItem* getTopBar() const { return topBarItem; }
    tg::Menu* getButtonMenu() const { return buttonMenu; }
    tg::MenuItem* getFocusButton() const { return focusButton; }
    tg::MenuItem* getBottomButton() const { return bottomButton; }
    tg::MenuItem* getTopButton() const { return topButton; }
    tg::MenuItem* getScreenshotButton() const { return screenshotButton; }
    tg::MenuItem* getRecordButton() const { return recordButton; }
    tg::MenuItemImage* getSoundButton() const { return soundButton; }
    tg::MenuItem* getMoreGamesButton() const { return moreGamesButton; }
    tg::Sprite* getScreenshotBonusSign() const { return screenshotBonus; }
    tg::MenuItemImage* getUnitButton() const { return unitButton; }
    tg::Sprite* getUnitGlow() const { return unitGlow; }
    tg::Label* getUnitChargesLabel() const { return unitChargesLabel; }
    tg::Sprite* getUnitRechargeFrame() const { return unitRechargeFrame; }
    tg::Label* getUnitCountdownLabel() const { return unitCountdownLabel; }

protected:
    template <class T, class... Args>
    friend tg::RefPtr<T> tg::createWithInit(Args&&... args);
    TitleScene();

private:
    // Build steps, in init's order.
    void resumeTutorial();
    [[nodiscard]] bool buildCamera();
    void buildWarningGlows();
    void buildTopBar();
    void buildPointsGlow();
    void buildMorale();
    void buildLabels();
    void buildButtonMenu();
    void buildScreenshotBonus();
    void buildMiniHp();
    [[nodiscard]] bool buildCutIn();
    void buildTapFinger();
    [[nodiscard]] bool buildSpecialUnitOpening();
    void spUnitInit();
    void addListeners();

    // Frame steps.
    void refreshLabels();
    void placePtsLabel() const;  // beside the score, when its place is owed
    // Work only the screen shows waits: no step draws or reads it (fast play headless).
    bool shownLater() const;
    void refreshUnderPowered();
    void shakeScreen(float dt);
    void refreshCameraButtons();
    void followCameraRequest(bool killStarted);
    // `shareReported`: the result screen saw a share (its bonus is due whatever the cooldown).
    void shareCountdownStep(float dt, bool shareReported);
    void loadingDots(float dt);
    void musicStep(bool restart);
    void periodicSave(float dt);
    void rateDialogStep(bool asked);
    void iconAdsStep();
    void welcomeBackStep();
    // A dialog of this screen still covers the battle (record, build, rating, welcome back).
    bool dialogCovers() const;
    // The working state of the battle this screen shows.
    BattleState& battle() const;

    // The tutorial's step (TitleSceneTutorial.cpp).
    void tutorialHud(bool finished);
    void placeTapFinger(TutorialStatus status);
    bool firstPanelOpen() const;
    void pointFinger(float wait, tg::Vec2 to, bool mirrored);
    void slideFinger(tg::Vec2 to);
    void tutorialPages(TutorialStatus status);

    // Displays.
    void refreshMoraleDisplay();
    void refreshUnitButton();
    void floatPoints(int64_t gained);
    void floatMiniNumber(int64_t change);
    // Places the focus button (and the top button under it) `gap` below the top bar.
    void placeFocusButton(float gap);
    // The battlefield's y shift: the camera's offset.
    float cameraOffset() const;
    // Where the mini hit-point frame ends below the morale frame (the button column starts there).
    void fadeFieldTextUnderHud();
    float statusRowBottom() const;  // the lower edge of the morale frame and the mini hit-point frame
    // The top of the visible area (POINT_SCREEN.y).
    static float visibleTop();

    // First, so it outlives every part that holds it or reads it.
    ModalStack modal;
    ModalHold loadingHold;  // the start-up overlay
    ModalHold captureHold;  // the screenshot under way
    std::unique_ptr<GameNode> gameNode;
    std::unique_ptr<CannonCutIn> cutIn;
    std::unique_ptr<RecordDialog> recordDialog;
    std::unique_ptr<RateDialog> rateDialog;
    std::unique_ptr<TutorialDialog> tutorialDialog;
    std::unique_ptr<WelcomeBackPanel> welcomePanel;
    std::optional<away::AwayCreditOutcome> pendingWelcome;  // credited, not yet shown
    std::unique_ptr<SpecialUnitOpening> spOpening;
    AdvertisementManager* adManager = nullptr;  // the record's
    tg::RefPtr<tg::EventListenerTouchOneByOne> touchListener;
    tg::RefPtr<tg::EventListenerKeyboard> keyListener;

    // Display nodes: children of this scene (or of its menus and groups).
    tg::MenuItem* topBarItem = nullptr;
    tg::Label* scoreLabel = nullptr;
    tg::Label* ptsLabel = nullptr;
    tg::Label* attackCaption = nullptr;
    tg::Label* attackValueLabel = nullptr;
    // The score and attack value the two labels show, so an unchanged frame formats nothing.
    struct ShownNumbers {
        int64_t score, attack;
        bool operator==(const ShownNumbers&) const = default;
    };
    std::optional<ShownNumbers> labelsShow;
    tg::Sprite* underPoweredSign = nullptr;
    tg::Sprite* moraleFrame = nullptr;
    tg::ProgressTimer* moraleBar = nullptr;
    tg::Sprite* moraleMultiplier = nullptr;
    tg::Sprite* pointsGlow = nullptr;
    std::array<tg::Sprite*, 4> warningGlows{};  // left, right, under the top bar, bottom
    tg::Sprite* miniHpFrame = nullptr;
    tg::ProgressTimer* miniHpBar = nullptr;
    bool miniFrameKillChance = false;
    tg::Sprite* screenshotBonus = nullptr;
    tg::Sprite* tapFinger = nullptr;
    tg::Sprite* loadingSplash = nullptr;
    tg::Label* loadingLabel = nullptr;
    tg::Menu* buttonMenu = nullptr;
    tg::MenuItem* focusButton = nullptr;
    tg::MenuItem* bottomButton = nullptr;
    tg::MenuItem* topButton = nullptr;
    tg::MenuItem* screenshotButton = nullptr;
    tg::MenuItem* recordButton = nullptr;
    tg::MenuItemImage* soundButton = nullptr;
    tg::MenuItem* moreGamesButton = nullptr;
    tg::Node* unitGroup = nullptr;
    tg::Menu* unitMenu = nullptr;
    tg::MenuItemImage* unitButton = nullptr;
    tg::Sprite* unitGlow = nullptr;
    tg::Label* unitChargesLabel = nullptr;
    tg::Sprite* unitRechargeFrame = nullptr;
    tg::Label* unitCountdownLabel = nullptr;
    tg::Vec2 fieldHome;  // where the shaken content node rests

    // Numbers and flags.
    float saveTimer = kSavePeriod;
    float shareCountdown = 0;
    bool loading = false;
    float dotTimer = 0;
    int dotCount = 1;
    bool firing = false;
    bool fadeOwed = false;  // the field texts' fade waits for a drawn frame
    mutable bool ptsOwed = false;  // so does the PTS label's place after a new score
    bool loopMusicStarted = false;
    bool iconAdsShown = false;
    bool soundOn = true;
    bool unitTimerRunning = false;
    std::array<int64_t, 10> neededPower{};
    bool tutorialCameraMoved = false;  // status 2 moves the camera once per battle screen
};
