#pragma once
// The engine showcase: sprites, TTF labels in English and Japanese, a digit strip, a menu
// with an image button, a progress bar and a few actions, on the content's pictures when
// they exist (drawn placeholders otherwise). `terraguard --showcase` runs it instead of the
// game, to look at the engine on its own. Taps on its button are counted in the store under
// kTapCountKey when the application leaves, so a whole run can be checked from outside.
#include "engine/scene/Scene.h"

namespace tg {
class Label;
class LabelAtlas;
class ProgressTimer;
}  // namespace tg

namespace tg::desktop {

class ShowcaseScene : public Scene {
public:
    static constexpr const char* kTapCountKey = "SHOWCASE_TAPS";
    // Where the button sits: x in design units, y above the visible bottom edge.
    static constexpr Vec2 kButtonPosition{500, 300};

    static RefPtr<ShowcaseScene> create();
    bool init() override;
    void update(float dt) override;

    int taps() const { return taps_; }

    ShowcaseScene() = default;  // use create()

private:
    void addBackground(Vec2 origin, Size visible);
    void addTitles(Vec2 origin, Size visible);
    void addMonster(Vec2 centre);
    void addSoldiers(Vec2 origin, Size visible);
    void addCounterAndBar(Vec2 origin, Size visible);
    void addMenu(Vec2 origin, Size visible);
    void onButton();

    Label* tapLabel_ = nullptr;
    LabelAtlas* counter_ = nullptr;
    ProgressTimer* bar_ = nullptr;
    Node* monster_ = nullptr;
    double elapsed_ = 0;
    int taps_ = 0;
};

}  // namespace tg::desktop
