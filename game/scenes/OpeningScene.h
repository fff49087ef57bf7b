#pragma once
// The opening story, played once per installation (first launch): five pictures with two
// narration lines each, 45 s or until skipped, then the battle scene replaces it. Leaving
// stores "OPENING_PLAYED" (and so does a skip on the first page); a second skip, or a skip
// as the last page ends, does nothing more.
#include "engine/scene/Scene.h"
#include "game/scenes/StoryScene.h"

class OpeningScene : public StoryScene {
public:
    static constexpr float kFirstPictureWait = 0.3f;
    static constexpr float kLastPictureWait = 36.0f;
    static constexpr float kPictureStay = 6.0f;
    static constexpr float kLastPageUpperWait = 0.3f;
    static constexpr float kLastPageLowerWait = 1.8f;

    [[nodiscard]] static tg::RefPtr<tg::Scene> scene();
    [[nodiscard]] static tg::RefPtr<OpeningScene> create();

    // Once the opening has been played, leaves for the battle on its first frame and
    // builds nothing.
    bool init() override;
    // First call only: leaves, stores "OPENING_PLAYED" = true and stops the music.
    void SkipBtnCallback(tg::Ref* sender) override;
    // Clears the screen and replaces this scene with the battle scene.
    void gotoMain() override;

protected:
    template <class T, class... Args>
    friend tg::RefPtr<T> tg::createWithInit(Args&&... args);
    OpeningScene() = default;

private:
    void timePictures();
    float upperWaitFor(int pageIndex) const override;
    float lowerWaitFor(int pageIndex) const override;
};
