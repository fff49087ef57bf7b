#pragma once
// The tutorial on the headless battle screen: a fresh install (status Welcome) unless a
// test stores another status before start(). Taps go through the real touch dispatcher;
// helpers drive the battle parts the tutorial waits for, as a player would.
#include <functional>
#include <vector>

#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "game/battle/ForwardBaseLayer.h"
#include "game/core/TutorialStatus.h"
#include "game/scenes/KillBossScene.h"
#include "game/scenes/TutorialDialog.h"
#include "tests/support/TitleSceneFixture.h"

namespace tutorialtest {

using screentest::TitleSceneTest;

class TutorialTest : public TitleSceneTest {
protected:
    void SetUp() override {
        TitleSceneTest::SetUp();
        store(TutorialStatus::Welcome);
    }

    static void store(TutorialStatus s) { setTutorialStatus(toInt(s)); }
    static TutorialStatus status() { return ::tutorialStatus(); }

    TutorialDialog& dialog() { return *title->getTutorialDialog(); }
    PopUpDialogForLayer& buildDialog() { return TitleSceneTest::dialog(); }
    // A tap in the middle of the screen (the dialog's full-screen button when it shows).
    void tapScreen() { tapAt(Util::POINT_CENTER); }

    // Frames until `done` holds, at most `seconds`; false when it never did.
    bool runUntil(const std::function<bool()>& done, float seconds) {
        const int frames = int(seconds / screentest::kFrame);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    // Taps through the dialog's pages (finish, then turn) until it hides itself.
    void tapThroughPages(int maxTaps = 20) {
        for (int i = 0; i < maxTaps && dialog().isShowing() && !tutorial::ignoresTaps(dialog().getPage()); ++i)
            tapScreen();
    }

    // The result screen over the battle, if it is running.
    KillBossScene* resultScreen() {
        tg::Scene* s = tg::Director::getInstance()->getRunningScene();
        if (!s) return nullptr;
        for (const auto& child : s->getChildren())
            if (auto* k = dynamic_cast<KillBossScene*>(child.get())) return k;
        return nullptr;
    }
    bool battleRunning() { return tg::Director::getInstance()->getRunningScene() == scene.get(); }

    // Every status stored, in order, read from the log.
    std::vector<int> statusesLogged() {
        std::vector<int> out;
        for (const auto& logged : logs.lines()) {
            const std::string& line = logged.text;
            const auto at = line.find("tutorial: status ");
            if (at == std::string::npos) continue;
            const auto arrow = line.find("-> ", at);
            if (arrow != std::string::npos) out.push_back(std::stoi(line.substr(arrow + 3)));
        }
        return out;
    }
};

}  // namespace tutorialtest
