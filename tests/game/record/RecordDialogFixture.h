#pragma once
// The record dialog on the headless game: the real engine, content and store, a scene that
// holds the dialog's root at LAYER_PAUSE as the battle screen places it, frames of 1/60 s
// and taps through the real touch dispatcher. The host bridge records the calls the dialog
// makes (advertisements, web-view icons).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "game/core/DataManager.h"
#include "game/core/GameLanguage.h"
#include "game/core/ModalStack.h"
#include "game/core/SaveKeys.h"
#include "game/core/SaveRecord.h"
#include "game/core/Util.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/CommonFunction.h"
#include "game/services/Services.h"
#include "game/ui/RecordDialog.h"
#include "tests/support/HeadlessGameTest.h"

namespace recordtest {

inline constexpr float kFrame = 1.0f / 60.0f;

class RecordingBridge : public CommonFunction {
public:
    std::vector<std::string> calls;
    bool tablet = false;
    bool isTablet() override { return tablet; }
    void showNendInterstitial() override { calls.push_back("showNendInterstitial"); }
    void showPlayHaven(const char*, const char*, const char*) override { calls.push_back("showPlayHaven"); }
    void showWebViewIconAds() override { calls.push_back("showWebViewIconAds"); }
    void hideWebViewIconAds() override { calls.push_back("hideWebViewIconAds"); }
    void showWebViewIcon() override { calls.push_back("showWebViewIcon"); }
    void hideWebViewIcon() override { calls.push_back("hideWebViewIcon"); }
    void setWebViewGravity(int g) override { calls.push_back("setWebViewGravity(" + std::to_string(g) + ")"); }
    int count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }
};

class RecordDialogTest : public tg::test::HeadlessGameTest {
protected:
    void SetUp() override {
        auto fake = std::make_unique<RecordingBridge>();
        bridge = fake.get();
        CommonFunction::install(std::move(fake));
        ASSERT_NO_FATAL_FAILURE(startHeadless({.contentDir = TG_CONTENT_DIR, .draw = false}));
        SaveRecord& g = game();
        g.openedCategories = 1;
        g.bossLevel = 1;
        g.firstStartTime = int64_t(tg::clock::now());
        services().adManager = tg::makeRef<AdvertisementManager>();  // the web-view icon switches go through it
    }
    void TearDown() override {
        dialog.reset();
        scene.reset();
        stopHeadless();
        CommonFunction::install(nullptr);
    }

    // The window's shape (design units after the policy), then Util's screen points.
    static void useScreen(float width, float height, tg::ResolutionPolicy policy) {
        tg::Director::getInstance()->setDesignResolutionSize(640, 960, policy);
        tg::Director::getInstance()->setFrameSize(width, height);
        Util::init();
    }

    // Builds the dialog over a plain backdrop and runs the scene.
    void start(RecordDialog::ShareRequest onShare = {}) {
        scene = tg::Scene::create();
        scene->addChild(tg::LayerColor::create({40, 70, 60, 255}), Util::LAYER_BG);
        dialog = RecordDialog::create(modal, std::move(onShare));
        ASSERT_TRUE(dialog);
        scene->addChild(dialog->getRoot(), Util::LAYER_PAUSE);
        tg::Director::getInstance()->runWithScene(scene);
        tg::Director::getInstance()->step(0);
    }

    // One frame as the battle screen runs it: the engine's step, then the dialog's update.
    void frame() {
        tg::Director::getInstance()->step(kFrame);
        if (dialog->isVisible()) dialog->update();
    }
    void runSeconds(float seconds) {
        for (int i = 0, n = int(std::lround(seconds / kFrame)); i < n; ++i) frame();
    }
    // Opens and waits until the panel has fully grown.
    void open() {
        dialog->show();
        runSeconds(0.6f);
    }

    void tap(const tg::Node* node) {
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->isVisible());
        const tg::Size s = node->getContentSize();
        const tg::Vec2 at = node->convertToWorldSpace({s.width / 2, s.height / 2});
        tg::EventDispatcher* d = tg::Director::getInstance()->getEventDispatcher();
        d->dispatchTouchBegan(0, at);
        frame();
        d->dispatchTouchEnded(0, at);
        frame();
    }

    static std::string text(const tg::Label* label) { return label ? label->getString() : "<no label>"; }
    const RecordDialog::Nodes& nodes() const { return dialog->nodes(); }

    RecordingBridge* bridge = nullptr;
    tg::RefPtr<tg::Scene> scene;
    ModalStack modal;  // the battle screen's
    std::unique_ptr<RecordDialog> dialog;
};

}  // namespace recordtest
