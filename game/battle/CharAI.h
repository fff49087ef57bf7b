#pragma once
// One soldier of the battlefield's pools: marches out of a base up to the monster, loiters,
// runs in and explodes (one casualty), or, as a standing troop, mills about in front of the
// mother base. Its sprite and walk cycle are made once and reused every time the soldier
// is taken from the pool again; all its timing runs as actions on that sprite.
#include <cstdint>
#include <string>

#include "engine/action/Animate.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Sprite.h"

class BossAI;
class LayerManager;

class CharAI {
public:
    enum State : int {
        kFree = 0,        // may be taken from the pool
        kEntering = 1,    // fading in and walking out of its base
        kMarching = 2,    // walking up to the front line
        kLoitering = 3,   // milling about below the monster
        kRunningIn = 5,   // running into the monster
        kStanding = 6,    // standing troop in front of the mother base
    };

    // A soldier of `battle`'s pools; the battlefield outlives it.
    explicit CharAI(LayerManager& battle) : battle(battle) {}

    // Shows soldier image set `imageId` (0, or forward-base category 2..9) at `point`,
    // facing left, opaque, with a fresh walk cycle. Returns the sprite, which the caller
    // adds to the battlefield; null when the pictures are missing.
    tg::Sprite* create(int imageId, tg::Vec2 point);
    // Makes the sprite and the walk cycle ahead of play (the pools do it when they are
    // built), so taking a soldier later allocates no sprite. False when pictures are missing.
    bool preload() { return create(0, {}) != nullptr; }

    // Entrance of a new soldier out of base `category` (0 = mother base).
    void MoveAction(int category);
    // Marches at once (soldiers placed in the field when the battle is built).
    void MoveFrontAction(int category);
    // Restarts the march after a pause, keeping state, opacity and facing.
    void ResumeMoveAction(int category);
    // One idle step of a standing troop.
    void statusMoveAction(bool again);
    // Pauses (true) or resumes (false) everything the sprite runs.
    void stopanimation(bool pause);
    // Blown away when the monster dies; counts no casualty.
    void explosionCharAI();

    tg::Sprite* GetSprite() const { return sprite.get(); }
    int getImageId() const { return imageId; }

    // Ends of action sequences.
    void runMoveAnimationCallback(float seconds);
    void MoveFrontCallback();
    void randomActionCallBack(int mode);
    void aroundBossCallBack();
    void StatusMoveActionCallBack();
    void attackCallBack();
    void DeadCallBack();
    void RemoveCallBack();
    void statusMoveCallBack(bool again);
    // The explosion itself: explosion picture, fade, one casualty.
    void setCharDead();

    // The march from height y with `openedCategories` bands open:
    // openedCategories × 1.5 + 1 − ((y − 450) / 250) × 1.5 seconds.
    static float marchDuration(float y, int openedCategories);
    // "Char/%d_walk0%d.png": frame 1..4 of image set `imageId`.
    static std::string walkFrameName(int imageId, int frame);
    // Sprites made over the life of the process (pool reuse keeps this at the pool size).
    static int64_t spritesCreated();

    int state = kFree;

private:
    BossAI* monster() const;    // the battlefield's monster, or null
    bool monsterGone() const;   // no monster, or it is dying
    void face(float targetX);
    void startWalk(float seconds);
    void march();

    LayerManager& battle;
    tg::RefPtr<tg::Sprite> sprite;       // kept across reuses; off the field when free
    tg::RefPtr<tg::Animate> walkAction;  // one 1 s cycle, first picture restored
    int imageId = 0;
};
