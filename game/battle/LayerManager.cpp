/*
 * Runs the battle on one layer with two clocks: the per-frame update and tagged timer chains whose
 * ticks arm their successors through after. addLayerByScene places the bands, monster and soldiers
 * and, once the tutorial allows it, starts the chains. update sums the bands' attack into
 * battlePower, from which the chains work out income, damage and spawning. A dead monster leads to
 * KilledBoss, which halts the soldiers and raises bossKilled; the owner then clears the flag,
 * calls AddBossByLv and later resumeAllCharAI. Soldier depths are only marked stale in update and
 * are sorted before a picture is drawn or at a kill.
 */
#include "game/battle/LayerManager.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Actions.h"
#include "engine/action/Animation.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "game/core/DeviceAndTutorial.h"
#include "game/battle/BossAI.h"
#include "game/battle/CharAI.h"
#include "game/battle/ForwardBaseLayer.h"
#include "game/battle/Level10.h"
#include "game/battle/MainLayer.h"
#include "game/battle/Purchasing.h"
#include "game/battle/SpecialUnitManager.h"
#include "game/battle/SuperHeroRules.h"
#include "game/battle/catalogue/FieldRules.h"
#include "game/core/AppDelegate.h"
#include "game/core/DataManager.h"
#include "game/core/SaveRecord.h"
#include "game/core/Saturate.h"
#include "game/core/SaveKeys.h"
#include "game/core/Util.h"
#include "game/ui/PopUpDialogForLayer.h"

namespace {

constexpr int kLoopTag = 0x10C0;      // every battle loop on battleLayer
constexpr int kParticleDepthLift = 4655;
constexpr float kTickSeconds = 0.1f;
constexpr float kShuffleSeconds = 1.8f;

// The kind decides a particle's delay and path: shot-down ones start at once, cannon hits after
// half a second, and killing-blow ones later still, choosing their last leg only after the burst.
enum ParticleKind { kCannonHit, kKillingBlow, kShotDown };

long draw() { return long(tg::random::lrand48()); }

// A child that already hangs under some other parent is left where it is, and a null child, such
// as a missing picture, is skipped.
void addOrReorder(tg::Node* parent, tg::Node* child, int z) {
    if (!parent || !child) return;
    if (child->getParent() == parent) parent->reorderChild(child, z);
    else if (!child->getParent()) parent->addChild(child, z);
}

}  // namespace

tg::RefPtr<LayerManager> LayerManager::create(ModalStack& modal) { return tg::createWithInit<LayerManager>(modal); }

LayerManager::LayerManager() = default;

LayerManager::~LayerManager() {
    // The loops and the soldiers' sequences call back into this object and its pools.
    if (battleLayer) {
        battleLayer->stopAllActionsByTag(kLoopTag);
        while (tg::Node* particle = battleLayer->getChildByTag(kParticleTag)) particle->removeFromParent();
    }
    for (auto* pool : {&soldiers, &standingTroops})
        for (auto& c : *pool)
            if (tg::Sprite* s = c->GetSprite()) {
                s->stopAllActions();
                s->removeFromParent();
            }
    // The bands and the monster take their nodes off battleLayer, so they go while it lives.
    boss.reset();
    motherBase.reset();
    for (auto& base : forwardBases) base.reset();
    topWall.reset();
    dialog.reset();
    // The before-draw callback captures this object, so it must not stay registered.
    tg::Director::getInstance()->removeBeforeDraw(this);
}

// Makes the parts without putting anything on screen; addLayerByScene gives them their layer. The
// mother base, the monster and the bands are all built on the same battle state.
bool LayerManager::init(ModalStack& modal) {
    motherBase = std::make_unique<MainLayer>(modal, battle);
    dialog = std::make_unique<PopUpDialogForLayer>(modal);
    dialog->init([this](const catalogue::Offer& offer) { return purchase(*this, offer); });
    boss = std::make_unique<BossAI>(battle);
    boss->init();
    spUnitManager = std::make_unique<SpecialUnitManager>(battle.events);
    for (int c = 1; c <= kForwardCategories; ++c) forwardBases[size_t(c - 1)] = createForwardBaseLayer(c, battle);
    topWall = std::make_unique<Level10>();
    bossKilled = false;
    return true;
}

void LayerManager::AddScrollViewForPos(tg::ScrollView* view) { scrollView = tg::RefPtr<tg::ScrollView>(view); }

// Each cycle is built at its first use and shared by later callers: four frames of 0.25 s, one
// second in all. A failed build leaves the slot null, so the next call tries again.
tg::Animation* LayerManager::getWalkCycle(int imageId) {
    if (imageId < 0 || imageId >= int(walkCycles.size())) return nullptr;
    tg::RefPtr<tg::Animation>& cycle = walkCycles[size_t(imageId)];
    if (!cycle) {
        std::vector<std::string> frames;
        for (int f = 1; f <= 4; ++f) frames.push_back(CharAI::walkFrameName(imageId, f));
        cycle = tg::Animation::createWithFileNames(frames, 0.25f);
        if (cycle) cycle->setRestoreOriginalFrame(true);
    }
    return cycle.get();
}

ForwardBaseLayer* LayerManager::getForwardBase(int category) const {
    // Categories count from 1 while the array starts at 0. Loops that begin at category 0 rely on
    // getting null here.
    if (category < 1 || category > kForwardCategories) return nullptr;
    return forwardBases[size_t(category - 1)].get();
}

// --- building the field ------------------------------------------------------------

void LayerManager::addLayerByScene(tg::Layer* layer) {
    if (!layer) {
        tg::log::error("LayerManager: no layer to build the battlefield on");
        return;
    }
    battleLayer = tg::RefPtr<tg::Layer>(layer);
    // A picture drawn outside a frame (the end-of-run screenshot) shows the depths too.
    tg::Director::getInstance()->setBeforeDraw(this, [this] {
        if (charDepthsStale) sortCharDepths();
    });
    motherBase->init(layer, 0);
    for (int c = 1; c <= kForwardCategories; ++c) forwardBases[size_t(c - 1)]->init(layer, c);
    topWall->init(layer, 10);

    AddBossByLv(game().bossLevel);
    if (!spUnitManager->init(layer)) tg::log::error("LayerManager: the battle goes on without the special unit");

    soldiers.reserve(kSoldierCount);
    for (int i = 0; i < kSoldierCount; ++i) {
        soldiers.push_back(std::make_unique<CharAI>(*this));
        soldiers.back()->preload();
    }
    placeInitialSoldiers();

    const TutorialStatus status = tutorialStatus();
    standingTroops.reserve(kStandingTroopCount);
    for (int i = 0; i < kStandingTroopCount; ++i) standingTroops.push_back(std::make_unique<CharAI>(*this));
    placeStandingTroops(status);

    // The status values are compared by order, so a battle reopened at any later step also gets
    // its loops here.
    if (status >= TutorialStatus::FirstAttack) {
        startBattleLoops();
        // A battle reopened at status 2 has its loops already; the status-2 hook must not
        // start a second set (twice the income and damage).
        tutorialLoopsStarted = true;
    }
    // draw() % 60 gives 0 to 59, so the first attack comes 60 to 119 seconds after the start.
    if (isTutorialFinished(status)) after(float(60 + draw() % 60), [this] { randBossAttackOrShieldCallBack(); });

    EnableCatByLv();
    disableCategoryByLayer(false, 0);
}

void LayerManager::placeInitialSoldiers() {
    SaveRecord& g = game();
    if (g.firstStart) return;
    int withBases = 0;
    for (int c = 1; c <= 10; ++c)
        if (g.baseCount[size_t(c)] > 0) ++withBases;
    // The count follows the saved battle power, and the loop also caps it at the size of the pool.
    const int count = field::initialSoldierCount(g.battlePower);
    for (int i = 0; i < count && i < kSoldierCount; ++i) {
        CharAI& soldier = *soldiers[size_t(i)];
        if (soldier.state != CharAI::kFree) continue;
        const std::optional<int> band = field::initialSoldierBand(withBases, draw());
        if (!band) break;  // no category has a base: the field starts empty
        const int b = *band;
        // The soldiers stand within 50 units of the centre line. In band 2 the height starts at
        // 250 × 2 + 280 = 780 and runs to 1039.
        const float x = Util::POINT_CENTER.x - 50 + float(draw() % 100);
        const float y = float(250 * b + 280 + draw() % 260);
        // Band 1 uses picture set 0, the one the mother base's soldiers have; other bands use
        // their own number. CreateLayerCharByUpdate follows the same rule.
        tg::Sprite* sprite = soldier.create(b == 1 ? 0 : b, {x, y});
        if (!sprite) continue;
        battleLayer->addChild(sprite, Util::LAYER_UI + i);
        soldier.MoveFrontAction(b + 1);
    }
}

void LayerManager::placeStandingTroops(TutorialStatus status) {
    SaveRecord& g = game();
    const float cx = Util::POINT_CENTER.x;
    const float w = GetCannonSizeW();
    const float h = GetCannonSizeH();
    for (int k = 0; k < kStandingTroopCount; ++k) {
        CharAI& troop = *standingTroops[size_t(k)];
        if (troop.state != CharAI::kFree) continue;
        const long r1 = draw(), r2 = draw(), r3 = draw(), r4 = draw();
        const long c = r3 % 350;
        // With c = 100 the sum is 200 or 300, depending on r1, so the troop stands 150 or 50 left
        // of the centre.
        float x = cx - 350 + float(c + c * ((r1 % 2) + 1));
        const long d = r4 % 100;
        // With d = 50 the height is 250, 300 or 350, as r2 picks a factor of one, two or three.
        const float y = float(200 + d + (r2 % 3) * d);
        // A troop that would stand on the cannon is moved 30 units beyond its left or right edge;
        // the draw gives either 0 or the full width plus 60.
        if (y < h / 2 + 100 && x > cx - w / 2 && x < cx + w / 2) x = cx - w / 2 - 30 + float(draw() % 2) * (w + 60);
        tg::Sprite* sprite = troop.create(0, {x, y});
        if (!sprite) continue;
        battleLayer->addChild(sprite, Util::LAYER_UI + k);
        troop.state = CharAI::kStanding;
        // One troop shows for every 30 points of battle power, so 300 shows the first ten. On a
        // first start the first fifty show whatever the power is, but none do until the tutorial
        // is past BuildFirstBase.
        sprite->setVisible(status > TutorialStatus::BuildFirstBase && (k < g.battlePower / 30 || (g.firstStart && k <= 49)));
    }
}

// --- loops -------------------------------------------------------------------------

void LayerManager::after(float delay, std::function<void()> tick) {
    // This is a single delay, not a repeat: a loop lives on only because its tick calls after
    // again, and a tick that returns early ends it. The tag lets the destructor stop all pending
    // ticks.
    if (!battleLayer) return;
    auto chain = tg::Sequence::create(tg::DelayTime::create(delay), tg::CallFunc::create(std::move(tick)));
    chain->setTag(kLoopTag);
    battleLayer->runAction(chain);
}

void LayerManager::startBattleLoops() {
    // The parity is compared with 0 or 1, so a first draw from 2 to 9 moves no troop in the
    // opening round.
    StatusCharMoveCallback(int(draw() % 10));
    after(5.0f, [this] { HitBossProcessCallBack(); });
    updatePowerProcessCallBack();
    after(0.0f, [this] { CreateMainLayerCharCallback(); });
}

void LayerManager::updatePowerProcessCallBack() {
    SaveRecord& g = game();
    // Power and morale are read afresh at each tick, so a change counts within a tenth of a
    // second. Nothing here checks for a kill, so income goes on between monsters.
    g.addCoin(field::tickAmountTenths(g.battlePower, g.morale));
    after(kTickSeconds, [this] { updatePowerProcessCallBack(); });
}

void LayerManager::HitBossProcessCallBack() {
    // The first tick to see the flag clears it and does not arm another, so one raised flag ends
    // exactly one chain.
    if (stopHitLoop) {
        stopHitLoop = false;
        return;
    }
    SaveRecord& g = game();
    boss->getAttack(field::tickAmountTenths(g.battlePower, g.morale));
    after(kTickSeconds, [this] { HitBossProcessCallBack(); });
}

CharAI* LayerManager::takeFreeSoldier(int& index) {
    // With 3 bands opened the last usable index is 459, so 460 soldiers can be out at once, as far
    // as the pool allows.
    const int last = std::min(20 * game().openedCategories + 399, kSoldierCount - 1);
    for (int i = 0; i <= last; ++i) {
        // No soldier is handed out between a kill and the moment the owner clears the flag. Here,
        // as with a full pool, the caller's index stays unchanged.
        if (bossKilled) return nullptr;
        if (soldiers[size_t(i)]->state == CharAI::kFree) {
            index = i;
            return soldiers[size_t(i)].get();
        }
    }
    return nullptr;
}

bool LayerManager::spawn(CharAI& soldier, int index, int imageId, tg::Vec2 at) {
    tg::Sprite* sprite = soldier.create(imageId, at);
    if (!sprite) return false;  // pictures missing: the slot stays free
    battleLayer->addChild(sprite, Util::LAYER_UI + index);
    // A sort is still due for this frame, and it must leave this sprite at the depth just given;
    // sortCharDepths skips the sprites in this list.
    if (charDepthsStale) placedSinceSort.push_back(sprite);
    return true;
}

void LayerManager::CreateMainLayerCharCallback() {
    int index = 0;
    if (CharAI* soldier = takeFreeSoldier(index)) {
        if (spawn(*soldier, index, 0, motherBase->GetAIVec2(int(draw() % 6)))) soldier->MoveAction(0);
    }
    const SaveRecord& g = game();
    // The next tick is armed whether or not a soldier was free, so a full pool does not end the
    // loop.
    after(field::motherBaseSpawnInterval(g.battlePower, g.openedCategories), [this] { CreateMainLayerCharCallback(); });
}

void LayerManager::CreateLayerCharByUpdate(float dt) {
    spawnTimer -= dt;
    if (spawnTimer > 0) return;
    // The timer is set to a full second, not increased by one, so a long frame brings one wave and
    // no catching up.
    spawnTimer = 1.0f;
    const int buildings = GetTotalForwardAdded();
    if (buildings < 1) return;
    const int count = field::forwardSpawnCount(buildings);
    for (int n = 0; n < count; ++n) {
        int index = 0;
        CharAI* soldier = takeFreeSoldier(index);
        if (!soldier) return;  // pool exhausted (or a kill): the rest find none either
        // The draw names one building from 1 to the total, and GetCategory finds the band it
        // belongs to.
        const int category = GetCategory(int(draw() % buildings) + 1);
        if (spawn(*soldier, index, category == 1 ? 0 : category, GetLayerPoint(category))) soldier->MoveAction(category);
    }
}

void LayerManager::StatusCharMoveCallback(int parity) {
    // A power of 900 shows the first 30 troops. This loop only shows troops, so a later drop in
    // power hides none.
    const int64_t shown = game().battlePower / 30;
    for (size_t i = 0; i < standingTroops.size(); ++i) {
        // After a kill the troops are left alone, but the chain goes on and picks them up again
        // with the next monster.
        if (bossKilled) break;
        CharAI& troop = *standingTroops[i];
        if (parity == int(i % 2)) troop.statusMoveAction(false);
        if (int64_t(i) < shown)
            if (tg::Sprite* s = troop.GetSprite()) s->setVisible(true);
    }
    boss->MoveAction();
    // Each round moves the even or the odd troops, chosen at random when the round is armed.
    const int next = int(draw() % 2);
    after(kShuffleSeconds, [this, next] { StatusCharMoveCallback(next); });
}

void LayerManager::randBossAttackOrShieldCallBack() {
    // A dead monster is skipped but the chain goes on: ending it here would leave every
    // later monster of this battle without attacks.
    if (!boss->checkBossDead() && !spUnitManager->checkUsingSpUnit()) {
        const SaveRecord& g = game();
        int targets[kForwardCategories];
        int n = 0;
        // Only bands that have a base and do not yet look damaged can be hit. When none is left
        // the monster skips this attack.
        for (int c = 1; c <= kForwardCategories; ++c)
            if (g.baseCount[size_t(c)] > 0 && !forwardBases[size_t(c - 1)]->isDisableCategory()) targets[n++] = c;
        if (n > 0 && boss->NowBossHp() > 0) boss->AttackEnemy(targets[draw() % n]);
    }
    // During the tutorial the chain does not renew itself, so the attack that update arms for it
    // happens once.
    if (isTutorialFinished(tutorialStatus())) after(float(60 + draw() % 60), [this] { randBossAttackOrShieldCallBack(); });
}

// --- frame ---------------------------------------------------------------------------

void LayerManager::update(float dt, const std::optional<DialogRequest>& asked) {
    motherBase->update(dt);
    // The power is summed before the spawning and the monster's update, so both work with this
    // frame's value.
    getScore();
    // The soldiers' depths wait for a picture (the before-draw work) or the kill; the ones
    // placed from here on keep the depth they were placed with until then.
    charDepthsStale = !bossKilled && battleLayer;
    placedSinceSort.clear();
    if (charDepthsStale) for (auto& base : forwardBases) base->ChangeForwardByZ();
    CreateLayerCharByUpdate(dt);
    boss->update(dt);
    dialog->update();

    if (boss->checkBossDead()) KilledBoss();
    // Called every frame; it does nothing unless the monster reports a point for a fireball.
    createPTSeffect(false, false);
    disableCategoryByLayer(true, dt, asked ? asked->category : -1);

    // Shown after disableCategoryByLayer, which closes the dialog of a band that was just hit. In
    // the other order it could close the dialog just asked for.
    if (asked) dialog->show(*asked);
    // This comes after the death check above, so a monster killed by the cannon is dealt with in
    // the next frame.
    if (battle.cannonHitPending) {
        battle.cannonHitPending = false;
        createPTSeffect(boss->cannonAttack(), true);
    }

    spUnitManager->spUnitProcess(dt);
    if (!boss->checkBossDead()) spUnitManager->moveUnitByBossAction(boss->getPosition());
    // The unit's closing blow is worked out once from its attack score and combo, then counts both
    // as damage and as coins.
    if (spUnitManager->checkLastHitByUnit()) {
        const int64_t blow =
            hero::finalBlowDamage(spUnitManager->getSpUnitAttackScore(), spUnitManager->getSpUnitCombo());
        boss->getAttackByUnit(blow);
        boss->getCoinByUnit(blow);
    }

    // The status is read once, so a step stored below takes effect in the next frame and the
    // branches here cannot run into each other.
    const TutorialStatus status = tutorialStatus();
    if (status == TutorialStatus::FirstAttack) {
        // The loops must start once only, though this branch runs every frame while the step
        // lasts.
        if (!tutorialLoopsStarted) {
            tutorialLoopsStarted = true;
            startBattleLoops();
        }
        if (boss->NowBossHp() <= 0) storeTutorialStatus(TutorialStatus::CannonIntro);
    }
    if ((status == TutorialStatus::AwaitAttack || status == TutorialStatus::ShootFireball) && !tutorialAttackStarted) {
        tutorialAttackStarted = true;
        after(3.0f, [this] { randBossAttackOrShieldCallBack(); });
    }
    // The delayed attack is armed and the tutorial marked finished in the same frame. When the
    // attack fires it therefore finds the tutorial over and keeps renewing itself.
    if (status == TutorialStatus::StartAttacks && !tutorialRandomAttackStarted) {
        tutorialRandomAttackStarted = true;
        after(float(60 + draw() % 60), [this] { randBossAttackOrShieldCallBack(); });
        storeTutorialStatus(TutorialStatus::Finished);
    }
}

void LayerManager::getScore() {
    int64_t sum = motherBase->getAttackBySecond();
    for (auto& base : forwardBases) sum = saturatingAdd(sum, base->getAttackBySecond());
    // A sum of zero leaves the saved power as it was.
    if (sum != 0) game().battlePower = sum;
}

void LayerManager::changeCharPosZ() {
    if (charDepthsStale) sortCharDepths();
}

void LayerManager::sortCharDepths() {
    // Worked out before the flag is cleared, because the list only matters for a sort that update
    // asked for.
    const bool skipPlaced = charDepthsStale && !placedSinceSort.empty();
    charDepthsStale = false;
    if (bossKilled || !battleLayer) return;
    // Higher on the field is further back.
    const float front = float(Util::LAYER_UI + 250 * game().openedCategories + 540);
    // With 3 bands opened a soldier at height 800 gets depth 2 × LAYER_UI + 490 and one at 900
    // gets 2 × LAYER_UI + 390, so the higher one is drawn behind.
    for (auto* pool : {&soldiers, &standingTroops})
        for (auto& c : *pool) {
            if (c->state == CharAI::kFree) continue;
            tg::Sprite* s = c->GetSprite();
            // A sprite that is not on the battle layer has no depth to set there.
            if (!s || s->getParent() != battleLayer.get()) continue;
            if (skipPlaced && std::find(placedSinceSort.begin(), placedSinceSort.end(), s) != placedSinceSort.end())
                continue;
            // Equal depths keep the order the soldiers were placed in, whether the re-sort
            // ran every frame or only for drawn ones.
            const int z = int(front - (s->getPositionY() - float(Util::LAYER_UI)));
            battleLayer->reorderChildKeepingArrival(s, z);
        }
    placedSinceSort.clear();
}

// --- monster -------------------------------------------------------------------------

void LayerManager::AddBossByLv(int level) {
    // The damage loop that is running, or about to run, ends at its next tick, and the one armed
    // below takes over after 5 seconds. At the start of a battle this method and startBattleLoops
    // each arm a tick: the first uses up the flag and stops, so a single loop remains and the
    // damage is not doubled.
    stopHitLoop = true;
    const SaveRecord& g = game();
    tg::Node* monsterSprite = boss->create(level);
    if (battleLayer && monsterSprite) {
        const float home = float((g.openedCategories + 1) * 250 + 555);
        const float h = boss->getBossSpSize().height;
        // The soldiers' rule applied to the monster's home height less half its own height. With 3
        // bands opened and a monster 400 high, home is 1555 and the depth 2 × LAYER_UI + 1200 -
        // 1355, plus the monster's own adjustment.
        const int depth = int(float(Util::LAYER_UI + 250 * g.openedCategories + 450) -
                              (home - h / 2 - float(Util::LAYER_UI)) + float(boss->AddLayerY()));
        addOrReorder(battleLayer.get(), monsterSprite, depth);
        addOrReorder(battleLayer.get(), boss->createShadow(level), Util::LAYER_UI);
        addOrReorder(battleLayer.get(), boss->createHpBar(level), 250 * g.openedCategories + 1155);
        addOrReorder(battleLayer.get(), boss->createShield(level), depth + 100);
        boss->PlayIdleAnimation();
        addOrReorder(battleLayer.get(), boss->SetUpEnemyAttackMenu(), Util::LAYER_UI + kParticleDepthLift);
    }
    after(5.0f, [this] { HitBossProcessCallBack(); });
    // The flag is kept per level and stored as false after the first placing, so reopening the
    // battle against the same monster skips moveToCreatePoint.
    const std::string key = SaveKey::indexed(SaveKey::MY_BOSS_Created_BY_LEVEL, level);
    if (DataManager::loadData(key, true)) boss->moveToCreatePoint();
    DataManager::saveData(key, false);
}

void LayerManager::KilledBoss() {
    // The monster can still count as dead in later calls; the flag keeps one kill from raising the
    // level twice.
    if (bossKilled) return;
    // The last re-sort before the kill was this frame's: the depths it gave stay until the
    // next monster.
    if (charDepthsStale) sortCharDepths();
    bossKilled = true;
    for (auto& soldier : soldiers) {
        // Loitering soldiers and those running in are blown up. The others are only halted, and
        // resumeAllCharAI sets them going again.
        if (soldier->state == CharAI::kLoitering || soldier->state == CharAI::kRunningIn) soldier->explosionCharAI();
        else if (soldier->state != CharAI::kFree) soldier->stopanimation(true);
    }
    for (auto& troop : standingTroops)
        if (troop->state != CharAI::kFree) troop->stopanimation(true);
    SaveRecord& g = game();
    // The bands stop at ten, while the monster's level keeps rising with each kill.
    if (g.openedCategories <= 9) g.openedCategories += 1;
    g.bossLevel += 1;
    tg::log::info("addBossLv = %d", g.bossLevel);
    // Both values are saved at the kill itself, before the next monster is placed.
    DataManager::saveData(SaveKey::DATA_SAVE_USER_ENABLED_LATER, g.openedCategories);
    DataManager::saveData(SaveKey::DATA_SAVE_USER_AddBossLv, g.bossLevel);
}

void LayerManager::resumeAllCharAI() {
    const int opened = game().openedCategories;
    for (auto& soldier : soldiers) {
        if (soldier->state == CharAI::kFree) continue;
        soldier->stopanimation(false);
        // The kill may have opened another band, so a marching soldier needs its move set up again
        // for the new count.
        if (soldier->state == CharAI::kMarching) soldier->ResumeMoveAction(opened);
    }
    for (auto& troop : standingTroops)
        if (troop->state != CharAI::kFree) troop->stopanimation(false);
}

void LayerManager::EnableCatByLv() {
    const int opened = game().openedCategories;
    if (opened > 10) return;
    for (auto& base : forwardBases) base->setVisableByEnableLevel(opened);
    topWall->setVisableByEnableLevel(opened);
}

// --- bases ---------------------------------------------------------------------------

int LayerManager::GetTotalForwardAdded() const {
    int total = 0;
    for (auto& base : forwardBases) total += base->GetEnableForward();
    return total;
}

int LayerManager::GetCategory(int n) const {
    std::array<int, kForwardCategories> visible{};
    // Index 0 holds category 1, the same shift as in forwardBases.
    for (size_t c = 0; c < visible.size(); ++c) visible[c] = forwardBases[c]->GetEnableForward();
    return field::GetCategory(n, visible);
}

tg::Vec2 LayerManager::GetLayerPoint(int category) const {
    // A category outside the range gives the origin.
    if (ForwardBaseLayer* base = getForwardBase(category)) return base->GetCharCreatePoint();
    return {0, 0};
}

void LayerManager::updateLayerInfo() {
    for (auto& base : forwardBases) base->isBuild();
    for (auto& base : forwardBases) base->BuildForward();
    topWall->BuildForward();
}

void LayerManager::changeCannonByLevel(int type) { motherBase->ChangeCannon(type); }

float LayerManager::GetCannonSizeW() const { return motherBase ? motherBase->GetCannonSizeW() : 0.0f; }

float LayerManager::GetCannonSizeH() const { return motherBase ? motherBase->GetCannonSizeH() : 0.0f; }

void LayerManager::setTouchEnable(bool on) {
    motherBase->setTouchEnable(on);
    for (auto& base : forwardBases) base->setTouchEnable(on);
    topWall->setTouchEnable(on);
}

void LayerManager::disableCategoryByLayer(bool withSound, float dt, int askedCategory) {
    const SaveRecord& g = game();
    // Also close a dialog already open on the band just hit: left open, it would sell the
    // repair while still showing the offer it was opened with. The band just hit is the one
    // whose stored flag is set but whose look is not yet damaged (it is shown below), so a
    // repair window open on a band hit earlier stays when another band is hit.
    for (int c = 0; c <= 10; ++c) {
        const ForwardBaseLayer* base = getForwardBase(c);
        const bool justHit = base && !base->isDisableCategory();
        const bool asked =
            c == askedCategory || (dialog->isOpen() && c == dialog->getCategory() && justHit);
        // All three must hold: a hit since the last call, a stored damage flag for this band, and
        // a dialog asked for or already open on it. Category 0 has no forward base, so it can only
        // match through the asked category.
        if (boss->categoryHit && g.categoryDisabled[size_t(c)] && asked) {
            dialog->hide();
            break;
        }
    }
    // Cleared after the search, so one hit closes a dialog at most once.
    boss->categoryHit = false;
    // This has to follow the search: once the bands take on their damaged look, the one just hit
    // could no longer be told from those hit earlier.
    for (auto& base : forwardBases) base->disableCategory(withSound, dt);
}

// --- touches -------------------------------------------------------------------------

bool LayerManager::onTouchBegan(tg::Touch* touch, tg::Event* event, float scrollY) {
    // A tap that the special unit accepts deals its damage at once, and the same touch is still
    // offered to the monster below.
    if (boss->onTouchBossForSpecialUnit(touch, scrollY) && spUnitManager->ClickBoss())
        boss->getAttackByUnit(spUnitManager->getSpUnitAttackScore());
    // The bands see the start of a touch only when the monster did not take it.
    if (!boss->onTouchBegan(touch, event, scrollY))
        for (auto& base : forwardBases) base->onTouchBegan(touch, event, scrollY);
    return true;
}

void LayerManager::onTouchMoved(tg::Touch* touch, tg::Event* event, float scrollY) {
    // Who took the start of the touch is not recorded, so the later events go to the monster and
    // to all forward bands.
    boss->onTouchMoved(touch, event, scrollY);
    for (auto& base : forwardBases) base->onTouchMoved(touch, event, scrollY);
}

void LayerManager::onTouchEnded(tg::Touch* touch, tg::Event* event, float scrollY) {
    boss->onTouchEnded(touch, event, scrollY);
    for (auto& base : forwardBases) base->onTouchEnded(touch, event, scrollY);
}

void LayerManager::onTouchCancelled(tg::Touch* touch, tg::Event* event, float scrollY) {
    boss->onTouchCancelled(touch, event, scrollY);
    for (auto& base : forwardBases) base->onTouchCancelled(touch, event, scrollY);
}

// --- special unit, removal -------------------------------------------------------------

void LayerManager::addSpUnit(int kind, float value) {
    const tg::Size size = boss->getBossSpSize();
    spUnitManager->createSpUnit(kind, boss->getPosition(), {size.width, size.height}, value);
}

void LayerManager::removeChar(tg::Sprite* sprite) {
    if (sprite) sprite->removeFromParentAndCleanup(true);
}

void LayerManager::removeSpriteCallBack(tg::Node* sprite) {
    // The parent is checked first, so a sprite that is no longer on the layer is left alone.
    if (sprite && battleLayer && sprite->getParent() == battleLayer.get()) battleLayer->removeChild(sprite, true);
}

// --- points particles ------------------------------------------------------------------

float LayerManager::scrollOffsetY() const { return scrollView ? scrollView->getContentOffset().y : 0.0f; }

// Like scrollOffsetY, this gives 0 until AddScrollViewForPos has been called.
float LayerManager::scrollMinOffsetY() const { return scrollView ? scrollView->minContainerOffset().y : 0.0f; }

void LayerManager::createPTSeffect(bool normalHit, bool fromCannon) {
    if (!battleLayer) return;
    if (!fromCannon) {
        const tg::Vec2 at = boss->GetEnemyPoint();
        // The origin stands for "no fireball shot down", which ends the call that update makes
        // every frame.
        if (at.x == 0 && at.y == 0) return;
        for (int i = 0; i < 6; ++i) emitParticle(at, int(150 + draw() % 30), kShotDown, i);
        return;
    }
    const tg::Vec2 at = boss->getPosition();
    const float half = boss->getBossSpSize().height / 2;
    const int count = normalHit ? 20 : 40;
    for (int i = 0; i < count; ++i) {
        // The burst reaches 20 to 139 units beyond half the monster's height, so a monster 400
        // high gives a radius of 220 to 339.
        const int radius = int(half + 20 + float(draw() % 120));
        emitParticle(at, radius, normalHit ? kCannonHit : kKillingBlow, i);
    }
}

void LayerManager::emitParticle(tg::Vec2 from, int radius, int kind, int index) {
    auto particle = tg::Sprite::create("effects/pts_effect.png");
    if (!particle) return;
    particle->setAnchorPoint({0.5f, 0.5f});
    // Invisible until the fade-in step, so a delayed particle does not sit on the monster while it
    // waits.
    particle->setOpacity(0);
    particle->setPosition(from);
    particle->setScale(float(20 + draw() % 30) / 100.0f);
    particle->setTag(kParticleTag);
    battleLayer->addChild(particle, Util::LAYER_UI + kParticleDepthLift);

    const long angle = draw() % 90;  // radians, as drawn
    int dx = int(float(radius) * std::sin(float(angle)));
    if (draw() % 2 == 0) dx = -dx;
    // The height difference is made positive and then subtracted, so the burst does not go above
    // its start. Radius 200 and angle 1 give 168 units to one side and 108 down.
    const int dy = std::abs(int(float(radius) * std::cos(float(angle))));
    const tg::Vec2 burst{from.x - float(dx), from.y - float(dy)};

    const float halfHeight = particle->getContentSize().height * particle->getScaleY() / 2;
    const int opened = game().openedCategories;
    tg::Node* p = particle.get();
    std::vector<tg::RefPtr<tg::FiniteTimeAction>> steps;
    if (kind == kCannonHit) steps.push_back(tg::DelayTime::create(0.5f));
    // With 3 bands opened the eleventh particle waits 0.1 + 1.4 + 0.1 = 1.6 seconds. The index
    // term lets them leave one after another, a hundredth of a second apart.
    if (kind == kKillingBlow) steps.push_back(tg::DelayTime::create(float(opened - 1) * 0.05f + 1.4f + float(index) * 0.01f));
    steps.push_back(tg::FadeIn::create(0.1f));
    steps.push_back(tg::EaseExponentialOut::create(tg::MoveTo::create(0.5f, burst)));
    if (kind == kKillingBlow) {
        steps.push_back(tg::CallFunc::create([this, p] { ptsEffectCollitionCallback(p); }));
    } else {
        // This equals the content height GameNode gives the scroll view: 1905 for 3 bands opened.
        const float top = float(250 * opened + 1155);
        // The top of the screen in field coordinates: a screen 960 high at offset -500 ends at
        // 1460. The particle gathers there first, then covers the rest at one screen height per
        // second, here 445 / 960 or about 0.46 s before adding half its own height.
        const float edge = float(int(Util::POINT_SCREEN.y - scrollOffsetY() + halfHeight));
        const float seconds = (top - edge) / Util::POINT_SCREEN.y;
        steps.push_back(tg::EaseExponentialIn::create(tg::MoveTo::create(0.5f, {Util::POINT_CENTER.x, edge})));
        steps.push_back(tg::MoveTo::create(seconds, {Util::POINT_CENTER.x, top + halfHeight}));
        steps.push_back(tg::CallFunc::create([this, p] { removeSpriteCallBack(p); }));
    }
    particle->runAction(tg::Sequence::create(std::move(steps)));
}

void LayerManager::ptsEffectCollitionCallback(tg::Node* particle) {
    const float halfHeight = particle->getContentSize().height * particle->getScaleY() / 2;
    // After a kill the camera goes to the top of the field, so the target is the screen's edge at
    // the minimum offset and not at the present one.
    const float edge = float(int(Util::POINT_SCREEN.y - scrollMinOffsetY() + halfHeight));
    particle->runAction(tg::Sequence::create(
        tg::EaseExponentialIn::create(tg::MoveTo::create(0.5f, {Util::POINT_CENTER.x, edge})),
        tg::CallFunc::create([this, particle] { removeSpriteCallBack(particle); })));
}
