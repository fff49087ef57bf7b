/*
 * Runs one band of forward bases: wall, buildings, the two panels, their toggle button and the
 * damage look. init has to succeed first, since it makes the nodes the other methods work on. The
 * saved record leads and the nodes follow it: BuildForward and isBuild show new bases and repairs,
 * and disableCategory shows a new hit. `damaged` is what the band shows, the record's
 * categoryDisabled what is true, and the difference between them starts the change. Button presses
 * and banner taps buy nothing here; they leave a dialog request in the shared battle state.
 */
#include "game/battle/ForwardBaseLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "engine/action/Actions.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Touch.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "game/battle/BattleState.h"
#include "game/core/DeviceAndTutorial.h"
#include "game/battle/ForwardBaseConstants.h"
#include "game/battle/catalogue/ForwardBaseCatalogue.h"
#include "game/battle/catalogue/ForwardBaseRules.h"
#include "game/core/AppDelegate.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/Fonts.h"
#include "game/core/FramePace.h"
#include "game/core/SaveRecord.h"
#include "game/core/GameLanguage.h"
#include "game/core/NumberText.h"
#include "game/core/SaveKeys.h"
#include "game/core/SoundFiles.h"
#include "game/core/Util.h"
#include "game/services/CommonFunction.h"
#include "game/ui/NodeBuilders.h"
#include "game/ui/ScrollMenu.h"
#include "game/ui/Style.h"

namespace {

constexpr float kPanelAboveWall = 125;     // panels and damage effects sit this far above wallY
constexpr float kCollapsedPanelX = -930;
// Height the toggle button gains while the panels are collapsed.
constexpr float kToggleTravel = 86;
constexpr float kSlideTime = 0.5f;
constexpr float kBannerSlack = 10;         // the banner's tap area is this much wider each side
// Vertical movement beyond this makes a touch on the banner a scroll instead of a tap.
constexpr float kTapDrift = 20;

const tg::Color3B kPanelTextColour = style::kHeadingText;
const tg::Color3B kDescriptionColour = style::kBodyText;
// The counter's room left of the add button: wide digits (the Japanese font's) are squeezed.
constexpr float kQuantityWidth = 30;  // the tag under it is 40 wide
// A tablet's home view has the second band's attack power at TO MONSTER's height, whose left
// edge stands 154 right of the label: the text is set condensed to end before it (the Japanese
// face's Latin letters are half as wide again as the English display face's).
constexpr float kAttackWidthTablet = 150;
// How far a panel's text rises past the head-up display's lower edge while it fades out.
constexpr float kFadeUnderHud = 24;
const tg::Color3B kQuantityColour{150, 43, 11};

tg::RefPtr<ScrollMenu> menuAtOrigin() {
    auto menu = ScrollMenu::create();
    // At the origin, so the positions given to the buttons are positions in the panel itself.
    menu->setPosition(0, 0);
    return menu;
}

// Fade to 17, then back to full, forever: the banner's and the stripes' pulse.
tg::RefPtr<tg::Action> pulse() {
    return tg::RepeatForever::create(tg::Sequence::create(tg::FadeTo::create(1, 17), tg::FadeIn::create(1)));
}

long draw() { return tg::random::lrand48(); }

}  // namespace

ForwardBaseLayer::~ForwardBaseLayer() {
    // The band's nodes live on the battle layer and their actions call back into this
    // object: take them off (stopping the actions) before it goes.
    for (auto& b : buildings)
        if (b) b->removeFromParentAndCleanup(true);
    // These are null on a band whose init was refused or not called.
    for (tg::Node* n : {static_cast<tg::Node*>(toggleMenu.get()), unbuiltPanel.get(), builtPanel.get()})
        if (n) n->removeFromParentAndCleanup(true);
    wall.remove();
}

bool ForwardBaseLayer::init(tg::Layer* layer, int N) {
    // A second build would put another set of nodes on the layer and lose hold of the first.
    if (battleLayer) {
        tg::log::error("ForwardBaseLayer: category %d is already built", category);
        return false;
    }
    // An expectedCategory of 0 accepts any category from 1 to 9; any other value accepts just
    // itself. A refusal leaves the object as it was.
    if (!layer || !forward_base::constantsFor(N) || (expectedCategory != 0 && N != expectedCategory)) {
        tg::log::error("ForwardBaseLayer: cannot build category %d here", N);
        return false;
    }
    category = N;
    constants = forward_base::constantsFor(N);
    battleLayer = layer;

    // The wall goes first because the damage node hangs on its band node, and the steps after it
    // place their nodes by wallY().
    wall.build(layer, N, catalogue::wallPicture(N));
    auto damage = tg::Node::create();
    // The band node owns it and damageNode merely points at it. As its child, the damage look is
    // hidden whenever the band is.
    damageNode = damage.get();
    wall.getBandNode()->addChild(damage);

    buildBuildings();
    buildUnbuiltPanel();
    buildBuiltPanel();
    buildToggleButton();

    // A band above the first keeps its wall open until the band below has a base.
    if (forward_base::opensWall(N)) {
        // baseCount is indexed by category, so N - 1 is the band below.
        if (game().baseCount[size_t(N - 1)] > 0) wall.setClosed();
        else wall.setOpen();
    }
    // Has to come last: it shows and hides buildings, panels and the toggle button made by the
    // steps above.
    restoreFromRecord();
    return true;
}

void ForwardBaseLayer::buildBuildings() {
    depthsSortedFor.reset();  // new nodes: the next pass sorts them
    const float cx = Util::POINT_CENTER.x;
    const float tab = isTablet() ? 55.f : 0.f;
    const float wy = wallY();
    const ForwardBaseConstants& c = *constants;
    const std::string picture = catalogue::buildingPicture(category);
    // k counts the places on one side, five to a row: k = 7 is column 2 of row 1, both counted
    // from 0. The loop body then makes its left and right building.
    for (int k = 0; k < kBuildingSlots / 2; ++k) {
        const float column = float(k % 5) * c.spacing;
        const float row = float(k / 5) * c.rowStep;
        for (int side = 0; side < 2; ++side) {
            auto building = bandPicture(picture);
            building->setScale(c.buildingScale);
            building->setVisible(false);
            const float h = building->getContentSize().height;
            // Both grids grow outward from the middle. For category 1 on a phone the first pair
            // stands at cx - 90 and cx + 88, the second at cx - 140 and cx + 138.
            const float x = side == 0 ? cx - c.leftOffset - tab - column : cx - c.rightOffset + tab + column + 128;
            const float y = wy + h / 2 + c.rowLift - row + c.extraLift;
            building->setPosition(x, y);
            // Buildings are shown from slot 0 upward, so this numbering fills both sides evenly:
            // three bases show two on the left and one on the right.
            const int slot = 2 * k + side;  // left and right grids interleave
            spawnPoints[size_t(slot)] = {x, y};
            // The depth falls as y rises, so the lower rows are drawn in front of the rows behind
            // them.
            const int depth = (Util::LAYER_UI + category * 250 + 540) - int(y - float(Util::LAYER_UI));
            battleLayer->addChild(building, depth);
            buildings[size_t(slot)] = building;
        }
    }
}

void ForwardBaseLayer::buildUnbuiltPanel() {
    const catalogue::ForwardBaseInfo& info = *catalogue::forwardBase(category);
    const bool japanese = GameLanguage::isJapanese();
    const catalogue::Language language = japanese ? catalogue::Language::Japanese : catalogue::Language::English;

    unbuiltPanel = tg::Node::create();
    auto background = bandPicture("UI/menu_forward_base01.png");
    const tg::Size panel = background->getContentSize();
    // buildBuiltPanel computes its place the same way, so one panel replaces the other without a
    // jump.
    const tg::Vec2 at(panel.width + 100 + (isTablet() ? 80.f : 0.f), wallY() + kPanelAboveWall + 20);
    background->setPosition(at);
    unbuiltPanel->addChild(background);

    auto outline = bandPicture(catalogue::outlinePicture(category));
    outline->setPosition(at.x + outline->getContentSize().width + constants->outlineOffset, at.y);
    const float outlineY = outline->getPositionY();
    unbuiltPanel->addChild(outline);

    // The lower bound keeps the text from starting left of the margin for text on the field.
    const tg::Vec2 namePos(std::max(at.x - 170, style::kFieldTextLeft), at.y + panel.height / 2 - 25);
    // The labels stand left of the tab, on the field: a see-through plate under the tab keeps
    // them readable.
    auto plate = bandPicture("UI/menu_forward_base01_text.png");
    plate->setAnchorPoint({0, 1});
    plate->setPosition(namePos.x - 12, namePos.y + 22);
    unbuiltPanel->addChild(plate, -1);
    // addLabel may give null; the list is cleared of nulls at the end of buildBuiltPanel, so that
    // step has to run after this one.
    panelTexts.push_back(addLabel(unbuiltPanel.get(), catalogue::panelName(info, language), fonts::display(),
                                  japanese ? 24.f : 26.f, kPanelTextColour, {0, 0.5f}, namePos));
    panelTexts.push_back(addLabel(unbuiltPanel.get(),
                                  japanese ? info.panelDescription.japanese : info.panelDescription.english,
                                  fonts::regular(), japanese ? 24.f : 28.f, kDescriptionColour, {0, 0.5f},
                                  {namePos.x, namePos.y - 213}, {380, 400}));

    // The build button, the add button and a tap on the damage banner share one handler, which
    // tells the dialog the category alone.
    auto build = imageButton(Util::changeImageByLanguage("UI/btn_build_base"),
                        Util::changeImageByLanguage("UI/btn_build_base_press"),
                        [this](tg::Ref*) { updatebtnCallback(); });
    build->setPosition(at.x + build->getContentSize().width / 2 - 10, outlineY - 50);
    buildButton = build.get();
    auto menu = menuAtOrigin();
    menu->addItem(build);
    unbuiltPanel->addChild(menu);
    // One below the toggle button's depth, so the button is drawn over the panel.
    battleLayer->addChild(unbuiltPanel, Util::LAYER_UI + 4654);
}

void ForwardBaseLayer::buildBuiltPanel() {
    const catalogue::ForwardBaseInfo& info = *catalogue::forwardBase(category);
    const bool japanese = GameLanguage::isJapanese();
    const catalogue::Language language = japanese ? catalogue::Language::Japanese : catalogue::Language::English;

    builtPanel = tg::Node::create();
    // Hidden until the record holds a base of this category.
    builtPanel->setVisible(false);
    auto background = bandPicture("UI/menu_forward_base02.png");
    const tg::Size panel = background->getContentSize();
    const tg::Vec2 at(panel.width + 100 + (isTablet() ? 80.f : 0.f), wallY() + kPanelAboveWall + 20);
    background->setPosition(at);
    builtPanel->addChild(background);

    const float labelX = std::max(at.x - 162, style::kFieldTextLeft);
    panelTexts.push_back(addLabel(builtPanel.get(), catalogue::panelName(info, language), fonts::display(), 20,
                                  kPanelTextColour, {0, 0.5f}, {labelX, at.y + 15}));
    // The zero stands until getAttackBySecond finds a power that differs from shownPower.
    attackLabel = addLabel(builtPanel.get(), "ATTACK POWER: 0", fonts::display(), 24, kPanelTextColour, {0, 0.5f},
                           {labelX, at.y + panel.height / 2 - 25});
    panelTexts.push_back(attackLabel);

    auto menu = menuAtOrigin();
    auto add = imageButton("UI/btn_add.png", "UI/btn_add_press.png", [this](tg::Ref*) { updatebtnCallback(); });
    const tg::Size addSize = add->getContentSize();
    add->setPosition(at.x + addSize.width / 2 - 20, at.y - 30);
    addButton = add.get();
    menu->addItem(add);

    // Tiers count from 1 in the catalogue and from 0 in the arrays and in ItemBtnCallback, hence k
    // - 1. The icons stand 80 apart: 176, 256 and 336 right of the add button for the first three.
    for (int k = 1; k <= kUpgrades; ++k) {
        const std::string icon = catalogue::upgradeIconPicture(category, k);
        auto upgrade = imageButton(icon, icon, [this, k](tg::Ref*) { ItemBtnCallback(k - 1); });
        const tg::Vec2 p(add->getPositionX() + 176 + 80 * float(k - 1), at.y - 37);
        upgrade->setPosition(p);
        upgradeButtons[size_t(k - 1)] = upgrade.get();
        menu->addItem(upgrade);

        auto bought = bandPicture("UI/forward base upgrades/upgrade_bought.png");
        bought->setPosition(p);
        // The marks start as not bought and locked; getAttackBySecond corrects them from the
        // record. They lie above the menu, and ItemBtnCallback reads the tier's state back from
        // their visibility, so hiding one for looks would change what the dialog is told.
        bought->setVisible(false);
        auto locked = bandPicture("UI/forward base upgrades/upgrade_locked.png");
        locked->setPosition(p);
        boughtMarks[size_t(k - 1)] = bought.get();
        lockedMarks[size_t(k - 1)] = locked.get();
        builtPanel->addChild(bought, 2);
        builtPanel->addChild(locked, 2);
    }
    builtPanel->addChild(menu, 1);

    // Anchored at its right end, so a longer number grows away from the add button.
    quantityLabel = addLabel(builtPanel.get(), "0", fonts::display(), 40, kQuantityColour, {1, 0.5f},
                             {add->getPositionX() - addSize.width / 2 + 15, add->getPositionY() - 5});
    if (quantityLabel) builtPanel->reorderChild(quantityLabel, 3);
    battleLayer->addChild(builtPanel, Util::LAYER_UI + 4654);
    std::erase(panelTexts, nullptr);
    for (tg::Label* text : panelTexts) standOnField(text);
}

void ForwardBaseLayer::fadeTextAbove(float ceiling) {
    for (tg::Label* text : panelTexts) {
        // Taken in world space, so scrolling of the battle layer and the slide of the panel both
        // count.
        const float top = text->convertToWorldSpace({0, text->getContentSize().height}).y;
        // With the ceiling at 800, a text whose top is at 812 is halfway through the 24 of fading
        // and gets opacity 128; from 824 on it is gone.
        const float over = std::clamp((top - ceiling) / kFadeUnderHud, 0.0f, 1.0f);
        text->setOpacity(uint8_t(std::lround(255 * (1 - over))));
    }
}

void ForwardBaseLayer::buildToggleButton() {
    const float tab80 = isTablet() ? 80.f : 0.f;
    auto toggle = imageButton(style::kCloseButtonPicture, style::kCloseButtonPicture,
                         [this](tg::Ref*) { EnableMenubtnCallback(); });
    // Kept as the button's resting place: setEnableMenu aims at this height or at kToggleTravel
    // above it, whatever the button's present position.
    toggleOpenY = wallY() + kPanelAboveWall + toggle->getContentSize().height / 2 - 20;
    toggle->setPosition(Util::POINT_CENTER.x + 280 + tab80 / 2, toggleOpenY);
    toggleButton = toggle.get();
    toggleMenu = menuAtOrigin();
    toggleMenu->addItem(toggle);
    // Stays hidden until EnableBtnByLv finds enough bands open.
    toggleMenu->setVisible(false);
    battleLayer->addChild(toggleMenu, Util::LAYER_UI + 4655);
    panelCollapsed = false;
}

void ForwardBaseLayer::restoreFromRecord() {
    SaveRecord& g = game();
    const int count = g.baseCount[size_t(category)];
    if (count > 0) {
        builtPanel->setVisible(true);
        unbuiltPanel->setVisible(false);
        setTextWithin(quantityLabel, std::to_string(count), kQuantityWidth);
    }
    if (g.categoryDisabled[size_t(category)]) {
        // The damage look is rebuilt by the battlefield's first disableCategory(false).
        toggleButton->setVisible(false);
    } else if (!damaged && count > 0) {
        // The count may exceed the slots; bases beyond them add to the number and the power but
        // have no building. Unlike in BuildForward, the buildings appear at once, without a fade.
        for (int i = 0; i < std::min(count, kBuildingSlots); ++i) {
            buildings[size_t(i)]->setVisible(true);
            buildings[size_t(i)]->setOpacity(255);
        }
    }
}

// --- attack --------------------------------------------------------------------------

int64_t ForwardBaseLayer::getAttackBySecond() {
    if (!constants) return 0;
    SaveRecord& g = game();
    const int64_t quantity = g.baseCount[size_t(category)];
    const std::array<bool, 3>& bought = g.unlockedUpgrade[size_t(category)];
    // Besides computing the power this keeps the upgrade marks current. It moves them one way: a
    // bought mark is shown and a lock taken off, neither is reversed.
    for (int k = 0; k < kUpgrades; ++k) {
        if (bought[size_t(k)]) boughtMarks[size_t(k)]->setVisible(true);
        if (catalogue::isUpgradeUnlocked(k + 1, quantity)) lockedMarks[size_t(k)]->setVisible(false);
    }
    const std::span<const bool, 3> owned(bought);
    // The label shows the power without regard to damage, while the returned output takes
    // `damaged` into account.
    const int64_t power = catalogue::categoryAttackPower(category, quantity, owned);
    if (power != shownPower) {  // asked every frame: the text is made only when it changes
        shownPower = power;
        const std::string text = "ATTACK POWER: " + GetStringByScore(power);
        if (isTablet()) setTextWithin(attackLabel, text, kAttackWidthTablet);
        else setText(attackLabel, text);
    }
    return catalogue::categoryAttackPerSecond(category, quantity, owned, damaged);
}

int ForwardBaseLayer::GetEnableForward() const {
    // Counts buildings by what is shown, so a damaged band has none, and one still fading in
    // already counts.
    return int(std::count_if(buildings.begin(), buildings.end(), [](const auto& b) { return b && b->isVisible(); }));
}

tg::Vec2 ForwardBaseLayer::GetCharCreatePoint() const {
    const int visible = GetEnableForward();
    if (visible < 1) {
        tg::log::error("ForwardBaseLayer: category %d has no building to send a soldier from", category);
        return {};
    }
    // Buildings are shown from slot 0 upward without gaps, so the first `visible` spawn points
    // belong to buildings on the field. The check above also keeps the remainder from dividing by
    // zero.
    const tg::Vec2 spot = spawnPoints[size_t(draw() % visible)];
    return {spot.x - 2, spot.y - constants->spawnDrop};
}

// --- bases ---------------------------------------------------------------------------

void ForwardBaseLayer::isBuild() {
    if (!constants) return;
    // The unbuilt panel's visibility tells whether the swap is still to come, so repeated calls do
    // nothing more. The panels are slid open first, because a collapsed band would show its new
    // panel off the screen.
    if (game().baseCount[size_t(category)] >= 1 && unbuiltPanel->isVisible()) {
        setEnableMenu(true);
        builtPanel->setVisible(true);
        unbuiltPanel->setVisible(false);
    }
}

void ForwardBaseLayer::BuildForward() {
    if (!constants) return;
    SaveRecord& g = game();
    const size_t n = size_t(category);
    // (a) The dialog cleared the stored flag: the repair is done. (A hit not yet shown is
    // left to disableCategory, so it is never taken for a repair.)
    if (damaged && !g.categoryDisabled[n]) {
        clearDamageEffects();
        // Dropped before part (c), which brings buildings back just while the band is undamaged. A
        // repair therefore fades them in again within the same call.
        damaged = false;
        g.categoryDisabled[n] = false;
        DataManager::saveData(SaveKey::indexed(SaveKey::DATA_SAVE_USER_DISABLE_CATEGORY, category), false);
        toggleButton->setVisible(true);
    }
    // (b) The band below has its first base: this band's wall closes.
    if (forward_base::opensWall(category) && g.baseCount[n - 1] > 0 && !wall.isClosed()) wall.slideClosed();
    // (c) New buildings fade in.
    const int count = g.baseCount[n];
    // Buildings already visible are passed over: going from 3 bases to 5 fades in slots 3 and 4,
    // and after a repair the whole row fades in, as the hit had hidden it.
    if (!damaged && count > 0) {
        for (int i = 0; i < std::min(count, kBuildingSlots); ++i) {
            tg::Sprite* b = buildings[size_t(i)].get();
            if (b->isVisible()) continue;
            b->setVisible(true);
            b->setOpacity(0);
            b->runAction(tg::FadeIn::create(1));
        }
    }
    // (d)
    setTextWithin(quantityLabel, std::to_string(count), kQuantityWidth);
}

// --- damage --------------------------------------------------------------------------

float ForwardBaseLayer::bandEffectsY() const {
    // Uses the toggle button's size and not its position, so the effects stay put while the button
    // slides or is hidden.
    return wallY() + kPanelAboveWall + toggleButton->getContentSize().height / 2;
}

void ForwardBaseLayer::clearDamageEffects() {
    // The stripes and the banner belong to this node. Their raw pointers have to be dropped along
    // with it, because updateDamage and onTouchBegan follow them.
    damageNode->removeAllChildrenWithCleanup(true);
    stripes.clear();
    damageBanner = nullptr;
}

// Moves the stripes on with every call, then builds the damage look once when a new hit is found
// in the record. It expects to be called regularly, with dt the time passed since the last call.
void ForwardBaseLayer::disableCategory(bool withSound, float dt) {
    if (!constants) return;
    updateDamage(dt);
    SaveRecord& g = game();
    const size_t n = size_t(category);
    // A difference in either direction gets past this test, so after a repair BuildForward has to
    // clear `damaged` before the next call here.
    if (damaged == g.categoryDisabled[n]) return;

    // The price comes from the undamaged output and the points held now, whether the hit
    // just landed or the band was found damaged at start (points may have grown since).
    const int64_t undamaged = getAttackBySecond();
    const int64_t price = catalogue::repairPrice(category, g.score, undamaged);
    g.repairPrice[n] = price;
    // Stored as well as kept in the record, so the price survives a restart.
    DataManager::saveInt64(SaveKey::indexed(SaveKey::DATA_SAVE_USER_NEED_POWER, category), price);

    // Set after the price is known: getAttackBySecond passes this flag on, and the price needs the
    // undamaged output.
    damaged = true;
    // With no building visible, GetCharCreatePoint has no place to send soldiers from until the
    // repair.
    for (auto& b : buildings) b->setVisible(false);
    clearDamageEffects();
    addExplosions(withSound);
    addFires();
    addBannerAndStripes();
}

void ForwardBaseLayer::addExplosions(bool withSound) {
    const float cx = Util::POINT_CENTER.x;
    const float y = bandEffectsY();
    for (int i = 0; i < 5; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "effects/Cannoneffects/explosion0%d.png", int(draw() % 2) + 1);
        auto blast = bandPicture(name);
        // Ten places 50 apart, from 250 left of the centre to 200 right of it.
        blast->setPosition(cx - 300 + 50 * float(draw() % 10 + 1), y);
        blast->setOpacity(0);
        blast->setScale(0.3f);
        blast->setName("explosion");
        // The blasts start 0.2 s apart and their sound follows the growth: the third waits 0.4 s,
        // grows for 0.7 s, sounds at 1.1 s and fades. The steps sit in a vector because the sound
        // may be left out. Faded blasts remain as unseen children until clearDamageEffects.
        std::vector<tg::RefPtr<tg::FiniteTimeAction>> steps{
            tg::DelayTime::create(0.2f * float(i)),
            tg::Spawn::create(tg::FadeIn::create(0.3f),
                              tg::EaseInOut::create(tg::ScaleTo::create(0.7f, 1), 3)),
        };
        if (withSound) steps.push_back(tg::CallFunc::create([] { AudioManager::playEff(SoundFile::SFX_EXPLOSION_SMALL); }));
        steps.push_back(tg::FadeOut::create(0.2f));
        blast->runAction(tg::Sequence::create(std::move(steps)));
        damageNode->addChild(blast, Util::LAYER_UI + 1);
    }
}

void ForwardBaseLayer::addFires() {
    const float cx = Util::POINT_CENTER.x;
    const float baseY = bandEffectsY() - 20;
    for (int j = 0; j < 10; ++j) {
        // Drawn once and handed on to FireAnCallback, so the animation continues with the set the
        // first picture came from.
        const int kind = int(draw() % 2) + 1;
        char name[64];
        std::snprintf(name, sizeof name, "effects/Fireballs/fire%d_01.png", kind);
        auto fire = bandPicture(name);
        const bool leftSide = draw() % 2 == 1;
        const float offset = 30 * float(draw() % 5 + 1);
        // Fires stand 100 to 220 from the centre on either side, leaving the middle free.
        const float x = leftSide ? cx - 70 - offset : cx + 70 + offset;
        const float y = baseY + 40 * float(draw() % 5);
        fire->setPosition(x, y);
        fire->setOpacity(0);
        fire->setName("fire");
        // The raw pointer is good inside the callback, since the action runs on that very sprite
        // and is stopped when the sprite is cleaned up.
        tg::Sprite* fireRaw = fire.get();
        fire->runAction(tg::Sequence::create({
            tg::DelayTime::create(1),
            tg::FadeIn::create(0.5f),
            tg::DelayTime::create(float(draw() % 5) / 10),
            tg::CallFunc::create([this, fireRaw, kind] { FireAnCallback(fireRaw, kind); }),
        }));
        // Lower fires get the greater depth and are drawn in front; a fire's smoke shares its
        // depth.
        const int depth = Util::LAYER_UI - int(y);
        damageNode->addChild(fire, depth);

        for (int s = 0; s < 3; ++s) {
            std::snprintf(name, sizeof name, "effects/smoke0%d.png", int(draw() % 3) + 1);
            auto smoke = bandPicture(name);
            smoke->setPosition(x, y - 30);
            smoke->setOpacity(0);
            smoke->setName("smoke");
            tg::Sprite* smokeRaw = smoke.get();
            // Puffs of one fire start 0.8 s apart and neighbouring fires 1 s apart: for j = 7 they
            // begin at 2.0, 2.8 and 3.6 s.
            smoke->runAction(tg::Sequence::create(
                tg::DelayTime::create(float(j % 5) + 0.8f * float(s)),
                tg::CallFunc::create([this, smokeRaw] { SmokeAnCallback(smokeRaw); })));
            damageNode->addChild(smoke, depth);
        }
    }
}

void ForwardBaseLayer::FireAnCallback(tg::Sprite* fire, int kind) {
    std::vector<std::string> frames;
    for (int f = 1; f <= 3; ++f) {
        char name[64];
        std::snprintf(name, sizeof name, "effects/Fireballs/fire%d_0%d.png", kind, f);
        frames.emplace_back(name);
    }
    // If a frame cannot be loaded, the fire stays as a still picture.
    if (auto animation = tg::Animation::createWithFileNames(frames, 0.2f))
        fire->runAction(tg::RepeatForever::create(tg::Animate::create(animation)));
}

void ForwardBaseLayer::SmokeAnCallback(tg::Sprite* smoke) {
    // Read once before the loop, as the smoke moves away from it. Each round of 2.3 s rises and
    // grows, fades, shrinks to nothing and returns here while unseen.
    const tg::Vec2 start = smoke->getPosition();
    smoke->runAction(tg::RepeatForever::create(tg::Sequence::create({
        tg::Spawn::create({tg::MoveTo::create(1.5f, {start.x + 10, start.y + 90}), tg::FadeIn::create(0.3f),
                           tg::ScaleTo::create(1.5f, 1)}),
        tg::Spawn::create(tg::FadeOut::create(0.5f), tg::ScaleTo::create(0.5f, 0.5f)),
        tg::ScaleTo::create(0, 0),
        tg::MoveTo::create(0.3f, start),
    })));
}

void ForwardBaseLayer::addBannerAndStripes() {
    const float cx = Util::POINT_CENTER.x;
    const float screenW = Util::POINT_SCREEN.x;
    const float y = bandEffectsY() - 20;

    auto banner = bandPicture(Util::changeImageByLanguage("UI/menu_forward_base_damaged"));
    banner->setPosition(cx - 40, y);
    banner->setOpacity(0);
    // Banner and stripes start the same pulse together, so they brighten and dim in step.
    banner->runAction(pulse());
    banner->setName("banner");
    // Kept for onTouchBegan, which takes its tap area from the banner's position and size.
    damageBanner = banner.get();
    damageNode->addChild(banner, Util::LAYER_UI + 10);
    addRepairSign(*banner);

    auto mask = bandPicture("UI/menu_forward_base_damaged_mask.png");
    mask->setPosition(cx - 40, y);
    // The stripes show just where the mask has picture, so they can travel past the banner's ends
    // without being seen there.
    auto clip = tg::ClippingNode::create(mask);
    clip->setInverted(false);
    clip->setAlphaThreshold(0);
    clip->setName("stripes");
    // A screen 640 wide gives 640 / 461 + 1, about 2.39, so i runs from 0 to 2 and three stripes
    // are laid leftward from the right edge, one width apart.
    for (int i = 0; float(i) < screenW / 461 + 1; ++i) {
        auto stripe = bandPicture("UI/menu_forward_base_damaged_backlines.png");
        const float width = stripe->getContentSize().width;
        stripe->setPosition(screenW - float(i) * width, y);
        stripe->setOpacity(0);
        stripe->runAction(pulse());
        stripes.push_back(stripe.get());
        clip->addChild(stripe);
        if (width <= 0) break;  // no picture: one empty stripe is enough
    }
    damageNode->addChild(clip, Util::LAYER_UI);
}

// The call to action: the banner's red sign pulses with it, nearly out, so its words stand on
// it apart and steady. The sign is 320 wide, its right end 10 inside the picture's and its middle
// 24 below the top.
void ForwardBaseLayer::addRepairSign(const tg::Sprite& banner) {
    const bool japanese = GameLanguage::isJapanese();
    const tg::Size size = banner.getContentSize();
    // The 170 is half the sign's width of 320 plus the 10 it stands in from the picture's end.
    const tg::Vec2 at(banner.getPositionX() + size.width / 2 - 170, banner.getPositionY() + size.height / 2 - 24);
    tg::Label* sign = addLabel(damageNode, japanese ? "被害発生! タップで修理" : "DAMAGED! TAP TO REPAIR", fonts::display(),
                               japanese ? 24.f : 30.f, {255, 255, 255}, {0.5f, 0.5f}, at);
    if (!sign) return;
    standOnField(sign);
    // Leaves 10 free at each end of the sign, whatever the language.
    setTextWithin(sign, sign->getString(), 300);
    sign->setName("sign");
    // One above the banner, so the words are not covered by it. The label goes with the damage
    // node's other children and needs no pointer of its own.
    damageNode->reorderChild(sign, Util::LAYER_UI + 11);
}

void ForwardBaseLayer::updateDamage(float dt) {
    if (!damaged || stripes.empty()) return;
    if (std::any_of(stripes.begin(), stripes.end(), [](tg::Sprite* s) { return !s->isVisible(); })) return;
    const float width = stripes.front()->getContentSize().width;
    // Three stripes 400 wide wrap at 800: one whose centre passes 1000 goes back to about -200.
    // That jump of 1200 is the length of the whole row, so the stripes keep their spacing.
    const float wrapAt = float(stripes.size() - 1) * width;
    const float step = pace::travel(kStripeSpeed, dt);
    for (tg::Sprite* s : stripes) {
        s->setPositionX(s->getPositionX() + step);
        if (s->getPositionX() - width / 2 > wrapAt) s->setPositionX(-width / 2 + step);
    }
    // A damaged base cannot be collapsed.
    if (panelCollapsed) setEnableMenu(true);
    // Stays hidden as long as the band is damaged; BuildForward brings it back after the repair.
    toggleButton->setVisible(false);
}

// --- band and panel ------------------------------------------------------------------

void ForwardBaseLayer::setVisableByEnableLevel(int level) {
    if (!constants) return;
    // The band appears at the level equal to its category, its toggle button one level later: for
    // category 3 these are levels 3 and 4.
    const bool opened = level > category - 1;
    wall.getBandNode()->setVisible(opened);
    // The panels of a band not yet opened stay hidden too: otherwise their build buttons
    // float over the monster and sell bases of a locked band.
    const bool built = game().baseCount[size_t(category)] > 0;
    unbuiltPanel->setVisible(opened && !built);
    builtPanel->setVisible(opened && built);
    EnableBtnByLv(level);
}

void ForwardBaseLayer::EnableBtnByLv(int level) {
    if (toggleMenu) toggleMenu->setVisible(level > category);
}

void ForwardBaseLayer::setEnableMenu(bool open) {
    if (!constants) return;
    AudioManager::playEff(SoundFile::SFX_MENU_IN_OUT);
    // While the tutorial leads to the first band's build button the panel may open but not
    // close: a panel closed then could never be opened again, and the tutorial would wait
    // for a base nobody can buy.
    if (forward_base::hasTutorialHooks(category) && tutorialStatus() == TutorialStatus::BuildFirstBase && !open)
        return;
    // Locked while the panels slide, until EnableMenuFinishCallback releases it, so a second press
    // cannot turn the slide around halfway.
    toggleButton->setEnabled(false);

    const tg::Vec2 target(open ? 0 : kCollapsedPanelX, 0);
    // Stopping a running slide also drops its closing callback; the new slide below brings its
    // own, so the button is still released.
    unbuiltPanel->stopAllActions();
    builtPanel->stopAllActions();
    toggleButton->stopAllActions();
    // Both panels move, though at most one is seen, so a later swap finds the other in the right
    // place. The callback hangs on the unbuilt panel, whose actions run even while it is hidden.
    unbuiltPanel->runAction(tg::Sequence::create(tg::EaseInOut::create(tg::MoveTo::create(kSlideTime, target), 3),
                                                 tg::CallFunc::create([this] { EnableMenuFinishCallback(); })));
    if (forward_base::hasTutorialHooks(category))
        builtPanel->runAction(tg::EaseInOut::create(tg::MoveTo::create(kSlideTime, target), 3));
    else
        builtPanel->runAction(tg::MoveTo::create(kSlideTime, target));
    // Changed at once and not at the end of the slide, so updateDamage asks for an opening just
    // once instead of at every frame.
    panelCollapsed = !open;
    // The button's place follows the panel state, so repeated opens do not walk it down.
    const tg::Vec2 buttonTarget(toggleButton->getPositionX(), open ? toggleOpenY : toggleOpenY + kToggleTravel);
    toggleButton->runAction(tg::Spawn::create(tg::RotateTo::create(kSlideTime, open ? 0.f : 45.f),
                                              tg::EaseInOut::create(tg::MoveTo::create(kSlideTime, buttonTarget), 3)));
}

void ForwardBaseLayer::EnableMenuFinishCallback() {
    toggleButton->setEnabled(true);
    // The tutorial moves on after the panel has arrived, not at the press.
    if (forward_base::hasTutorialHooks(category) && battle.tutorialSubStep == TutorialStep::FirstButton)
        battle.tutorialSubStep = TutorialStep::FirstPressed;
}

void ForwardBaseLayer::EnableMenubtnCallback() { setEnableMenu(panelCollapsed); }

void ForwardBaseLayer::setTouchEnable(bool on) {
    // This flag stands for the whole band: the build, add, banner and upgrade handlers check it
    // too, not just the toggle button.
    if (toggleMenu) toggleMenu->setEnabled(on);
}

bool ForwardBaseLayer::toggleMenuEnabled() const { return toggleMenu && toggleMenu->isEnabled(); }

void ForwardBaseLayer::ChangeForwardByZ() {
    if (!constants) return;
    const int opened = game().openedCategories;
    // Buildings never move once placed and the wall only with its band, so their depths
    // change only with the number of open bands or the wall's height: the same inputs as
    // the last pass leave every depth as it is.
    const float wallHeight = wallY();
    if (depthsSortedFor && depthsSortedFor->opened == opened && depthsSortedFor->wallY == wallHeight) return;
    depthsSortedFor = SortedFor{opened, wallHeight};
    auto reorder = [this](tg::Node* node, int depth) {
        if (node->getLocalZOrder() != depth) battleLayer->reorderChild(node, depth);
    };
    // Bands without a sortDepth, categories 4 and 8, keep the depths given by buildBuildings. For
    // the others, 570 against the wall's 540 puts a building 30 in front of a wall at the same
    // height.
    if (constants->sortDepth) {
        for (auto& b : buildings)
            reorder(b.get(), Util::LAYER_UI + opened * 250 + *constants->sortDepth -
                                 int(b->getPositionY() - float(Util::LAYER_UI)));
    }
    reorder(wall.getBandNode(), Util::LAYER_UI + opened * 250 + 540 - int(wallHeight - float(Util::LAYER_UI)));
}

// --- touches on the banner -----------------------------------------------------------

bool ForwardBaseLayer::onTouchBegan(tg::Touch* touch, tg::Event*, float scrollY) {
    // Touches are taken just while the damage look stands; otherwise they are left to others.
    if (!damageNode || damageNode->getChildrenCount() == 0 || !damageBanner || !touch) return false;
    const tg::Vec2 at = touch->getLocation();
    const tg::Size size = damageBanner->getContentSize();
    // The banner's place is in the scrolled layer and the touch on the screen: a banner at 900
    // with scrollY at -300 is hit around 600. The horizontal position needs no shift.
    const tg::Vec2 centre(damageBanner->getPositionX(), damageBanner->getPositionY() + scrollY);
    const float halfW = size.width / 2 + kBannerSlack;
    const float halfH = size.height / 2 + kBannerSlack;
    if (at.x <= centre.x - halfW || at.x >= centre.x + halfW || at.y <= centre.y - halfH || at.y >= centre.y + halfH)
        return false;
    touchStarted = true;
    touchStart = at;
    return true;
}

void ForwardBaseLayer::onTouchMoved(tg::Touch* touch, tg::Event*, float) {
    // Once the finger has drifted too far the tap is given up, even if it comes back to where it
    // began.
    if (touchStarted && touch && std::fabs(touch->getLocation().y - touchStart.y) > kTapDrift) touchStarted = false;
}

void ForwardBaseLayer::onTouchEnded(tg::Touch* touch, tg::Event*, float) {
    if (touchStarted && touch) {
        // Checked again at the end, since the last position may differ from the last one reported
        // as a move.
        const float dy = touch->getLocation().y - touchStart.y;
        if (dy > -kTapDrift && dy < kTapDrift) updatebtnCallback();
    }
    touchStarted = false;
}

void ForwardBaseLayer::onTouchCancelled(tg::Touch*, tg::Event*, float) {}

// --- buttons -------------------------------------------------------------------------

void ForwardBaseLayer::updatebtnCallback() {
    if (!constants) return;
    // Set when the tutorial is waiting for this very press. It then goes through even with the
    // band's menu disabled, and the sub-step moves on so that the press counts once.
    bool forced = false;
    if (forward_base::hasTutorialHooks(category)) {
        const TutorialStatus status = tutorialStatus();
        if (status == TutorialStatus::BuildFirstBase && battle.tutorialSubStep == TutorialStep::SecondButton) {
            battle.tutorialSubStep = TutorialStep::SecondPressed;
            forced = true;
        } else if (status == TutorialStatus::Repair && battle.tutorialSubStep == TutorialStep::FirstButton) {
            battle.tutorialSubStep = TutorialStep::FirstPressed;
            forced = true;
        }
    }
    if (!toggleMenuEnabled() && !forced) return;
    // Replaces a request still waiting there. The count and the points are untouched here; new
    // bases reach the band through the record.
    battle.events.dialog = DialogRequest{.category = category};
}

void ForwardBaseLayer::ItemBtnCallback(int k) {
    if (!constants || k < 0 || k >= kUpgrades || !toggleMenuEnabled()) return;
    // The tier's state is read from the marks, so it is as fresh as the last call of
    // getAttackBySecond. Index 0 becomes tier 1.
    battle.events.dialog = DialogRequest{.category = category,
                                         .upgradeTier = k + 1,
                                         .tierUnlocked = !lockedMarks[size_t(k)]->isVisible(),
                                         .tierOwned = boughtMarks[size_t(k)]->isVisible()};
}

// --- access --------------------------------------------------------------------------

tg::Sprite* ForwardBaseLayer::getBuilding(int slot) const {
    // A slot out of range gives null, as does a band not yet built; getSpawnPoint answers such a
    // slot with a default point, which a caller cannot tell from a real position there.
    return slot >= 0 && slot < kBuildingSlots ? buildings[size_t(slot)].get() : nullptr;
}
tg::Vec2 ForwardBaseLayer::getSpawnPoint(int slot) const {
    return slot >= 0 && slot < kBuildingSlots ? spawnPoints[size_t(slot)] : tg::Vec2();
}
tg::Sprite* ForwardBaseLayer::getBoughtMark(int k) const {
    return k >= 0 && k < kUpgrades ? boughtMarks[size_t(k)] : nullptr;
}
tg::Sprite* ForwardBaseLayer::getLockedMark(int k) const {
    return k >= 0 && k < kUpgrades ? lockedMarks[size_t(k)] : nullptr;
}
tg::MenuItem* ForwardBaseLayer::getUpgradeButton(int k) const {
    return k >= 0 && k < kUpgrades ? upgradeButtons[size_t(k)] : nullptr;
}

// The caller owns the band, which has no nodes until init is called on it. A category outside 1 to
// 9 gives null.
std::unique_ptr<ForwardBaseLayer> createForwardBaseLayer(int category, BattleState& battle) {
    switch (category) {
        case 1: return std::make_unique<Level1>(battle);
        case 2: return std::make_unique<Level2>(battle);
        case 3: return std::make_unique<Level3>(battle);
        case 4: return std::make_unique<Level4>(battle);
        case 5: return std::make_unique<Level5>(battle);
        case 6: return std::make_unique<Level6>(battle);
        case 7: return std::make_unique<Level7>(battle);
        case 8: return std::make_unique<Level8>(battle);
        case 9: return std::make_unique<Level9>(battle);
        default: return nullptr;
    }
}
