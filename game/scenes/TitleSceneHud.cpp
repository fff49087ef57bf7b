// The battle screen's head-up display.
//
//   layout ................... where the display's pieces stand (one place)
//   build .................... warning glows, top bar, points glow, morale, labels, mini HP
//   labels ................... points, attack power, the under-powered sign
//   morale ................... the tick, its display and the label colour
//   warnings ................. the four edge glows and the emergency focus button
//   hit-point feedback ....... floating numbers, the mini frame and bar
#include <algorithm>
#include <string>

#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BossAI.h"
#include "game/battle/GameNode.h"
#include "game/battle/LayerManager.h"
#include "game/core/AppDelegate.h"
#include "game/core/DataManager.h"
#include "game/core/Fonts.h"
#include "game/core/GameLanguage.h"
#include "game/core/NumberText.h"
#include "game/core/SaveKeys.h"
#include "game/core/SaveRecord.h"
#include "game/core/Tenths.h"
#include "game/core/Util.h"
#include "game/scenes/BattleSceneRules.h"
#include "game/scenes/TitleScene.h"
#include "game/services/CommonFunction.h"
#include "game/ui/NodeBuilders.h"
#include "game/ui/Style.h"

namespace {

// --- layout: offsets from the visible area's top (T) or left edge --------------------
constexpr float kScoreBelowTop = 36;        // in the top bar's slot
constexpr float kAttackRowBelowTop = 84;    // on the top bar's lower tab
constexpr float kSignLeftOfCentre = 240;
constexpr float kCaptionRightOfSign = 80;
constexpr float kCaptionRightOfSignJa = 85;
constexpr float kPtsGap = 10;
constexpr float kLeftMargin = 8;  // and the right margin of the mini frame
constexpr float kMoraleTopBelowTop = 106;
constexpr tg::Vec2 kMoraleBarInFrame{87, -44};      // from the frame's top-left corner
constexpr tg::Vec2 kMultiplierInFrame{-40, -18};    // from the frame's top-right corner
constexpr float kMoraleFrameHeight = 64;  // UI/morale_frame.png
constexpr float kMoraleFrameWidth = 210;
// The mini frame stands in the morale frame's row, at the right edge: under the morale frame,
// the row would be as tall as both and cover the third band's labels on a phone's bottom view;
// beside it, it would cover the bands' counts scrolling under the top bar.
constexpr tg::Vec2 kMiniBarInFrame{192, -15};       // from the mini frame's top-left corner
constexpr float kMiniNumberInsideBar = 4;           // the floating change ends at the bar's right end
constexpr float kWarningOpacity = 175;
constexpr float kPointsRise = 100;     // the gained amount's rise
constexpr float kPointsRiseEnd = 22;   // its centre's last place below the top bar

constexpr tg::Color3B kScoreColour{253, 209, 78};
constexpr tg::Color3B kAttackColour = style::kHeadingText;

// --- pictures ------------------------------------------------------------------------
constexpr char kTopBar[] = "UI/menu_top.png";
constexpr char kWarningGlow[] = "effects/warning_screen_glow.png";
constexpr char kPointsGlow[] = "effects/pts_get_screen_glow.png";
constexpr char kMoraleBar[] = "UI/morale_bar.png";
constexpr char kMiniFrame[] = "UI/monster_hp_frame_mini.png";
constexpr char kMiniBar[] = "UI/monster_hp_bar_mini.png";
constexpr char kYellowDigits[] = "UI/numbers/num_text_yellow.png";
constexpr char kGreenDigits[] = "UI/numbers/num_text_green.png";
constexpr char kRedDigits[] = "UI/numbers/num_text_red.png";
constexpr char kPtsPicture[] = "UI/numbers/num_text_pts_yellow.png";

// Lets MoraleAddSpeedCallback find and stop a pending tick without touching the layer's other
// actions.
constexpr int kMoraleTickTag = 0x7502;
constexpr int kWarningBlinkTag = 0x7503;

// Returns null when the picture can't be loaded, and callers test for that. The result is a raw
// pointer, so it relies on the parent keeping the child alive.
tg::Sprite* addSprite(tg::Node* parent, const std::string& file, tg::Vec2 at, int z) {
    auto sprite = tg::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite.get();
}

// A horizontal bar filling from the left.
tg::ProgressTimer* addBar(tg::Node* parent, const char* file, tg::Vec2 at, int z) {
    auto picture = tg::Sprite::create(file);
    if (!picture) return nullptr;
    auto bar = tg::ProgressTimer::create(picture);
    if (!bar) return nullptr;
    bar->setType(tg::ProgressTimer::Type::Bar);
    // Midpoint x = 0 pins the left edge, and a change rate of 1 across and 0 up lets the
    // percentage cut the width while the height stays whole.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPosition(at);
    parent->addChild(bar, z);
    return bar.get();
}

// One edge glow, turned to its edge; hidden until a warning.
tg::Sprite* addWarningGlow(tg::Node* parent, float rotation) {
    // Placed at the origin for now: the final position depends on the picture's size, so the build
    // methods set it afterwards.
    tg::Sprite* glow = addSprite(parent, kWarningGlow, {}, Util::LAYER_BG + 3);
    if (!glow) return nullptr;
    glow->setRotation(rotation);
    glow->setOpacity(uint8_t(kWarningOpacity));
    glow->setVisible(false);
    return glow;
}

}  // namespace

float TitleScene::cameraOffset() const { return gameNode->GetOffsetY(); }

// --- build ---------------------------------------------------------------------------

void TitleScene::buildWarningGlows() {
    const tg::Vec2 c = Util::POINT_CENTER;
    const float right = Util::POINT_SCREEN.x;
    auto glow = [this](size_t slot, float rotation) { warningGlows[slot] = addWarningGlow(this, rotation); };
    glow(0, 0);
    glow(1, 180);
    // Positions are centres, so half the width puts the picture's outer edge on the screen's edge:
    // a glow 120 wide stands at x = 60.
    if (tg::Sprite* left = warningGlows[0]) left->setPosition(left->getContentSize().width / 2, c.y);
    if (tg::Sprite* r = warningGlows[1]) r->setPosition(right - r->getContentSize().width / 2, c.y);
}

// The bar is a menu item rather than a plain sprite, so taps on it go to nullbtnCallback.
void TitleScene::buildTopBar() {
    auto item = imageButton(kTopBar, kTopBar, [this](tg::Ref* sender) { nullbtnCallback(sender); });
    item->setPosition(Util::POINT_CENTER.x, visibleTop() - kTopBarHeight / 2);
    topBarItem = item.get();
    auto menu = tg::Menu::create(item);
    // With the menu at the origin, the item's position above reads as a position in the layer.
    menu->setPosition(0, 0);
    addChild(menu, Util::LAYER_BG + 1);
}

void TitleScene::buildPointsGlow() {
    const tg::Vec2 c = Util::POINT_CENTER;
    const float top = visibleTop();
    pointsGlow = addSprite(this, kPointsGlow, {c.x, top - kTopBarHeight}, Util::LAYER_BG + 2);
    if (pointsGlow) {
        // The height is known only once the sprite exists; this second placement makes the glow's
        // top edge meet the top bar's lower edge.
        pointsGlow->setPositionY(top - kTopBarHeight - pointsGlow->getContentSize().height / 2);
        // Transparent rather than invisible, because floatPoints shows it by fading its opacity in
        // and out.
        pointsGlow->setOpacity(0);
    }
    auto glow = [this](size_t slot, float rotation) { warningGlows[slot] = addWarningGlow(this, rotation); };
    glow(2, 90);
    glow(3, 270);
    // Turned a quarter, the glow's width becomes its height.
    if (tg::Sprite* under = warningGlows[2]) under->setPosition(c.x, top - kTopBarHeight - under->getContentSize().width / 2);
    if (tg::Sprite* bottom = warningGlows[3]) bottom->setPosition(c.x, bottom->getContentSize().width / 2);
}

void TitleScene::buildMorale() {
    SaveRecord& g = game();
    const float frameTop = visibleTop() - kMoraleTopBelowTop;
    moraleFrame = addSprite(this, Util::changeImageByLanguage("UI/morale_frame"), {}, Util::LAYER_BG + 4);
    tg::Vec2 frameCorner{kLeftMargin, frameTop};  // top-left
    float frameWidth = 210;
    if (moraleFrame) {
        moraleFrame->setAnchorPoint({0, 1});
        moraleFrame->setPosition(frameCorner);
        frameWidth = moraleFrame->getContentSize().width;
    }
    g.morale = DataManager::loadData(SaveKey::MY_MORALE_SPEED, battle_scene::kMoraleDefault);
    moraleBar = addBar(this, kMoraleBar, frameCorner + kMoraleBarInFrame, Util::LAYER_BG + 5);
    moraleMultiplier = addSprite(this, battle_scene::moraleMultiplierPicture(g.morale),
                                 {frameCorner.x + frameWidth + kMultiplierInFrame.x, frameTop + kMultiplierInFrame.y},
                                 Util::LAYER_BG + 6);
    refreshMoraleDisplay();
    // The host's icon ads stand beside and below the bar, hidden until the frame shows them.
    if (moraleBar) {
        const tg::Rect box = moraleBar->getBoundingBox();
        CommonFunction* host = CommonFunction::getInstance();
        host->setWebViewIconAdsPos(box.maxX() + 30, box.minY() - 100);
        host->hideWebViewIconAds();
    }
}

void TitleScene::buildLabels() {
    const bool japanese = GameLanguage::isJapanese();
    const float big = japanese ? 34 : 38;
    const float small = japanese ? 18 : 20;
    const tg::Vec2 c = Util::POINT_CENTER;
    const float top = visibleTop();
    const float scoreY = top - kScoreBelowTop;
    // One row for both languages: the Japanese font centres its glyphs as the English one
    // does, and 10 lower would leave the top bar's tab.
    const float rowY = top - kAttackRowBelowTop;

    scoreLabel = addLabel(this, "0", fonts::display(), big, kScoreColour, {0.5f, 0.5f}, {c.x, scoreY});
    if (scoreLabel) scoreLabel->setLocalZOrder(Util::LAYER_BG + 3);
    ptsLabel = addLabel(this, "PTS", fonts::display(), small, kScoreColour, {0, 0.5f}, {c.x, scoreY});
    if (ptsLabel) ptsLabel->setLocalZOrder(Util::LAYER_BG + 3);

    underPoweredSign =
        addSprite(this, Util::changeImageByLanguage("UI/under_powered"), {c.x - kSignLeftOfCentre, rowY}, Util::LAYER_BG + 2);
    const float captionX = c.x - kSignLeftOfCentre + (japanese ? kCaptionRightOfSignJa : kCaptionRightOfSign);
    attackCaption = addLabel(this, "ATTACK POWER:", fonts::display(), small, kAttackColour,
                             {0, 0.5f}, {captionX, rowY});
    if (attackCaption) attackCaption->setLocalZOrder(Util::LAYER_BG + 3);
    const float valueX = attackCaption ? attackCaption->getBoundingBox().maxX() + 6 : captionX;
    attackValueLabel = addLabel(this, "0", fonts::display(), small, kAttackColour, {0, 0.5f}, {valueX, rowY});
    if (attackValueLabel) attackValueLabel->setLocalZOrder(Util::LAYER_BG + 3);
    refreshLabels();
}

float TitleScene::statusRowBottom() const {
    const float moraleBottom = moraleFrame ? moraleFrame->getBoundingBox().minY()
                                           : visibleTop() - kMoraleTopBelowTop - kMoraleFrameHeight;
    return miniHpFrame ? std::min(moraleBottom, miniHpFrame->getBoundingBox().minY()) : moraleBottom;
}

void TitleScene::buildMiniHp() {
    const tg::Rect morale = moraleFrame ? moraleFrame->getBoundingBox()
                                        : tg::Rect{kLeftMargin, visibleTop() - kMoraleTopBelowTop - kMoraleFrameHeight,
                                                   kMoraleFrameWidth, kMoraleFrameHeight};
    miniHpFrame = addSprite(this, kMiniFrame, {}, Util::LAYER_BG + 1);
    const float width = miniHpFrame ? miniHpFrame->getContentSize().width : 0;
    const tg::Vec2 corner{Util::POINT_SCREEN.x - kLeftMargin - width, morale.maxY()};
    if (miniHpFrame) {
        miniHpFrame->setAnchorPoint({0, 1});
        miniHpFrame->setPosition(corner);
    }
    miniHpBar = addBar(this, kMiniBar, corner + kMiniBarInFrame, Util::LAYER_BG + 2);
    if (miniHpBar) miniHpBar->setPercentage(100);
}

// --- labels --------------------------------------------------------------------------

void TitleScene::refreshLabels() {
    const SaveRecord& g = game();
    const ShownNumbers now{Tenths(g.score).points(), battle_scene::attackValue(g.battlePower, g.morale)};
    if (labelsShow != now) {
        labelsShow = now;
        setText(attackValueLabel, GetStringByScore(now.attack));
        setText(scoreLabel, GetStringByScore(now.score));
        ptsOwed = true;
    }
    // Placing it measures the score's text: a step nobody sees leaves that to the next one seen.
    if (!shownLater()) placePtsLabel();
}

void TitleScene::placePtsLabel() const {
    if (!ptsOwed) return;
    ptsOwed = false;
    if (scoreLabel && ptsLabel) ptsLabel->setPositionX(scoreLabel->getBoundingBox().maxX() + kPtsGap);
}

void TitleScene::refreshUnderPowered() {
    if (!underPoweredSign) return;
    const SaveRecord& g = game();
    const int64_t attack = battle_scene::attackValue(g.battlePower, g.morale);
    underPoweredSign->setVisible(battle_scene::isUnderPowered(attack, g.openedCategories, neededPower));
}

// --- morale --------------------------------------------------------------------------

tg::Color3B TitleScene::myLabelColor(int morale) { return battle_scene::myLabelColor(morale); }

void TitleScene::MoraleAddSpeedCallback() {
    SaveRecord& g = game();
    const bool finished = isTutorialFinished(tutorialStatus());
    const battle_scene::MoraleTick tick = battle_scene::moraleTick(g.morale, finished);
    g.morale = tick.morale;
    if (tick.changed) DataManager::saveData(SaveKey::MY_MORALE_SPEED, g.morale);
    refreshMoraleDisplay();
    if (attackValueLabel) attackValueLabel->setColor(myLabelColor(g.morale));
    stopActionByTag(kMoraleTickTag);
    tg::Action* next = runAction(tg::Sequence::create(tg::DelayTime::create(tick.nextDelay),
                                                      tg::CallFunc::create([this] { MoraleAddSpeedCallback(); })));
    if (next) next->setTag(kMoraleTickTag);
}

void TitleScene::refreshMoraleDisplay() {
    const int morale = game().morale;
    if (moraleBar) moraleBar->setPercentage(battle_scene::moraleBarPercent(morale));
    if (moraleMultiplier) moraleMultiplier->setTexture(battle_scene::moraleMultiplierPicture(morale));
}

// --- warnings ------------------------------------------------------------------------

void TitleScene::setWarningEnable(bool enable) {
    // The first glow speaks for all four; the focus button answers if that picture is missing.
    // Returning on an unchanged state matters, because restarting the blink on repeated calls
    // would hold it near its start.
    const bool shown = warningGlows[0] ? warningGlows[0]->isVisible() : (focusButton && focusButton->isVisible());
    if (shown == enable) return;
    for (tg::Sprite* glow : warningGlows) {
        if (!glow) continue;
        glow->setVisible(enable);
        // A blink may be stopped halfway through a fade, so the opacity is put back to 175 before
        // the next use.
        glow->stopAllActions();
        glow->setOpacity(uint8_t(kWarningOpacity));
        if (enable) {
            // A two-second cycle: 175 down to 0 in one second, then back up in the next.
            tg::Action* blink = glow->runAction(tg::RepeatForever::create(tg::Sequence::create(
                tg::FadeTo::create(1.0f, 0), tg::FadeTo::create(1.0f, uint8_t(kWarningOpacity)))));
            if (blink) blink->setTag(kWarningBlinkTag);
        }
    }
    if (focusButton) focusButton->setVisible(enable);
}

// --- hit-point feedback --------------------------------------------------------------

void TitleScene::BossHpProress() {
    const SaveRecord& g = game();
    BossAI* boss = gameNode->getLayerManager()->getBoss();
    const int64_t change = boss->HpChangeByRecoveryOrCannon();
    if (change < 0) floatPoints(-change);
    const float viewHeight = visibleTop() - kTopBarHeight + 5;
    const float opened = float(g.openedCategories) * GameNode::kBandHeight;
    const float offset = cameraOffset();
    if (change != 0 && offset > -((opened + 905) - viewHeight)) floatMiniNumber(change);

    const int64_t hp = boss->NowBossHp();
    const int64_t maxHp = boss->NowBossMaxHp();
    if (miniHpBar) miniHpBar->setPercentage(maxHp > 0 ? float(double(hp) / double(maxHp) * 100) : 0);
    const bool killChance = hp <= 0;
    if (killChance != miniFrameKillChance) {
        miniFrameKillChance = killChance;
        if (miniHpFrame)
            miniHpFrame->setTexture(killChance ? Util::changeImageByLanguage("UI/monster_kill_chance_frame_mini") : kMiniFrame);
        placeFocusButton(killChance ? 40 : 30);
    }
    const bool monsterOffScreen = offset > -((opened + 1155) - viewHeight - 150);
    if (miniHpFrame) miniHpFrame->setVisible(monsterOffScreen);
    if (miniHpBar) miniHpBar->setVisible(monsterOffScreen);
}

// Points gained (a cannon hit, a fireball shot down, a reward): the glow flashes and the
// amount rises from the score.
void TitleScene::floatPoints(int64_t gained) {
    if (pointsGlow) {
        pointsGlow->stopAllActions();
        pointsGlow->setOpacity(0);
        pointsGlow->runAction(tg::Sequence::create(tg::FadeIn::create(0.2f), tg::FadeOut::create(0.2f)));
    }
    if (!scoreLabel) return;
    auto number = tg::LabelAtlas::create(GetStringByScore(gained), kYellowDigits, 26, 30, ',');
    if (!number) return;
    number->setAnchorPoint({0.5f, 0.5f});
    // Risen from the score, the amount would leave the screen over the top bar: it rises under
    // the bar instead, towards the score, and ends just below the bar.
    number->setPosition(scoreLabel->getPositionX(), visibleTop() - kTopBarHeight - kPointsRiseEnd - kPointsRise);
    number->setOpacity(0);
    addChild(number, Util::LAYER_UI + 10);
    tg::Node* rawNumber = number.get();
    number->runAction(tg::Sequence::create(
        {tg::Spawn::create(tg::FadeIn::create(0.2f), tg::EaseInOut::create(tg::MoveBy::create(1.0f, {0, kPointsRise}), 1.2f)),
         tg::FadeOut::create(0.3f), tg::CallFunc::create([this, rawNumber] { removeLabelCallBack(rawNumber); })}));
    const tg::Rect box = number->getBoundingBox();
    auto pts = tg::Sprite::create(kPtsPicture);
    if (!pts) return;
    pts->setAnchorPoint({0, 0.5f});
    pts->setPosition(box.maxX() + 5, number->getPositionY() - 3);
    addChild(pts, Util::LAYER_UI + 10);
    tg::Node* rawPts = pts.get();
    pts->runAction(tg::Sequence::create({tg::MoveBy::create(1.0f, {0, 103}), tg::FadeOut::create(0.5f),
                                         tg::CallFunc::create([this, rawPts] { removeSpriteCallBack(rawPts); })}));
}

// The monster is off screen: its regeneration (green) or the damage of a hit (red) rises
// beside the mini bar.
void TitleScene::floatMiniNumber(int64_t change) {
    if (!miniHpBar) return;
    BossAI* boss = gameNode->getLayerManager()->getBoss();
    const bool regeneration = change > 0;
    if (!regeneration && boss->NowBossHp() <= 0) return;
    const std::string text = regeneration ? "/" + GetStringByScore(change) : "-" + GetStringByScore(-change);
    auto number = tg::LabelAtlas::create(text, regeneration ? kGreenDigits : kRedDigits, 16, 19, ',');
    if (!number) return;
    // Over the bar's right end, rising out of the frame: the frame ends at the screen's right
    // edge, so beside it there is no room for a long number.
    number->setAnchorPoint({1, 0.5f});
    number->setPosition(miniHpBar->getBoundingBox().maxX() - kMiniNumberInsideBar, miniHpBar->getPositionY());
    addChild(number, Util::LAYER_UI + 10);
    tg::Node* raw = number.get();
    auto rise = tg::EaseInOut::create(tg::MoveBy::create(0.5f, {0, 40}), 0.8f);
    auto end = tg::Sequence::create(tg::FadeOut::create(0.5f), tg::CallFunc::create([this, raw] { removeLabelCallBack(raw); }));
    if (regeneration) {
        number->runAction(tg::Sequence::create(rise, end));
    } else {
        number->setOpacity(0);
        number->runAction(tg::Sequence::create(
            {tg::DelayTime::create(0.2f), tg::Spawn::create(tg::FadeIn::create(0.1f), rise), end}));
    }
}

// Last step of a floating number's sequence. Without it every gain would leave a faded-out node on
// the layer.
void TitleScene::removeLabelCallBack(tg::Node* label) {
    if (label) label->removeFromParentAndCleanup(true);
}

void TitleScene::removeSpriteCallBack(tg::Node* sprite) {
    if (sprite) sprite->removeFromParentAndCleanup(true);
}
