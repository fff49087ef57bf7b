#pragma once
// The ending story, pushed over the battle scene after the tenth monster: how long the war
// lasted, the peace, and the monster coming back (the music cut with a disc scratch at
// 28.2 s). After 46.5 s or a skip it pops back to the battle, where the first monster of
// the next cycle already waits. It leaves once only.
#include "engine/scene/Scene.h"
#include "game/scenes/StoryScene.h"

struct BattleEvents;

class EndingScene : public StoryScene {
public:
    static constexpr float kFirstPictureWait = 0.3f;
    static constexpr float kPictureStay = 6.0f;
    static constexpr float kCalmWait = 18.9f;       // picture 3
    static constexpr float kCalmStay = 9.0f;
    static constexpr float kThreatWait = 28.2f;     // picture 4, the cut
    static constexpr float kThreatStay = 7.5f;

    // `battle`: the events of the battle this ending pops back to (null: none below).
    [[nodiscard]] static tg::RefPtr<tg::Scene> scene(BattleEvents* battle);
    [[nodiscard]] static tg::RefPtr<EndingScene> create();

    bool init() override;
    // First call only: gotoMain().
    void SkipBtnCallback(tg::Ref* sender) override;
    // Stops the music, clears the screen, asks the battle to restart its music and pops
    // back to it; on phones the web-view icon ads show again.
    void gotoMain() override;

protected:
    template <class T, class... Args>
    friend tg::RefPtr<T> tg::createWithInit(Args&&... args);
    EndingScene() = default;

private:
    BattleEvents* battle = nullptr;  // the battle below; it outlives this scene
    void timePictures();
    void cutTheMusic();
};
