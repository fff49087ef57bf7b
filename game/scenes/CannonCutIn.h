#pragma once
// The mega cannon's cut-in over the battle screen: a blackout, keys zipping into a lock,
// the "lock" title and picture turning into "ready", then the screen shake when the shot
// lands. Owned by the battle scene, which adds getRoot() at LAYER_UI + 10 and calls
// Fire() when the cannon asks for it. Hidden between cut-ins. Missing pictures show
// nothing; the timing and the battle's flags stay the same.
#include <functional>

#include "engine/base/Ref.h"

namespace tg {
class Node;
class Sprite;
}  // namespace tg

struct BattleState;

class CannonCutIn {
public:
    static constexpr float kFade = 0.3f;
    static constexpr float kKeyFrame = 0.05f;
    static constexpr int kKeyFrames = 19;
    static constexpr float kShotWait = 0.6f;      // after the cannon's own opening delay
    static constexpr float kShakeSmall = 0.2f;    // mother base level index below 2
    static constexpr float kShakeLarge = 1.2f;

    // The cut-in of `battle`'s cannon; the battle outlives it.
    explicit CannonCutIn(BattleState& battle);
    ~CannonCutIn();
    CannonCutIn(const CannonCutIn&) = delete;
    CannonCutIn& operator=(const CannonCutIn&) = delete;

    // Builds the hidden group at the visible area's centre. False when no node can be made.
    [[nodiscard]] bool init();
    tg::Node* getRoot() const { return root.get(); }

    // Plays the cut-in. When the keys have faded it clears the battle's
    // cannonFireRequested, hides the group and calls `keysDone`; the cannon's opening
    // delay + 0.6 s later it sets the battle's screenShakeTime.
    void Fire(std::function<void()> keysDone);

    // The key animation's frame `n` (1-19).
    static const char* keyFrame(int n);
    tg::Sprite* getKeys() const { return keys; }
    tg::Sprite* getTitle() const { return title; }
    tg::Sprite* getMain() const { return mainPicture; }

private:
    void playKeys(std::function<void()> keysDone);
    void playTitle();
    void playMain();

    BattleState& battle;
    tg::RefPtr<tg::Node> root;
    tg::Sprite* blackout = nullptr;  // children of root
    tg::Sprite* keys = nullptr;
    tg::Sprite* title = nullptr;
    tg::Sprite* mainPicture = nullptr;
    float scale = 1;
};
