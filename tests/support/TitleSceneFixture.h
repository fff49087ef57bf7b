#pragma once
// The battle as the player meets it, on the headless game: the battle screen (TitleScene)
// running under the Director, with a counting host bridge. Time advances in frames of
// 1/60 s through Director::step, which runs the screen's update (and with it the camera
// and the battlefield); taps go through the real touch dispatcher. Frames are not drawn
// unless a test asks for a capture. start() lifts the 5 s loading overlay at once, as if
// the player had waited; startLoading() keeps it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "game/battle/BossAI.h"
#include "game/battle/GameNode.h"
#include "game/battle/LayerManager.h"
#include "game/battle/MainLayer.h"
#include "game/core/DataManager.h"
#include "game/core/SaveKeys.h"
#include "game/core/SaveRecord.h"
#include "game/core/Util.h"
#include "game/scenes/TitleScene.h"
#include "game/services/CommonFunction.h"
#include "game/ui/PopUpDialogForLayer.h"
#include "tests/support/HeadlessGameTest.h"

namespace screentest {

inline constexpr float kFrame = 1.0f / 60.0f;

// Counts the web-view, icon ad, exit dialog, more-games, share and link calls; the device
// kind, an open web view and a finished share are settable.
class CountingBridge : public CommonFunction {
public:
    bool tablet = false;
    bool webViewOpen = false;
    bool shareDone = false;
    int iconAdsShown = 0;
    int iconAdsHidden = 0;
    int webViewsHidden = 0;
    int exitDialogs = 0;
    bool isTablet() override { return tablet; }
    void showWebViewIconAds() override { ++iconAdsShown; }
    void hideWebViewIconAds() override { ++iconAdsHidden; }
    bool isWebViewVisible() override { return webViewOpen; }
    void hideWebView() override {
        webViewOpen = false;
        ++webViewsHidden;
    }
    void showAidSDKDialog() override { ++exitDialogs; }
    bool GetShareHitsFlag() override { return std::exchange(shareDone, false); }
    std::vector<std::string> moreGames;
    void showPlayHaven(const char*, const char*, const char* placement) override {
        moreGames.push_back(std::string("showPlayHaven(") + placement + ")");
    }
    void showGameFeat(const char*) override { moreGames.push_back("showGameFeat"); }
    // The share flow and the links opened.
    std::vector<std::string> shareInfos;  // title|text|url|image path
    int shareFlows = 0;
    int rewardBearingShares = 0;
    std::vector<std::string> opened;
    void setGameShareInfo(const char* title, const char* text, const char* url, const char* image) override {
        shareInfos.push_back(std::string(title) + "|" + text + "|" + url + "|" + image);
    }
    void gettwitter() override { ++shareFlows; }
    void PressShareHits() override { ++rewardBearingShares; }
    void OpenURL(const char* url, bool flag) override { opened.push_back(std::string(url) + (flag ? ",true" : ",false")); }
    std::string getPackageName() override { return "com.example.terraguard"; }
};

class TitleSceneTest : public tg::test::HeadlessGameTest {
protected:
    void SetUp() override {
        auto fake = std::make_unique<CountingBridge>();
        bridge = fake.get();
        CommonFunction::install(std::move(fake));
        ASSERT_NO_FATAL_FAILURE(startHeadless({.contentDir = TG_CONTENT_DIR}));
        SaveRecord& g = game();
        g.openedCategories = 1;
        g.bossLevel = 1;
        g.awayCredited = true;  // as a launch of a fresh install leaves it: no time away to credit
        setTutorialStatus(TutorialStatus::Finished);
    }

    void TearDown() override {
        scene.reset();
        stopHeadless();
        CommonFunction::install(nullptr);
    }

    static void setTutorialStatus(TutorialStatus s) { setTutorialStatus(toInt(s)); }
    // A raw stored value, also one between the named statuses (the game never writes those).
    static void setTutorialStatus(int s) { DataManager::saveData(SaveKey::DATA_SAVE_TUTORIAL_STATUS, s); }
    static int tutorialStatus() { return DataManager::loadData(SaveKey::DATA_SAVE_TUTORIAL_STATUS, 0); }

    // The state lives in the store and in the record, as after a launch.
    void setBases(int category, int count) {
        game().baseCount[size_t(category)] = count;
        DataManager::saveData(SaveKey::indexed(SaveKey::DATA_SAVE_USER_LATER_LEVEL, category), count);
    }
    void setOpenedCategories(int n) {
        game().openedCategories = n;
        DataManager::saveData(SaveKey::DATA_SAVE_USER_ENABLED_LATER, n);
    }
    void setBossLevel(int level) {
        game().bossLevel = level;
        DataManager::saveData(SaveKey::DATA_SAVE_USER_AddBossLv, level);
    }
    void setScore(int64_t tenths) {
        game().score = tenths;
        DataManager::saveInt64(SaveKey::DATA_SAVE_SCORE, tenths);
    }

    // Builds the battle screen, makes it the running scene and lifts the loading overlay
    // (one frame runs after that).
    void start() {
        startLoading();
        if (!title) return;
        title->LoadingCallback();
        frame();
    }
    // The same with the loading overlay still up (the first frame has run).
    void startLoading() {
        scene = TitleScene::scene();
        ASSERT_TRUE(scene);
        ASSERT_EQ(scene->getChildrenCount(), 1u);
        title = static_cast<TitleScene*>(scene->getChildren()[0].get());
        tg::Director::getInstance()->runWithScene(scene);
        tg::Director::getInstance()->step(0);
    }

    void frame() { tg::Director::getInstance()->step(kFrame); }
    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) frame();
    }
    void runSeconds(float seconds) { runFrames(int(std::lround(seconds / kFrame))); }

    // A finger down on the node (its centre, or a point given as fractions of its size),
    // up on the next frame, as the backend delivers it.
    void tap(const tg::Node* node, tg::Vec2 at = {0.5f, 0.5f}) {
        ASSERT_NE(node, nullptr);
        const tg::Size s = node->getContentSize();
        tapAt(node->convertToWorldSpace({s.width * at.x, s.height * at.y}));
    }
    void tapAt(tg::Vec2 at) {
        tg::EventDispatcher* d = tg::Director::getInstance()->getEventDispatcher();
        d->dispatchTouchBegan(0, at);
        frame();
        d->dispatchTouchEnded(0, at);
        frame();
    }

    // Who holds the battle (the screen's modal stack).
    ModalStack& modal() { return title->getModal(); }
    GameNode& camera() { return *title->getGameNode(); }
    LayerManager& manager() { return *camera().getLayerManager(); }
    BattleState& battle() { return manager().state(); }
    BossAI& boss() { return *manager().getBoss(); }
    PopUpDialogForLayer& dialog() { return *manager().getDialog(); }

    CountingBridge* bridge = nullptr;
    tg::RefPtr<tg::Scene> scene;
    TitleScene* title = nullptr;
};

}  // namespace screentest
