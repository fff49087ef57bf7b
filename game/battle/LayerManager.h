#pragma once
// The spine of the battle: owns the monster, the special-unit manager, the mother base,
// the nine forward bases and the closing wall, the build dialog and the two soldier pools;
// stacks them in 250-unit bands on one scrolled layer and runs the battle's clocks (income
// and monster damage every 0.1 s, spawning, the standing-troop shuffle, the monster's
// random attack) as delay + callback chains on that layer. One per battle scene; it owns
// the battle's working state (BattleState.h) and hands it, or itself, to its parts.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "game/battle/BattleState.h"
#include "game/core/TutorialStatus.h"

namespace tg {
class Animation;
class Event;
class Layer;
class Node;
class ScrollView;
class Sprite;
class Touch;
}  // namespace tg

class BossAI;
class CharAI;
class ForwardBaseLayer;
class Level10;
class MainLayer;
class ModalStack;
class PopUpDialogForLayer;
class SpecialUnitManager;

class LayerManager : public tg::Ref {
public:
    static constexpr int kSoldierCount = 600;
    static constexpr int kStandingTroopCount = 500;
    static constexpr int kForwardCategories = 9;
    static constexpr int kParticleTag = 0x9A27;  // points particles on the battle layer

    // new + init(); the camera owns the result. `modal` is the battle scene's stack: the
    // mother base reads it, the build dialog holds it.
    static tg::RefPtr<LayerManager> create(ModalStack& modal);

    LayerManager();
    ~LayerManager() override;

    // Creates the mother base, dialog, monster, special-unit manager, bases and wall.
    bool init(ModalStack& modal);
    void AddScrollViewForPos(tg::ScrollView* view);
    // Builds the battlefield on `layer`: bands, monster, pools, loops by tutorial status.
    void addLayerByScene(tg::Layer* layer);
    // One frame. `asked` is the dialog request the battle scene drained for this frame: it
    // opens once the frame's damage is applied (a hit on the asked band closes the window
    // already open first).
    void update(float dt, const std::optional<DialogRequest>& asked = std::nullopt);

    // The battle's working state and the events its parts record for the battle scene.
    BattleState& state() { return battle; }
    const BattleState& state() const { return battle; }

    // Writes the summed attack per second into battlePower unless the sum is 0.
    void getScore();
    int GetTotalForwardAdded() const;
    int GetCategory(int n) const;
    tg::Vec2 GetLayerPoint(int category) const;
    void EnableCatByLv();
    void AddBossByLv(int level);
    void KilledBoss();
    void resumeAllCharAI();
    void updateLayerInfo();
    void changeCannonByLevel(int type);
    float GetCannonSizeW() const;
    float GetCannonSizeH() const;
    void setTouchEnable(bool on);
    // Shows the damage the monster's fireballs did (`dt` moves the damage stripes); closes
    // the dialog when the band just hit is the one it shows or the one `askedCategory` asks for.
    void disableCategoryByLayer(bool withSound, float dt, int askedCategory = -1);

    bool onTouchBegan(tg::Touch* touch, tg::Event* event, float scrollY);
    void onTouchMoved(tg::Touch* touch, tg::Event* event, float scrollY);
    void onTouchEnded(tg::Touch* touch, tg::Event* event, float scrollY);
    void onTouchCancelled(tg::Touch* touch, tg::Event* event, float scrollY);

    void addSpUnit(int kind, float value);
    void removeChar(tg::Sprite* sprite);
    void removeSpriteCallBack(tg::Node* sprite);

    // Loop ticks (each re-arms itself on battleLayer).
    void updatePowerProcessCallBack();
    void HitBossProcessCallBack();
    void CreateMainLayerCharCallback();
    void CreateLayerCharByUpdate(float dt);
    void StatusCharMoveCallback(int parity);
    void randBossAttackOrShieldCallBack();

    // Re-orders soldiers and troops by height. A frame leaves that to the next picture (their
    // depth only changes the picture): drawFrame() and a kill catch them up. Call it to
    // read their depths between drawn frames.
    void changeCharPosZ();
    // Points particles: a fireball shot down this frame, or the cannon's hit / killing blow.
    void createPTSeffect(bool normalHit, bool fromCannon);

    BossAI* getBoss() const { return boss.get(); }
    SpecialUnitManager* getSpUnitManager() const { return spUnitManager.get(); }
    MainLayer* getMotherBase() const { return motherBase.get(); }
    ForwardBaseLayer* getForwardBase(int category) const;  // 1..9, else null
    Level10* getTopWall() const { return topWall.get(); }
    PopUpDialogForLayer* getDialog() const { return dialog.get(); }
    tg::Layer* getBattleLayer() const { return battleLayer.get(); }
    const std::vector<std::unique_ptr<CharAI>>& getSoldiers() const { return soldiers; }
    const std::vector<std::unique_ptr<CharAI>>& getStandingTroops() const { return standingTroops; }
    // The soldiers' 1 s walk cycle of image set 0..9 (four frames, first restored), built
    // once per battlefield; null when the pictures are missing.
    tg::Animation* getWalkCycle(int imageId);

    // Set once when the monster dies; the camera clears it after placing the next one.
    bool bossKilled = false;
    // The tutorial's page 14 lets status 15 schedule the second one-shot attack.
    void rearmTutorialAttack() { tutorialAttackStarted = false; }

private:
    void startBattleLoops();
    void after(float delay, std::function<void()> tick);
    void placeInitialSoldiers();
    void placeStandingTroops(TutorialStatus tutorialStatus);
    // First free soldier among the indices spawning may use; null when none (or on a kill).
    CharAI* takeFreeSoldier(int& index);
    bool spawn(CharAI& soldier, int index, int imageId, tg::Vec2 at);
    void emitParticle(tg::Vec2 from, int radius, int kind, int index);
    void ptsEffectCollitionCallback(tg::Node* particle);
    float scrollOffsetY() const;
    float scrollMinOffsetY() const;
    void sortCharDepths();

    BattleState battle;  // first, so it outlives every part that holds it
    std::unique_ptr<BossAI> boss;
    std::unique_ptr<SpecialUnitManager> spUnitManager;
    std::vector<std::unique_ptr<CharAI>> soldiers;
    std::vector<std::unique_ptr<CharAI>> standingTroops;
    std::unique_ptr<PopUpDialogForLayer> dialog;
    bool tutorialAttackStarted = false;
    tg::RefPtr<tg::ScrollView> scrollView;  // the camera's; read for the scroll offset
    std::unique_ptr<MainLayer> motherBase;
    std::array<std::unique_ptr<ForwardBaseLayer>, kForwardCategories> forwardBases;
    std::unique_ptr<Level10> topWall;
    tg::RefPtr<tg::Layer> battleLayer;  // the camera's content layer; held so the loops can be stopped
    bool stopHitLoop = false;
    // The soldiers' and troops' depths wait for a drawn frame; soldiers placed since the
    // frame's re-sort point keep the depth they were placed with, as when it ran.
    bool charDepthsStale = false;
    std::vector<const tg::Sprite*> placedSinceSort;
    float spawnTimer = 0;
    bool tutorialLoopsStarted = false;
    bool tutorialRandomAttackStarted = false;
    std::array<tg::RefPtr<tg::Animation>, 10> walkCycles;
};
