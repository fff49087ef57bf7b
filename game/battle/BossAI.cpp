#include "game/battle/BossAI.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Touch.h"
#include "engine/platform/Store.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/ProgressTimer.h"
#include "game/battle/BattleState.h"
#include "game/battle/BossAISupport.h"
#include "game/battle/BossStats.h"
#include "game/battle/catalogue/BossRules.h"
#include "game/core/DataManager.h"
#include "game/core/Fonts.h"
#include "game/core/GameLanguage.h"
#include "game/core/NumberText.h"
#include "game/core/Saturate.h"
#include "game/core/SaveKeys.h"
#include "game/core/SaveRecord.h"
#include "game/core/Tenths.h"
#include "game/core/Util.h"
#include "game/services/Services.h"
#include "game/ui/Style.h"

using bossai::framesOrWait;
using bossai::game;
using bossai::spriteOrEmpty;

namespace {

constexpr float kEntranceDrop = 1000.0f;
constexpr float kRegenerationPeriod = 5.0f;
constexpr float kKillChanceWait = 30.0f;
constexpr float kAnimationFrame = 0.25f;
constexpr char kNumbersGreen[] = "UI/numbers/num_text_green.png";
constexpr char kNumbersRed[] = "UI/numbers/num_text_red.png";
constexpr char kHpFrame[] = "UI/monster_hp_frame.png";
constexpr char kHpFrameKillChance[] = "UI/monster_hp_frame_2.png";
const tg::Color4B kHpTextColour{style::kHeadingText.r, style::kHeadingText.g, style::kHeadingText.b, 255};
const tg::Color4B kHintColour{255, 216, 216, 255};

void setShown(tg::Node* node, bool on) {
    if (node) node->setVisible(on);
}

float height(const tg::Node* node) { return node ? node->getContentSize().height : 0.0f; }
float width(const tg::Node* node) { return node ? node->getContentSize().width : 0.0f; }

// The walk cycle under a move of `duration`, or the bare move for types without one.
tg::RefPtr<tg::FiniteTimeAction> walkTo(int type, tg::Vec2 target, float duration) {
    auto move = tg::MoveTo::create(duration, target);
    const int frames = boss::typeInfo(type).walkFrames;
    if (frames <= 0) return move;
    std::vector<std::string> files;
    for (int i = 1; i <= frames; ++i) files.push_back(boss::monsterPicture(type, "walk0" + std::to_string(i)));
    return tg::Spawn::create(move, framesOrWait(files, kAnimationFrame, true));
}

tg::RefPtr<tg::FiniteTimeAction> face(tg::Node* node, float scaleX) {
    return tg::CallFunc::create([node, scaleX] { node->setScaleX(scaleX); });
}

}  // namespace

BossAI::BossAI(BattleState& battle) : battle(battle) {}

BossAI::~BossAI() { retireNodes(); }

bool BossAI::init() {
    for (FireSlot& slot : slots) {
        slot.fireLocked = false;
        slot.fireActive = false;
    }
    return true;
}

void BossAI::retireNodes() {
    // Timed callbacks point back at this object; clean-up cancels every one of them.
    tg::Node* roots[] = {bossSprite.get(), shadowSprite.get(), hpFrame.get(), regenSprite.get(), attackNode.get()};
    for (tg::Node* node : roots) {
        if (!node) continue;
        node->cleanup();
        node->removeFromParentAndCleanup(true);
    }
    for (FireSlot& slot : slots) slot = FireSlot{};
}

// --- creation ------------------------------------------------------------------------

tg::Sprite* BossAI::create(int newLevel) {
    retireNodes();
    SaveRecord& g = game();
    homePosition = {Util::POINT_CENTER.x, boss::homeY(g.openedCategories)};

    if (newLevel < 1) tg::log::error("BossAI: monster level %d does not exist, creating level 1", newLevel);
    level = std::max(newLevel, 1);
    const std::string typeKey = SaveKey::indexed(SaveKey::MY_BOSS_TYPE, level);
    const int stored = DataManager::loadData(typeKey, level);
    const bool drawNeeded = level > boss::kTableLevels + 1 && (stored == level || !boss::isValidType(stored));
    bossType = boss::typeForLevel(level, stored, drawNeeded ? long(tg::random::lrand48()) : 0L);
    DataManager::saveData(typeKey, bossType);

    bossSprite = spriteOrEmpty(boss::monsterPicture(bossType, "idle01"));
    const bool isNew = DataManager::loadData(SaveKey::indexed(SaveKey::MY_BOSS_Created_BY_LEVEL, level), true);
    bossSprite->setPosition(isNew ? homePosition + tg::Vec2(0, kEntranceDrop) : homePosition);

    const boss::LevelStats stats = boss::levelStats(level);
    bossScale = stats.scale;
    bossSprite->setScale(bossScale);
    maxHp = stats.maxHpTenths;

    // The stored HP is written under this monster's own level (the manager always creates
    // the monster of bossLevel, so that is the same key).
    const std::string hpKey = SaveKey::indexed(SaveKey::MY_BOSS_HP_BY_LEVEL, level);
    const int64_t storedHp = DataManager::loadInt64(hpKey, maxHp);
    hp = boss::settleHp(storedHp, maxHp);
    if (storedHp < 0 || storedHp > maxHp)
        tg::log::error("BossAI: stored HP %lld of level %d out of range, using %lld", static_cast<long long>(storedHp),
                       level, static_cast<long long>(hp));
    DataManager::saveInt64(hpKey, hp);

    isDead = false;
    idleAnimating = false;
    killedByCannon = false;
    killChanceShown = false;
    return bossSprite.get();
}

tg::Sprite* BossAI::createShadow(int) {
    shadowSprite = spriteOrEmpty(boss::monsterPicture(bossType, "shadow"));
    shadowSprite->setPosition(getPosition());
    shadowSprite->setScale(bossScale);
    return shadowSprite.get();
}

tg::Sprite* BossAI::createShield(int) {
    regenSprite = spriteOrEmpty("effects/regen01.png");
    regenSprite->setPosition(Util::POINT_CENTER.x, homePosition.y + 60);
    regenSprite->setOpacity(0);
    return regenSprite.get();
}

tg::Node* BossAI::SetUpEnemyAttackMenu() {
    attackNode = tg::Node::create();
    return attackNode.get();
}

tg::Vec2 BossAI::hpFramePlaceFor(tg::Vec2 monster) const {
    return {monster.x, monster.y + height(bossSprite.get()) * 0.5f - height(hpFrame.get()) +
                           float(boss::typeInfo(bossType).hpFrameLift)};
}

tg::Sprite* BossAI::createHpBar(int) {
    hpFrame = spriteOrEmpty(kHpFrame);
    hpFrame->setPosition(hpFramePlaceFor(getPosition()));
    const float frameW = width(hpFrame.get());
    const float frameH = height(hpFrame.get());

    auto barPicture = spriteOrEmpty("UI/monster_hp_bar.png");
    hpBar = tg::ProgressTimer::create(barPicture.get());
    hpBar->setType(tg::ProgressTimer::Type::Bar);
    hpBar->setBarChangeRate({1, 0});
    hpBar->setMidpoint({0, 1});
    hpBar->setPosition(frameW * 0.5f, frameH - height(hpBar.get()) - 1);
    hpBar->setPercentage(100);
    hpFrame->addChild(hpBar.get());
    const float barW = width(hpBar.get());

    hpCaptionLabel = tg::Label::createWithTTF("HP:", fonts::display(), 20);
    hpValueLabel = tg::Label::createWithTTF(StrByHP(Tenths(hp).points()), fonts::display(), 20);
    const float captionY = frameH - height(hpCaptionLabel.get()) - 15;
    if (hpValueLabel) {
        hpValueLabel->setTextColor(kHpTextColour);
        hpValueLabel->setAnchorPoint({0, 0.5f});
        hpValueLabel->setPosition(barW * 0.5f - width(hpValueLabel.get()) * 0.5f, captionY);
        hpFrame->addChild(hpValueLabel.get());
    }
    if (hpCaptionLabel) {
        hpCaptionLabel->setTextColor(kHpTextColour);
        hpCaptionLabel->setAnchorPoint({1, 0.5f});
        const float valueX = hpValueLabel ? hpValueLabel->getPositionX() : barW * 0.5f;
        hpCaptionLabel->setPosition(valueX - width(hpValueLabel.get()) * 0.5f, captionY);
        hpFrame->addChild(hpCaptionLabel.get());
    }

    const bool japanese = GameLanguage::isJapanese();
    killTextLabel = tg::Label::createWithTTF(
        japanese ? "FIRE [MEGA CANNON] TO DESTORY THE MONSTER" : "USE MEGA CANNON TO KILL MONSTER", fonts::display(),
        japanese ? 16.0f : 20.0f);
    if (killTextLabel) {
        killTextLabel->setTextColor(kHintColour);
        killTextLabel->setPosition(barW * 0.5f, captionY);
        hpFrame->addChild(killTextLabel.get());
    }

    killChanceSprite = spriteOrEmpty(Util::changeImageByLanguage("UI/kill_change"));
    killChanceSprite->setAnchorPoint({0, 0.5f});
    killChanceSprite->setPosition(0, frameH + height(killChanceSprite.get()) * 0.5f + 5);
    hpFrame->addChild(killChanceSprite.get());

    killChanceShown = true;  // forces the first showKillChance(false) to set the look
    showKillChance(false);
    // A monster back at 0 (stored in its kill chance, or credited there while away) is in
    // its kill chance: only the cannon finishes it, and it regenerates after 30 s.
    if (hp == 0) beginKillChance();
    else scheduleRecovery(kRegenerationPeriod);
    refreshHpDisplay();
    return hpFrame.get();
}

// --- appearance and movement ---------------------------------------------------------

void BossAI::PlayIdleAnimation() {
    if (!bossSprite) return;
    const boss::TypeInfo& info = boss::typeInfo(bossType);
    if (info.idleFrames <= 1) return;
    idleAnimating = true;
    std::vector<std::string> files;
    for (int i = 1; i <= info.idleFrames; ++i) files.push_back(boss::monsterPicture(bossType, "idle0" + std::to_string(i)));
    files.push_back(files.front());
    bossSprite->runAction(tg::RepeatForever::create(framesOrWait(files, kAnimationFrame, true)));
    if (info.shadowFrames <= 1 || !shadowSprite) return;
    std::vector<std::string> shadows;
    for (int i = 1; i <= info.shadowFrames; ++i)
        shadows.push_back(boss::monsterPicture(bossType, "shadow0" + std::to_string(i)));
    shadows.push_back(shadows.front());
    shadowSprite->runAction(tg::RepeatForever::create(framesOrWait(shadows, kAnimationFrame, true)));
}

void BossAI::moveToCreatePoint() {
    if (!bossSprite) return;
    bossSprite->runAction(tg::Sequence::create(tg::DelayTime::create(1), walkTo(bossType, homePosition, 1)));
    if (shadowSprite)
        shadowSprite->runAction(tg::Sequence::create({tg::DelayTime::create(1), tg::MoveTo::create(1, homePosition),
                                                      tg::DelayTime::create(2),
                                                      tg::CallFunc::create([this] { NendForNowBossCallBack(); })}));
    if (hpFrame)
        hpFrame->runAction(
            tg::Sequence::create(tg::DelayTime::create(1), tg::MoveTo::create(1, hpFramePlaceFor(homePosition))));
}

void BossAI::NendForNowBossCallBack() {
    if (level <= 2) return;
    if (level == 3 && !battle.events.rateAsked) {
        battle.events.rateAsked = true;
        return;
    }
    services().showNendInterstitial();
}

void BossAI::MoveAction() {
    if (!bossSprite || killedByCannon || idleAnimating || bossSprite->getNumberOfRunningActions() > 0) return;
    const int64_t r1 = tg::random::lrand48();
    const int64_t r2 = tg::random::lrand48();
    const float a = float(tg::random::lrand48() % 60);
    const float b = float(tg::random::lrand48() % 60);
    const tg::Vec2 start = bossSprite->getPosition();
    const tg::Vec2 target{start.x - a + float(r1 % 3) * a, start.y - b + float(r2 % 3) * b};
    const float outward = target.x > start.x ? -bossScale : bossScale;

    bossSprite->runAction(tg::Sequence::create({face(bossSprite.get(), outward), walkTo(bossType, target, 1),
                                                tg::DelayTime::create(1), face(bossSprite.get(), -outward),
                                                walkTo(bossType, start, 1)}));
    if (shadowSprite) {
        const tg::Vec2 shadowStart = shadowSprite->getPosition();
        shadowSprite->runAction(tg::Sequence::create(
            {face(shadowSprite.get(), outward), tg::MoveTo::create(1, target), tg::DelayTime::create(1),
             face(shadowSprite.get(), -outward), tg::MoveTo::create(1, shadowStart)}));
    }
    if (hpFrame) {
        const tg::Vec2 frameStart = hpFrame->getPosition();
        hpFrame->runAction(tg::Sequence::create({tg::MoveTo::create(1, hpFramePlaceFor(target)),
                                                 tg::DelayTime::create(1), tg::MoveTo::create(1, frameStart)}));
    }
}

// --- hit points ----------------------------------------------------------------------

void BossAI::scheduleRecovery(float delay) {
    if (!hpBar) return;
    hpBar->runAction(tg::Sequence::create(tg::DelayTime::create(delay),
                                          tg::CallFunc::create([this] { recoverHPCallback(); })));
}

void BossAI::showKillChance(bool on) {
    if (!hpFrame || on == killChanceShown) return;
    killChanceShown = on;
    hpFrame->setTexture(on ? kHpFrameKillChance : kHpFrame);
    setShown(killChanceSprite.get(), on);
    setShown(killTextLabel.get(), on);
    setShown(hpCaptionLabel.get(), !on);
    setShown(hpValueLabel.get(), !on);
}

void BossAI::beginKillChance() {
    showKillChance(true);
    if (hpBar) hpBar->stopAllActions();  // the pending regeneration tick
    scheduleRecovery(kKillChanceWait);
}

void BossAI::refreshHpDisplay() {
    if (hpValueLabel) hpValueLabel->setString(StrByHP(Tenths(hp).points()));
    if (hpBar) hpBar->setPercentage(boss::hpBarPercent(hp, maxHp));
}

void BossAI::recoverHPCallback() {
    // The killing blow has landed: the monster is going, it no longer heals.
    if (killedByCannon) return;
    if (bossai::tutorialStatus() < TutorialStatus::CannonIntro) {
        scheduleRecovery(kRegenerationPeriod);
        return;
    }
    const int64_t regeneration = boss::levelStats(level).regeneration;
    hp = boss::regenerate(hp, maxHp, regeneration);
    tg::Store::Batch batch(tg::Store::getInstance());  // the two keys in one synced write
    DataManager::saveInt64(SaveKey::indexed(SaveKey::MY_BOSS_HP_BY_LEVEL, level), hp);
    DataManager::saveInt64(SaveKey::MY_BOSS_HP_RECOVER_TIME, regeneration);
    refreshHpDisplay();

    // The green strip has no '+': its '/' cell is drawn as the gain sign.
    if (hpFrame) {
        const float x = hpFrame->getPositionX();
        floatFigure("/" + StrByHP(regeneration), kNumbersGreen, {x, 60}, {0, 0.5f}, {x, 100});
    }
    scheduleRecovery(kRegenerationPeriod);
    pendingChange = regeneration;

    if (regenSprite) {
        regenSprite->stopAllActions();
        regenSprite->runAction(tg::Sequence::create(
            tg::Spawn::create(tg::FadeIn::create(0.25f),
                              framesOrWait({"effects/regen01.png", "effects/regen02.png"}, kAnimationFrame, false)),
            tg::FadeOut::create(0.1f)));
    }
}

void BossAI::floatFigure(const std::string& text, const char* strip, tg::Vec2 from, tg::Vec2 anchor, tg::Vec2 to) {
    if (!hpFrame) return;
    auto label = tg::LabelAtlas::create(text, strip, 16, 19, ',');
    if (!label) return;
    label->setAnchorPoint(anchor);
    label->setPosition(from);
    hpFrame->addChild(label.get(), Util::LAYER_BG + 1);
    tg::LabelAtlas* raw = label.get();
    label->runAction(tg::Sequence::create({tg::EaseInOut::create(tg::MoveTo::create(0.5f, to), 0.8f),
                                           tg::FadeOut::create(0.5f),
                                           tg::CallFunc::create([this, raw] { removeLabelCallBack(raw); })}));
}

void BossAI::removeLabelCallBack(tg::Node* label) {
    if (label) label->removeFromParentAndCleanup(true);
}

void BossAI::getAttack(int64_t damageTenths) {
    const boss::DamageResult result = boss::applyDamage(hp, damageTenths, killedByCannon);
    if (!result.applied) return;
    hp = result.hpTenths;
    if (result.killChance) {
        beginKillChance();
    } else {
        showKillChance(false);
    }
    refreshHpDisplay();
}

void BossAI::getAttackByUnit(int64_t amount) {
    getAttack(Tenths::fromPoints(amount).tenths());
    const float x = width(hpFrame.get()) * 0.5f;
    floatFigure("-" + StrByHP(amount), kNumbersRed, {x, 0}, {0.5f, 0.5f}, {x, -40});
}

void BossAI::getCoinByUnit(int64_t amount) {
    pendingChange = -amount;
    tg::log::info("BossAI: special unit pays %lld points", static_cast<long long>(amount));
    game().addCoin(Tenths::fromPoints(amount).tenths());
}

void BossAI::setBossHp(int64_t v) {
    const int64_t before = hp;
    hp = boss::settleHp(v, maxHp);
    if (hp == 0 && before != 0 && !killedByCannon) beginKillChance();
    refreshHpDisplay();
}

int64_t BossAI::HpChangeByRecoveryOrCannon() { return std::exchange(pendingChange, 0); }

// --- queries and taps ----------------------------------------------------------------

tg::Vec2 BossAI::getPosition() const { return bossSprite ? bossSprite->getPosition() : tg::Vec2{}; }

tg::Size BossAI::getBossSpSize() const {
    if (!bossSprite) return {};
    const tg::Size size = bossSprite->getContentSize();
    return {size.width * bossScale, size.height * bossScale};
}

int BossAI::AttackArea() const { return boss::typeInfo(bossType).attackArea; }
float BossAI::AttackScaleY() const { return boss::typeInfo(bossType).attackScaleY; }
int BossAI::AddLayerY() const { return boss::typeInfo(bossType).addLayerY; }

bool BossAI::onTouchBossForSpecialUnit(tg::Touch* touch, float scrollY) const {
    if (!touch || !bossSprite) return false;
    const tg::Vec2 at = touch->getLocation();
    const tg::Vec2 monster = bossSprite->getPosition();
    const int x0 = int(monster.x);
    const int halfW = int(Util::POINT_SCREEN.x * 0.5f);
    const int y0 = int(monster.y + scrollY);
    const int halfH = int(height(bossSprite.get()) * 0.5f + 100);
    return float(x0 - halfW) < at.x && at.x < float(x0 + halfW) && float(y0 - halfH) < at.y &&
           at.y < float(y0 + halfH);
}

void BossAI::onTouchMoved(tg::Touch*, tg::Event*, float) {}
void BossAI::onTouchEnded(tg::Touch*, tg::Event*, float) {}
void BossAI::onTouchCancelled(tg::Touch*, tg::Event*, float) {}

void BossAI::update(float) {}

// --- rating and sharing --------------------------------------------------------------

namespace {
void payAndStoreScores(const boss::Reward& reward) {
    SaveRecord& g = game();
    g.addCoin(reward.scoreTenths);
    tg::Store::Batch batch(tg::Store::getInstance());  // the points and their total together
    DataManager::saveInt64(SaveKey::DATA_SAVE_SCORE, g.score);
    DataManager::saveInt64(SaveKey::DATA_SAVE_TOTAL_SCORE, g.totalScore);
}
}  // namespace

void BossAI::PressRateNow() {
    const boss::Reward reward = boss::rateReward();
    pendingChange = reward.pendingChange;
    payAndStoreScores(reward);
}

void BossAI::PressShareAddRecoveryPoint() {
    const SaveRecord& g = game();
    const boss::Reward reward = boss::shareReward(g.battlePower, g.morale);
    pendingChange = reward.pendingChange;
    payAndStoreScores(reward);
}

std::string BossAI::StrByHP(int64_t value) { return GetStringByScore(value); }

bool BossAI::isFireActive(int slot) const { return validSlot(slot) && slots[size_t(slot)].fireActive; }
bool BossAI::isFireLocked(int slot) const { return validSlot(slot) && slots[size_t(slot)].fireLocked; }
tg::Sprite* BossAI::getFireSprite(int slot) const {
    return validSlot(slot) ? slots[size_t(slot)].fireSprite.get() : nullptr;
}
tg::Vec2 BossAI::getFireTarget(int slot) const { return validSlot(slot) ? slots[size_t(slot)].fireTarget : tg::Vec2{}; }
