#pragma once
// The scenes around the battle on the headless game: a plain stand-in for the battle scene
// runs under the Director, the result screen and the stories are pushed or replaced over
// it, and a recording host bridge sees the share and ad calls. Time advances in frames of
// 1/60 s through Director::step; taps go through the real touch dispatcher.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "game/battle/BattleEvents.h"
#include "game/core/DataManager.h"
#include "game/core/GameLanguage.h"
#include "game/core/ModalStack.h"
#include "game/core/SaveKeys.h"
#include "game/core/SaveRecord.h"
#include "game/services/CommonFunction.h"
#include "tests/support/HeadlessGameTest.h"

namespace flowtest {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr int64_t kNow = 1'700'000'000;  // the fixture's fixed clock

struct ShareCall {
    std::string title, text, link, image;
};

// Records the share flow and the ad switches; a completed share is reported once when set.
class RecordingBridge : public CommonFunction {
public:
    bool tablet = false;
    bool shareCompleted = false;
    std::vector<ShareCall> shares;
    std::vector<std::string> calls;
    bool isTablet() override { return tablet; }
    void setGameShareInfo(const char* title, const char* text, const char* url, const char* image) override {
        shares.push_back({title, text, url, image});
        calls.push_back("setGameShareInfo");
    }
    void gettwitter() override { calls.push_back("gettwitter"); }
    void PressShareHits() override { calls.push_back("PressShareHits"); }
    bool GetShareHitsFlag() override { return std::exchange(shareCompleted, false); }
    void showWebViewIconAds() override { calls.push_back("showWebViewIconAds"); }
    void hideWebViewIconAds() override { calls.push_back("hideWebViewIconAds"); }
    void showAdfurikunbanner() override { calls.push_back("showAdfurikunbanner"); }
    void hideAdfurikunbanner() override { calls.push_back("hideAdfurikunbanner"); }
};

class FlowTest : public tg::test::HeadlessGameTest {
protected:
    void SetUp() override {
        auto fake = std::make_unique<RecordingBridge>();
        bridge = fake.get();
        CommonFunction::install(std::move(fake));
        ASSERT_NO_FATAL_FAILURE(startHeadless({.contentDir = TG_CONTENT_DIR}));
        game().firstStartTime = kNow;
    }

    void TearDown() override {
        base.reset();
        stopHeadless();
        CommonFunction::install(nullptr);
    }

    // A plain scene standing in for the battle, the bottom of the stack.
    void runBase() {
        base = tg::Scene::create();
        base->addChild(tg::LayerColor::create({20, 40, 200, 255}));
        tg::Director::getInstance()->runWithScene(base);
        frame();
    }

    void frame() { tg::Director::getInstance()->step(kFrame); }
    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) frame();
    }
    void runSeconds(float seconds) { runFrames(int(std::lround(seconds / kFrame))); }

    // A finger down on the node's centre, up on the next frame.
    void tap(const tg::Node* node) {
        ASSERT_NE(node, nullptr);
        const tg::Size s = node->getContentSize();
        const tg::Vec2 at = node->convertToWorldSpace({s.width / 2, s.height / 2});
        tg::EventDispatcher* d = tg::Director::getInstance()->getEventDispatcher();
        d->dispatchTouchBegan(0, at);
        frame();
        d->dispatchTouchEnded(0, at);
        frame();
    }

    // The layer of the running scene, if it is a T.
    template <class T>
    T* running() {
        tg::Scene* s = tg::Director::getInstance()->getRunningScene();
        if (!s) return nullptr;
        for (const auto& child : s->getChildren())
            if (auto* t = dynamic_cast<T*>(child.get())) return t;
        return nullptr;
    }
    bool baseIsRunning() const { return tg::Director::getInstance()->getRunningScene() == base.get(); }
    size_t depth() const { return tg::Director::getInstance()->sceneStackDepth(); }

    static TutorialStatus tutorialStatus() { return ::tutorialStatus(); }

    RecordingBridge* bridge = nullptr;
    ModalStack battleModal;  // the stand-in battle's
    tg::RefPtr<tg::Scene> base;
    // The events of the battle the pushed screens return to (the base scene stands in for it).
    BattleEvents battleEvents;
};

}  // namespace flowtest
