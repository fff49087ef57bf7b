// The battle screen's controls.
//
//   layout ................... where the buttons stand (one place)
//   button menu .............. build, focus button place, camera buttons each frame
//   callbacks ................ focus, bottom, top, screenshot, record, sound, more games
//   back key
//   helpers .................. neededPower, fgRangeRand
//   special unit ............. the group, its button and its one-second timer
#include <string>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BossAI.h"
#include "game/battle/GameNode.h"
#include "game/battle/LayerManager.h"
#include "game/battle/SpecialUnitManager.h"
#include "game/battle/SpecialUnitOpening.h"
#include "game/core/AppDelegate.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/DeviceAndTutorial.h"
#include "game/core/Fonts.h"
#include "game/core/GameLanguage.h"
#include "game/core/GameSettings.h"
#include "game/core/SaveKeys.h"
#include "game/core/SaveRecord.h"
#include "game/core/Util.h"
#include "game/scenes/BattleSceneRules.h"
#include "game/scenes/TitleScene.h"
#include "game/services/CommonFunction.h"
#include "game/ui/NodeBuilders.h"

namespace {

// --- layout --------------------------------------------------------------------------
constexpr float kFocusGap = 30;           // below the top bar (40 at the kill chance)
constexpr float kTopButtonGap = 30;       // below the focus button
constexpr float kBottomButtonY = 142;
// A tablet sees 960 high: with the camera at the field's top, the top band's plate reaches 207
// and its description would lie under TO BASE at 142, so TO BASE stands above the plate.
constexpr float kBottomButtonYTablet = 244;
// Left edge of the column. Positions are centres, so a button 80 wide stands at x = 16 + 40 = 56
// and buttons of different widths still line up on the left.
constexpr float kColumnLeft = 16;
// The column starts this far under the morale row, clear of the bonus sign: where it stood while
// the mini hit-point frame hung under the morale frame (6 + 40 + 20), so its buttons keep their places.
constexpr float kColumnGapBelowRow = 66;
// From the screenshot button's centre to the sign's lower left corner, because
// buildScreenshotBonus anchors the sign at {0, 0}.
constexpr tg::Vec2 kBonusFromScreenshot{14, 10};
// The button's left edge lies at x = -10, so a strip of the picture hangs outside the group's left
// side.
constexpr float kUnitButtonLeftOverhang = 10;
// The sum gives the centre, not the lower edge: a button 100 high has its centre at 180 and its
// lower edge at 130.
constexpr float kUnitButtonAboveBottom = 80;   // plus the button's height
constexpr float kChargesAboveCentre = 66;
constexpr float kChargesAboveCentreJa = 61;
constexpr tg::Color3B kUnitTextColour{46, 54, 57};
constexpr float kUnitTextSize = 26;

constexpr char kUnitOn[] = "UI/btn_super_hero.png";
constexpr char kUnitOff[] = "UI/btn_super_hero_off.png";
constexpr char kUnitGlow[] = "UI/btn_super_hero_glow.png";
constexpr char kUnitFrame[] = "UI/btn_super_hero_recharge_frame.png";
constexpr int kUnitTimerTag = 0x7504;

// A null item is accepted because soundButton and unitButton stay null when their pictures could
// not be loaded; the plain item standing in for them has no picture to swap.
void setPictures(tg::MenuItemImage* item, const std::string& normal, const std::string& pressed) {
    if (!item) return;
    item->setNormalImageFile(normal);
    item->setSelectedImageFile(pressed);
}

}  // namespace

// --- button menu ---------------------------------------------------------------------

void TitleScene::buildButtonMenu() {
    // Turns a member function into the callback a menu item takes. The lambda keeps a bare `this`,
    // so the items must not call back after the scene is gone; they hang in a menu that is the
    // scene's child.
    auto call = [this](void (TitleScene::*handler)(tg::Ref*)) {
        return [this, handler](tg::Ref* sender) { (this->*handler)(sender); };
    };
    const auto lang = [](const char* name) { return Util::changeImageByLanguage(name); };
    auto focus = imageButton(lang("UI/btn_emergency_focus"), lang("UI/btn_emergency_focus"),
                             call(&TitleScene::focusBtnCallback));
    auto bottom = imageButton(lang("UI/btn_back_to_bottom"), lang("UI/btn_back_to_bottom_press"),
                              call(&TitleScene::MoveToBottomBtnCallback));
    auto screenshot = imageButton("UI/btn_screenshot.png", "UI/btn_screenshot_press.png",
                                  call(&TitleScene::captureBtnCallback));
    auto record = imageButton("UI/btn_play_record.png", "UI/btn_play_record_press.png",
                              call(&TitleScene::recordBtnCallback));
    // Built as a MenuItemImage, not through imageButton, because soundBtnCallback swaps its
    // pictures later. The first pictures follow soundOn, so that flag has to be right before this
    // step runs.
    tg::RefPtr<tg::MenuItem> sound = tg::MenuItemImage::create(
        soundOn ? "UI/btn_sound_on.png" : "UI/btn_sound_off.png",
        soundOn ? "UI/btn_sound_on_press.png" : "UI/btn_sound_off_press.png", call(&TitleScene::soundBtnCallback));
    // Taken before the fallback below replaces `sound`: the cast would be wrong for a plain
    // MenuItem. Without pictures soundButton stays null, while the fallback item still toggles the
    // sound.
    soundButton = static_cast<tg::MenuItemImage*>(sound.get());
    if (!sound) sound = tg::MenuItem::create(call(&TitleScene::soundBtnCallback));
    auto more = imageButton("UI/btn_more_app.png", "UI/btn_more_app_press.png",
                            call(&TitleScene::applipromotionBtnCallback));
    auto top = imageButton(lang("UI/btn_back_to_top"), lang("UI/btn_back_to_top_press"),
                           call(&TitleScene::MoveToTopBtnCallback));
    // The members are bare pointers. The local references keep the items alive until the menu at
    // the end of this function takes them.
    focusButton = focus.get();
    bottomButton = bottom.get();
    screenshotButton = screenshot.get();
    recordButton = record.get();
    moreGamesButton = more.get();
    topButton = top.get();

    const float cx = Util::POINT_CENTER.x;
    focusButton->setVisible(false);  // shown by the warning display
    bottomButton->setPosition(cx, isTablet() ? kBottomButtonYTablet : kBottomButtonY);
    // Both camera buttons start hidden; refreshCameraButtons decides from the camera's offset when
    // they show.
    bottomButton->setVisible(false);
    topButton->setVisible(false);
    // Has to come after focusButton and topButton are set: it returns without the first and skips
    // the second when that is null.
    placeFocusButton(kFocusGap);

    // The column: screenshot, play record, sound, more games, each under the previous.
    float columnTop = statusRowBottom() - kColumnGapBelowRow;
    // Uses `sound` and not soundButton, which may be null. With columnTop at 700 and heights 80
    // and 60, the first centre is 660, columnTop drops to 620 and the second centre is 590.
    for (tg::MenuItem* item : {screenshotButton, recordButton, sound.get(), moreGamesButton}) {
        const tg::Size s = item->getContentSize();
        item->setPosition(kColumnLeft + s.width / 2, columnTop - s.height / 2);
        columnTop -= s.height;
    }

    auto menu = tg::Menu::create(focus, bottom, screenshot, record, sound, more, top);
    // With the menu at the origin, item positions are also scene positions; buildScreenshotBonus
    // relies on this when it places its sign, a child of the scene, by the screenshot button.
    menu->setPosition(0, 0);
    buttonMenu = menu.get();
    addChild(menu, Util::LAYER_UI);
}

// Works down from the visible top. With the top at 960, gap 30 and a focus button 60 high, its
// centre is 960 - 100 - 30 - 30 = 800 and its lower edge 770; a top button 40 high then gets 770 -
// 30 - 20 = 720. A larger gap lowers both alike.
void TitleScene::placeFocusButton(float gap) {
    if (!focusButton) return;
    const float cx = Util::POINT_CENTER.x;
    const float focusHeight = heightOf(focusButton);
    const float focusY = visibleTop() - kTopBarHeight - gap - focusHeight / 2;
    focusButton->setPosition(cx, focusY);
    if (topButton) topButton->setPosition(cx, focusY - focusHeight / 2 - kTopButtonGap - heightOf(topButton) / 2);
}

void TitleScene::buildScreenshotBonus() {
    auto sign = tg::Sprite::create(Util::changeImageByLanguage("UI/btn_screenshot_bonus"));
    // Needs buildButtonMenu to have run. On this early return screenshotBonus stays null, so its
    // users must check it.
    if (!sign || !screenshotButton) return;
    sign->setAnchorPoint({0, 0});
    sign->setPosition(screenshotButton->getPosition() + kBonusFromScreenshot);
    // One pulse a second, down to 0.8 and back. The anchor is the lower left corner, so the sign
    // shrinks towards that corner, which stays put.
    sign->runAction(tg::RepeatForever::create(
        tg::Sequence::create(tg::ScaleTo::create(0.5f, 0.8f), tg::ScaleTo::create(0.5f, 1.0f))));
    sign->setVisible(shareCountdown <= 0);
    screenshotBonus = sign.get();
    addChild(sign, Util::LAYER_UI + 1);
}

// The two ranges overlap. With a minimum offset of -1200, the bottom button shows below -500 and
// the top button from -900 up: at -1000 just the first, at -700 both, at -300 just the second.
void TitleScene::refreshCameraButtons() {
    const float offset = cameraOffset();
    const bool unitFighting = gameNode->getLayerManager()->getSpUnitManager()->checkUsingSpUnit();
    bottomButton->setVisible(offset < -500 && !unitFighting);
    // The top button gives way to the focus button, so the focus button's visibility for this
    // frame must be settled before this runs.
    topButton->setVisible(offset >= gameNode->GetMinOffsetY() + 300 && !focusButton->isVisible());
}

// --- callbacks -----------------------------------------------------------------------

void TitleScene::focusBtnCallback(tg::Ref*) {
    // While a dialog or another holder has the battle, the tap is dropped, not kept for later.
    if (modal.isHeld()) return;
    // The camera goes to the enemy while the boss reports isFireEnemy, otherwise to the top of the
    // field.
    if (gameNode->getLayerManager()->getBoss()->isFireEnemy()) gameNode->movetoEmemy();
    else gameNode->moveToTop();
}

void TitleScene::MoveToBottomBtnCallback(tg::Ref*) { gameNode->moveToBottom(); }

void TitleScene::MoveToTopBtnCallback(tg::Ref*) { gameNode->moveToTop(); }

// The name must keep its ".png" ending, or saveScreenshot refuses it.
void TitleScene::captureBtnCallback(tg::Ref*) { saveScreenshot("captureScene.png"); }

void TitleScene::recordBtnCallback(tg::Ref*) {
    if (modal.isHeld()) return;
    showRecordDialog();
}

// Off: the sounds stop before the setting does (every sound call is skipped once it is
// off). On: the setting first, then the battle music from its start track.
void TitleScene::soundBtnCallback(tg::Ref*) {
    if (soundOn) {
        AudioManager::stopAllSounds();
        AudioManager::saveSoundSettings(false);
        setPictures(soundButton, "UI/btn_sound_off.png", "UI/btn_sound_off_press.png");
    } else {
        AudioManager::saveSoundSettings(true);
        // This only asks for the restart; the music begins on the next frame, by which time the
        // setting is on.
        restartBattleMusic();
        setPictures(soundButton, "UI/btn_sound_on.png", "UI/btn_sound_on_press.png");
    }
    // Flipped last, since the branch above is chosen by the old value. It must stay in step with
    // the saved setting and the picture.
    soundOn = !soundOn;
}

void TitleScene::applipromotionBtnCallback(tg::Ref*) {
    CommonFunction* host = CommonFunction::getInstance();
    const GameSettings& settings = GameSettings::current();
    // Japanese has its own promotion page and leaves here; the other languages go on to the call
    // below.
    if (GameLanguage::isJapanese()) {
        host->showGameFeat(settings.gameFeatMediaId.c_str());
        return;
    }
    host->showPlayHaven(settings.playHavenToken.c_str(), settings.playHavenSecret.c_str(),
                        settings.moreGamesPlacement.c_str());
}

void TitleScene::nullbtnCallback(tg::Ref*) {}

// --- back key ------------------------------------------------------------------------

void TitleScene::onKeyReleased(tg::KeyCode key) {
    if (key != tg::KeyCode::Back) return;
    CommonFunction* host = CommonFunction::getInstance();
    // One press does one thing: with a web view open it closes the view, and a further press is
    // needed for the exit dialog.
    if (host->isWebViewVisible()) host->hideWebView();
    else host->showAidSDKDialog();
}

// --- helpers -------------------------------------------------------------------------

void TitleScene::initNeededPower() { neededPower = battle_scene::kNeededPower; }

float TitleScene::fgRangeRand(float a, float b) { return battle_scene::fgRangeRand(a, b); }

// --- special unit --------------------------------------------------------------------

void TitleScene::spUnitInit() {
    const SaveRecord& g = game();
    const bool japanese = GameLanguage::isJapanese();
    auto group = tg::Node::create();
    unitGroup = group.get();

    // Normal and pressed share one picture, because the picture tells whether a charge is left,
    // not whether the button is touched.
    auto button = tg::MenuItemImage::create(g.unitCharges < 1 ? kUnitOff : kUnitOn, g.unitCharges < 1 ? kUnitOff : kUnitOn,
                                            [this](tg::Ref* sender) { spUnitBtnCallBack(sender); });
    tg::RefPtr<tg::MenuItem> item = button;
    if (!item) item = tg::MenuItem::create([this](tg::Ref* sender) { spUnitBtnCallBack(sender); });
    // Null when the pictures are missing; the plain item above then takes the taps, and
    // refreshUnitButton leaves the pictures alone.
    unitButton = button.get();
    const tg::Size size = item->getContentSize();
    // The button's centre, which the glow, the count and the recharge frame are all placed from. A
    // button 120 by 100 gives {50, 180}.
    const tg::Vec2 at{size.width / 2 - kUnitButtonLeftOverhang, size.height + kUnitButtonAboveBottom};
    item->setPosition(at);
    auto menu = tg::Menu::create(item);
    menu->setPosition(0, 0);
    unitMenu = menu.get();
    group->addChild(menu, Util::LAYER_UI);

    if (auto glow = tg::Sprite::create(kUnitGlow)) {
        glow->setPosition(at);
        glow->runAction(tg::RepeatForever::create(
            tg::Sequence::create(tg::FadeIn::create(0.8f), tg::FadeOut::create(0.8f))));
        glow->setVisible(g.unitCharges != 0);
        unitGlow = glow.get();
        group->addChild(glow, Util::LAYER_UI - 1);  // a rim around the button
    }
    unitChargesLabel = addLabel(group.get(), std::to_string(g.unitCharges), fonts::display(), kUnitTextSize, kUnitTextColour,
                                {0.5f, 0.5f}, at + tg::Vec2{0, japanese ? kChargesAboveCentreJa : kChargesAboveCentre});
    if (unitChargesLabel) unitChargesLabel->setLocalZOrder(Util::LAYER_UI + 3);
    if (auto frame = tg::Sprite::create(kUnitFrame)) {
        // Hangs the frame directly under the button, edge to edge: centre 180, button 100 high and
        // frame 40 high give 180 - 50 - 20 = 110.
        frame->setPosition(at.x, at.y - size.height / 2 - frame->getContentSize().height / 2);
        unitRechargeFrame = frame.get();
        group->addChild(frame, Util::LAYER_BG + 10);
    }
    // Without the frame picture the countdown still gets a place, one button height below the
    // button's centre.
    const tg::Vec2 countdownAt = unitRechargeFrame ? unitRechargeFrame->getPosition() : at - tg::Vec2{0, size.height};
    // Centred on the frame in both languages: 5 lower, the Japanese digits touch its edge.
    unitCountdownLabel = addLabel(group.get(), "00:00", fonts::display(), kUnitTextSize, kUnitTextColour, {0.5f, 0.5f},
                                  countdownAt);
    if (unitCountdownLabel) unitCountdownLabel->setLocalZOrder(Util::LAYER_BG + 11);
    // Replaces the "00:00" placeholder at once with the recovery time from the record, so the
    // first second shows no false value.
    setText(unitCountdownLabel, battle_scene::unitCountdownText(g.unitRecoverTime));

    addChild(group, Util::LAYER_UI + 3);
    // Last, because it runs its timer on unitGroup and sets the visibility of the frame and the
    // countdown built above.
    spUnitprocess();
}

void TitleScene::spUnitprocess() {
    // Keeps a single timer chain: a second one would take two ticks off the countdown each second.
    // Repeated calls are therefore harmless while it runs.
    if (unitTimerRunning) return;
    const bool recharging = game().unitCharges < battle_scene::kUnitChargesMax;
    if (unitRechargeFrame) unitRechargeFrame->setVisible(recharging);
    if (unitCountdownLabel) unitCountdownLabel->setVisible(recharging);
    // With full charges no timer starts and the flag stays false, so a later call can start it
    // once a charge has been spent.
    if (!recharging) return;
    unitTimerRunning = true;
    // A single one-second wait, not a repeating action; unitTimeCourtCallback queues the next one
    // itself.
    tg::Action* tick = unitGroup->runAction(
        tg::Sequence::create(tg::DelayTime::create(1.0f), tg::CallFunc::create([this] { unitTimeCourtCallback(); })));
    if (tick) tick->setTag(kUnitTimerTag);
}

void TitleScene::unitTimeCourtCallback() {
    SaveRecord& g = game();
    // The rule works on plain values and returns the new state; this method copies it to the
    // record and the display. The text uses shownTime, which is separate from the recoverTime that
    // is stored.
    const battle_scene::UnitTimerTick tick = battle_scene::unitTimerTick(g.unitCharges, g.unitRecoverTime);
    if (tick.countdownChanged) setText(unitCountdownLabel, battle_scene::unitCountdownText(tick.shownTime));
    g.unitCharges = tick.charges;
    g.unitRecoverTime = tick.recoverTime;
    // Saved when a charge is gained, not each second: the ticks in between change the record in
    // memory alone.
    if (tick.charged) {
        DataManager::saveData(SaveKey::TOTAL_CAN_USE_UNIT, g.unitCharges);
        DataManager::saveData(SaveKey::UNIT_RECOVER_TIME, g.unitRecoverTime);
        refreshUnitButton();
    }
    if (unitRechargeFrame) unitRechargeFrame->setVisible(tick.frameVisible);
    if (unitCountdownLabel) unitCountdownLabel->setVisible(tick.frameVisible);
    // Queued whatever the tick returned, even at full charges. The chain goes on once started,
    // which is why unitTimerRunning is not cleared here.
    tg::Action* next = unitGroup->runAction(
        tg::Sequence::create(tg::DelayTime::create(1.0f), tg::CallFunc::create([this] { unitTimeCourtCallback(); })));
    if (next) next->setTag(kUnitTimerTag);
}

void TitleScene::spUnitBtnCallBack(tg::Ref*) {
    SaveRecord& g = game();
    LayerManager* field = gameNode->getLayerManager();
    // Refused while a special unit is already fighting, something holds the battle or the cannon
    // is busy. This stands before the charge is taken, so a refused tap costs nothing.
    if (field->getSpUnitManager()->checkUsingSpUnit() || modal.isHeld() || battle().cannonBusy) return;
    if (g.unitCharges <= 0) return;
    // Taken and saved before the opening starts, so leaving the game during the opening does not
    // give the charge back.
    --g.unitCharges;
    DataManager::saveData(SaveKey::TOTAL_CAN_USE_UNIT, g.unitCharges);
    tg::log::info("TitleScene: special unit called, %d charges left", g.unitCharges);
    spOpening->startOpening(0);
    field->addSpUnit(0, spOpening->getOpeningUseTime());
    // Reads the record, so it must follow the decrement: going from 1 charge to 0 shows "0", hides
    // the glow and switches to the off picture.
    refreshUnitButton();
}

// The count, the glow and the pictures follow the charges.
void TitleScene::refreshUnitButton() {
    const int charges = game().unitCharges;
    setText(unitChargesLabel, std::to_string(charges));
    if (unitGlow) unitGlow->setVisible(charges > 0);
    const char* picture = charges > 0 ? kUnitOn : kUnitOff;
    setPictures(unitButton, picture, picture);
}
