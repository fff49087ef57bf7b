// The mother base's set-up, panel, level change, panel slide and touch switch; the
// cannon's charge and shots are in MainLayerCannon.cpp.
#include "game/battle/BattleState.h"
#include "game/battle/MainLayer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "game/core/DeviceAndTutorial.h"
#include "game/battle/MainLayerSupport.h"
#include "game/battle/catalogue/MotherBaseCatalogue.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/Fonts.h"
#include "game/core/SaveRecord.h"
#include "game/core/GameLanguage.h"
#include "game/core/ModalStack.h"
#include "game/core/NumberText.h"
#include "game/core/SaveKeys.h"
#include "game/core/SoundFiles.h"
#include "game/core/Util.h"
#include "game/services/CommonFunction.h"
#include "game/ui/NodeBuilders.h"
#include "game/ui/ScrollMenu.h"
#include "game/ui/Style.h"

using namespace motherbase;

namespace {

constexpr float kBaseBottom = 120;      // the base picture's bottom edge
constexpr float kLevel3Lift = 20;       // the level-3 picture stands a little higher
constexpr float kChargeBarShift = 15;   // the bar sits right of the frame's centre
// With the rows 380 high, they span y = 160 to 540 around this centre; backgroundTop in Upgrade()
// is that 540.
constexpr float kPanelY = 350;
// The console's rows are centred on kPanelY; the rest of its picture (the description's strip)
// hangs below them.
constexpr float kConsoleRowsHeight = 380;
// The level-up and missile buttons are placed from this height too: 120 and 222 below it, at y =
// 305 and 203.
constexpr float kOutlineY = 425;
// The x that panelNode slides to. Its parts are placed as if the node stood at 0, so moving the
// node alone carries all of them.
constexpr float kCollapsedPanelX = -930;
// Added to the toggle's open height when the panel closes, so the button goes from y = 350 to 555.
constexpr float kToggleTravel = 205;
constexpr float kToggleClosedAngle = 45;
constexpr float kSlideTime = 0.5f;
constexpr float kSlideEaseRate = 3;

const tg::Color3B kPanelTextColour = style::kHeadingText;
const tg::Color3B kDescriptionColour = style::kBodyText;
const tg::Color3B kMissileColour{150, 43, 11};
// The missile description's box keeps this gap from the buttons and the plate's edges; below
// this scale the text would not read.
constexpr float kMissileTextGap = 6;
constexpr float kPanelTextInset = 14;  // the labels' distance from the console's left rim
constexpr float kMissileTextMinScale = 0.5f;
// Down to this scale each line is drawn unwrapped: a word left alone on a line of its own reads
// worse than slightly smaller text.
constexpr float kMissileTextOneLineScale = 0.8f;

// Type is the level number, written into the Japanese or the English text. snprintf cuts at the
// buffer's size, and both texts stay well below 64 bytes for any int.
std::string levelText(int type) {
    char text[64];
    std::snprintf(text, sizeof text, GameLanguage::isJapanese() ? "マザーベース LV.%d" : "MOTHER BASE LV.%d", type);
    return text;
}

// The 0 before the number is fixed text, so the name suits one-digit levels: level 2 gives
// "UI/mother base outline/base02_idle.png".
std::string outlinePicture(int type) {
    char name[64];
    std::snprintf(name, sizeof name, "UI/mother base outline/base0%d_idle.png", type);
    return name;
}

}  // namespace

// Builds no nodes; init() does that. The battle state is shared with the battle's other parts: the
// button callbacks here write their dialog requests and the panel's hidden flag into it.
MainLayer::MainLayer(const ModalStack& modal, BattleState& battle) : modal(modal), battle(battle) {}

// cannonMenu is not in the list because it is a child of baseNode and leaves with it. toggleMenu
// has to be listed, since it sits directly on the battle layer.
MainLayer::~MainLayer() {
    // The nodes live on the battle layer and their actions call back into this object:
    // take them off (stopping the actions) before it goes.
    for (tg::Node* n : {chargeFrame.get(), effectsNode.get(), baseNode.get(), panelNode.get(),
                        static_cast<tg::Node*>(toggleMenu.get())})
        if (n) n->removeFromParentAndCleanup(true);
}

// Builds the mother base once, on band 0. The parts are made with level-1 pictures and placeholder
// texts, and the closing ChangeCannon() call brings them to the stored level. A second call, a
// null layer or another band is logged and refused before anything is changed.
bool MainLayer::init(tg::Layer* layer, int band) {
    if (built) {
        tg::log::error("MainLayer: the mother base is already built");
        return false;
    }
    if (!layer || band != 0) {
        tg::log::error("MainLayer: init needs the battle layer and band 0 (got %s, %d)", layer ? "a layer" : "null",
                       band);
        return false;
    }
    built = true;
    battleLayer = layer;
    // The catalogue counts levels from 1 and the arrays from 0, so level 1 lands in slot 0.
    // attackShown feeds the panel's label and attackPerSecond feeds getAttackBySecond(); they are
    // different catalogue values.
    for (int i = 0; i < kLevels; ++i) {
        const catalogue::MotherBaseLevel& level = catalogue::motherBaseLevel(i + 1);
        attackShown[size_t(i)] = level.cannonDamage;
        attackPerSecond[size_t(i)] = level.attackPerSecond;
        openFrames[size_t(i)] = level.openFrames;
    }

    // The base comes first because buildChargeFrame() ends by placing the charge bars on top of
    // the base picture.
    buildBase();
    buildChargeFrame();

    // Depth of the height rule with ten bands open, for a notional bottom edge at
    // y = 100 − h/2 (h = the level-1 picture's height); later levels keep it.
    const float h = heightOf(baseSprite);
    // This works out as 2 * LAYER_UI + 2940 + h / 2, cut to an int: with h = 200 it is 2 *
    // LAYER_UI + 3040. The charge frame and the effects node are set 10 and 20 above it, so they
    // are drawn over the base.
    const int depth = int(float(Util::LAYER_UI) + 3040 - ((100 - h / 2) - float(Util::LAYER_UI)));
    battleLayer->addChild(baseNode, depth);
    battleLayer->addChild(chargeFrame, depth + 10);
    battleLayer->addChild(effectsNode, depth + 20);

    const int stored = DataManager::loadData(SaveKey::DATA_SAVE_USER_CANNON_TYPE, 1);
    // Set before Upgrade() and refreshAttackLabel(), which run ahead of ChangeCannon().
    // ChangeCannon() also saves the level it is given, so a stored value outside the range is
    // replaced by the clamped one.
    cannonType = clampLevel(stored);
    if (cannonType != stored)
        tg::log::error("MainLayer: stored mother-base level %d is outside 1..%d; using %d", stored, kLevels,
                       cannonType);
    SetAIPos();
    Upgrade();
    panelCollapsed = false;
    refreshAttackLabel();
    ChangeCannon(cannonType);
    return true;
}

// Creates the four nodes that hold the base's parts, then the tap button, the base picture and its
// light. Pictures are centred at half their height plus kBaseBottom, so a picture 200 high has its
// centre at y = 220 and its bottom edge at 120. A picture that cannot be loaded is left out, and
// its pointer is tested wherever it is used later.
void MainLayer::buildBase() {
    const float cx = Util::POINT_CENTER.x;
    chargeFrame = tg::Node::create();
    effectsNode = tg::Node::create();
    baseNode = tg::Node::create();
    cannonTimer = tg::Node::create();
    baseNode->addChild(cannonTimer);

    auto tap = imageButton(kDetectPicture, kDetectPicture, [this](tg::Ref*) { CannonbtnCallback(); });
    tap->setPosition(cx, heightOf(tap.get()) / 2 + kBaseBottom);
    cannonButton = tap.get();
    cannonMenu = ScrollMenu::create(tap);
    cannonMenu->setPosition(0, 0);
    baseNode->addChild(cannonMenu, Util::LAYER_UI + 10);

    if (auto sprite = tg::Sprite::create(basePicture(1, "idle", 1))) {
        sprite->setPosition(cx, heightOf(sprite.get()) / 2 + kBaseBottom);
        baseSprite = sprite.get();
        baseNode->addChild(sprite, Util::LAYER_BG + 1);
    }
    if (auto light = tg::Sprite::create(lightPicture(1))) {
        light->setPosition(cx, heightOf(light.get()) / 2 + kBaseBottom);
        // One blink lasts 1.3 s: the light fades out over 0.3 s, the zero-length fade-in brings it
        // back at once, and it stays lit for 1 s.
        light->runAction(tg::RepeatForever::create(tg::Sequence::create(
            {tg::FadeOut::create(0.3f), tg::FadeIn::create(0), tg::DelayTime::create(1)})));
        lightSprite = light.get();
        // It shares the base picture's depth and is added after it, which puts the light on top.
        baseNode->addChild(light, Util::LAYER_BG + 1);
    }
}

// Makes the frame, the full bar and the growing bar as children of chargeFrame, so hiding that one
// node hides the whole gauge. The adding order is the drawing order: both bars lie over the frame.
void MainLayer::buildChargeFrame() {
    if (auto frame = tg::Sprite::create("UI/cannon_power_frame.png")) {
        chargeFrameSprite = frame.get();
        chargeFrame->addChild(frame);
    }
    if (auto full = tg::Sprite::create("UI/cannon_power_bar_full.png")) {
        full->setVisible(false);
        fullBarSprite = full.get();
        chargeFrame->addChild(full);
    }
    if (auto barPicture = tg::Sprite::create("UI/cannon_power_bar.png")) {
        auto bar = tg::ProgressTimer::create(barPicture.get());
        bar->setType(tg::ProgressTimer::Type::Bar);
        // The midpoint at the left edge and a change rate in x only make the bar grow from left to
        // right at full height.
        bar->setMidpoint({0, 0.5f});
        bar->setBarChangeRate({1, 0});
        bar->setPercentage(0);
        chargeBar = bar.get();
        chargeFrame->addChild(bar);
    }
    chargeFrame->setVisible(false);
    placeBaseSprite();
}

// Places the base picture for the current level and then the gauge on its top edge. It has to run
// after each picture change, because the heights enter the sums. With a picture 200 high and a
// frame 40 high, the centres are at y = 220 and 340; at level 3 both are 20 higher.
void MainLayer::placeBaseSprite() {
    const float cx = Util::POINT_CENTER.x;
    const float lift = cannonType == 3 ? kLevel3Lift : 0;
    idlePosition = {cx, heightOf(baseSprite) / 2 + kBaseBottom + lift};
    if (baseSprite) baseSprite->setPosition(idlePosition);
    // The charge frame stands on the base picture; the bars follow it.
    const tg::Vec2 frameAt{cx, idlePosition.y + heightOf(baseSprite) / 2 + heightOf(chargeFrameSprite) / 2};
    if (chargeFrameSprite) chargeFrameSprite->setPosition(frameAt);
    if (fullBarSprite) fullBarSprite->setPosition(frameAt);
    if (chargeBar) chargeBar->setPosition(frameAt.x + kChargeBarShift, frameAt.y);
}

void MainLayer::SetAIPos() {
    const float cx = Util::POINT_CENTER.x;
    // Six points in a shallow arc in front of the base: the outer ones are at y = 400, the middle
    // ones at 300.
    exits = {{{cx - 225, 400}, {cx - 135, 350}, {cx - 55, 300}, {cx + 45, 300}, {cx + 135, 350}, {cx + 225, 400}}};
}

// An index outside the range is not an error: a negative one gives the first point, one past the
// end gives the last.
tg::Vec2 MainLayer::GetAIVec2(int i) const { return exits[size_t(std::clamp(i, 0, kExits - 1))]; }

// This is the catalogue's attack per second for the current level, not the cannon damage that the
// panel shows as attack power.
int64_t MainLayer::getAttackBySecond() const { return attackPerSecond[size_t(levelIndex())]; }

float MainLayer::GetCannonSizeW() const { return widthOf(baseSprite); }

// The picture's height less a fixed trim. GetCannonSizeW() returns the full width without a trim.
float MainLayer::GetCannonSizeH() const {
    // The gauge's trim row: the game only ever shows the second.
    constexpr int kGaugeRow = 1;
    return heightOf(baseSprite) - heightTrim[size_t(kGaugeRow)];
}

// Builds the sliding panel and its toggle button; it does not raise the level. Each call would put
// another panel on the layer, so init() calls it once. Nearly every x position is derived from the
// background's width, with extra offsets on tablets.
void MainLayer::Upgrade() {
    const bool japanese = GameLanguage::isJapanese();
    const bool tablet = isTablet();
    const float t70 = tablet ? 70 : 0;
    const float t30 = tablet ? 30 : 0;
    const float tab80 = tablet ? 80 : 0;
    const float cx = Util::POINT_CENTER.x;

    panelNode = tg::Node::create();
    battleLayer->addChild(panelNode, Util::LAYER_UI + 4655);

    float backgroundWidth = 0;
    float backgroundHeight = 0;
    const float backgroundY = kPanelY;
    if (auto background = tg::Sprite::create("UI/menu_mother_base.png")) {
        backgroundWidth = widthOf(background.get());
        backgroundHeight = heightOf(background.get());
        // Moves the anchor from the picture's middle to the middle of the rows, 190 below its top
        // edge. For a picture 500 high the anchor is 1 - 190 / 500 = 0.62; placed at y = 350, the
        // picture then reaches from 40 to 540.
        background->setAnchorPoint({0.5f, 1 - kConsoleRowsHeight / 2 / backgroundHeight});
        background->setPosition(backgroundWidth + 100 + tab80, backgroundY);
        panelBackground = background.get();
        panelNode->addChild(background);
    } else {
        tg::log::error("MainLayer: the panel has no background picture; placing its parts as if 0 wide");
    }
    const float backgroundX = backgroundWidth + 100 + tab80;
    const float backgroundRight = backgroundX + backgroundWidth / 2;
    const float backgroundTop = backgroundY + kConsoleRowsHeight / 2;
    const float backgroundBottom = backgroundTop - backgroundHeight;

    const tg::Vec2 current{backgroundWidth + 40 + t30, kOutlineY};
    if (auto outline = tg::Sprite::create(outlinePicture(1))) {
        outline->setPosition(current);
        currentOutline = outline.get();
        panelNode->addChild(outline);
    }
    if (auto outline = tg::Sprite::create(outlinePicture(2))) {
        // Half the outline's own width is added so that its left edge, not its centre, lies a
        // quarter of the background's width right of the current outline's centre, plus 70 on a
        // tablet.
        outline->setPosition(current.x + backgroundWidth / 4 + widthOf(outline.get()) / 2 + t70, kOutlineY);
        nextOutline = outline.get();
        panelNode->addChild(outline);
    }

    const float textX = current.x - 110;
    // The labels start on the console's left edge (on a tablet left of it): a strip of its glass
    // with the rim goes under them, as much of the strip as keeps them clear of the rim.
    if (const float plateLeft = backgroundX - backgroundWidth / 2; textX - kPanelTextInset < plateLeft) {
        if (auto wing = tg::Sprite::create("UI/menu_mother_base_wing.png")) {
            const tg::Size full = wing->getContentSize();
            // The cut starts at the picture's left side, so the rim stays whatever the width. On a
            // tablet with a background 360 wide, plateLeft is 360 and textX 320, which gives a
            // strip of 360 - 320 + 14 = 54, limited to the picture's own width.
            wing->setTextureRect({0, 0, std::min(plateLeft - textX + kPanelTextInset, full.width), full.height});
            wing->setAnchorPoint({1, 1});
            wing->setPosition(plateLeft, backgroundTop);
            panelNode->addChild(wing);
        }
    }
    // The level and attack texts here are placeholders. ChangeCannon() and refreshAttackLabel()
    // write the real ones before init() returns.
    levelLabel = addLabel(panelNode.get(), levelText(1), fonts::display(), 26, kPanelTextColour, {0, 0.5f},
                          {textX, backgroundY - (japanese ? 45.0f : 40.0f)});
    attackLabel = addLabel(panelNode.get(), "ATTACK POWER: 0", fonts::display(), 26, kPanelTextColour, {0, 0.5f},
                           {textX, backgroundTop - (japanese ? 30.0f : 26.0f)});
    standOnField(levelLabel);
    standOnField(attackLabel);

    // The panel lies over the cannon's tap area: its buttons swallow the touch, so buying a
    // missile or a level never charges the cannon as well.
    auto menu = tg::Menu::create();
    menu->setPosition(0, 0);
    panelNode->addChild(menu);

    auto levelUp = imageButton(Util::changeImageByLanguage("UI/btn_base_lv_up"),
                          Util::changeImageByLanguage("UI/btn_base_lv_up_press"),
                          [this](tg::Ref*) { UpgradeBtnCallback(); });
    levelUp->setPosition(backgroundRight - widthOf(levelUp.get()), current.y - 120);
    levelUpButton = levelUp.get();
    menu->addItem(levelUp);

    auto add = imageButton("UI/btn_add.png", "UI/btn_add_press.png", [this](tg::Ref*) { AutoDefenseBtnCallback(); });
    // addMissileButton must be set before buildMissileSection() is called, as that method reads
    // the button's box to place the count and the description.
    add->setPosition(backgroundRight - widthOf(add.get()) - 80, current.y - 222);
    addMissileButton = add.get();
    menu->addItem(add);
    buildMissileSection(panelNode.get(), {textX, add->getPositionY()}, backgroundRight, backgroundBottom);

    auto toggle = imageButton(style::kCloseButtonPicture, "", [this](tg::Ref*) { EnableMenubtnCallback(); });
    toggleOpenPosition = {cx + 280 + tab80 / 2, kPanelY};
    toggle->setPosition(toggleOpenPosition);
    toggleButton = toggle.get();
    // Scroll-tolerant like the base's other buttons, so a drag from it still scrolls the field.
    toggleMenu = ScrollMenu::create(toggle);
    toggleMenu->setPosition(0, 0);
    // The toggle hangs on the battle layer instead of panelNode, so it stays in reach when the
    // panel slides off to the left. Its depth is 45 above the panel's, which keeps it on top while
    // they overlap.
    battleLayer->addChild(toggleMenu, Util::LAYER_UI + 4700);
}

// Lays out the stock count, the title and the two description lines around the add button. The
// count is built from right to left, and the description gets the space left between the lowest of
// these parts and the plate's bottom.
void MainLayer::buildMissileSection(tg::Node* parent, tg::Vec2 textAt, float plateRight, float plateBottom) {
    const SaveRecord& g = game();
    const bool japanese = GameLanguage::isJapanese();
    const tg::Rect add = addMissileButton->getBoundingBox();
    const float buttonY = addMissileButton->getPositionY();

    // Right-aligned, ending 10 inside the button's box. The count ends where this text begins:
    // with the button's left edge at 500 and "/10" 60 wide, "/10" ends at 510 and the count at
    // 450, so a longer number grows to the left.
    tg::Label* outOf = addLabel(parent, "/10", fonts::display(), 26, kMissileColour, {1, 0.5f},
                                {add.minX() + 10, buttonY - 8});
    const float stockRight = outOf ? outOf->getPositionX() - widthOf(outOf) : add.minX() + 10;
    missileLabel = addLabel(parent, std::to_string(g.defenseLevel), fonts::display(), 40, kMissileColour, {1, 0.5f},
                            {stockRight, buttonY - 8});

    const float titleY = textAt.y + 22;
    standOnField(addLabel(parent, japanese ? "自動防衛ミサイル" : "AUTO DEFENSE MISSILES", fonts::display(), 20,
                          kPanelTextColour, {0, 0.5f}, {textAt.x, titleY}));
    // At their own place the two lines run over the count and the button: they go under them,
    // in the plate's strip below the rows, wrapped at its width (drawn smaller only if they
    // would not fit).
    const float size = japanese ? 20 : 26;
    std::vector<tg::Label*> lines;
    lines.push_back(addLabel(parent, japanese ? "モンスターからの攻撃を自動的に迎撃し、" : "Automatically counter the attack from",
                             fonts::regular(), size, kDescriptionColour, {0, 0.5f}, {textAt.x, titleY - 20}));
    lines.push_back(addLabel(parent, japanese ? "各施設への被害を防ぎます。" : "the monster.", fonts::regular(), size,
                             kDescriptionColour, {0, 0.5f}, {textAt.x, titleY - 44}));
    // The lower of the button's and the count's bottom edges decides. With edges at 170 and 175
    // the box starts at 164; with the plate's bottom at 40 it is 164 - 40 - 6 = 118 high.
    const float boxTop =
        std::min(add.minY(), missileLabel ? missileLabel->getBoundingBox().minY() : add.minY()) - kMissileTextGap;
    const tg::Size box{plateRight - kMissileTextGap - textAt.x, boxTop - plateBottom - kMissileTextGap};
    float oneLine = 1.0f;
    for (tg::Label* line : lines)
        if (line) {
            // Zero dimensions take off any wrapping, so the width read next is that of the whole
            // line. The longer line sets the common scale; the added 1 leaves a little room and
            // avoids dividing by 0 for an empty line.
            line->setDimensions(0, 0);
            oneLine = std::min(oneLine, box.width / (line->getContentSize().width + 1));
        }
    // In a box 400 wide, a line of 449 needs 400 / 450 = 0.89, which is at least 0.8, so that
    // scale is passed on and the line stays whole. A line of 549 would need 0.73, so 1 is passed
    // and the text is wrapped instead.
    fitLinesInBox(lines, {textAt.x, boxTop}, box, kMissileTextMinScale,
                  oneLine >= kMissileTextOneLineScale ? oneLine : 1.0f);
    for (tg::Label* line : lines) standOnField(line);
}

// Saves the level and brings the pictures, texts and gauge in line with it. An out-of-range level
// is logged and clamped. Any charge built up so far is dropped.
void MainLayer::ChangeCannon(int type) {
    const int level = clampLevel(type);
    if (level != type) tg::log::error("MainLayer: mother-base level %d is outside 1..%d; using %d", type, kLevels, level);
    DataManager::saveData(SaveKey::DATA_SAVE_USER_CANNON_TYPE, level);
    cannonType = level;
    if (!built) return;  // init shows the stored level
    if (baseSprite) baseSprite->setSpriteFrame(basePicture(level, "idle", 1));
    // Follows the picture change because the new height moves the base, and the light below takes
    // the idlePosition computed here.
    placeBaseSprite();
    // The light is an overlay of the base picture: it keeps to the base's place.
    if (lightSprite && lightSprite->setTexture(lightPicture(level))) lightSprite->setPosition(idlePosition);
    if (levelLabel) levelLabel->setString(levelText(level));
    // cannonType has to be set by now: the attack label refreshed in there takes the level from
    // this object, not from the argument.
    ChangeCannonSp(level);
    charge = 0;
    if (chargeBar) chargeBar->setPercentage(0);
    // Stops whatever animation still runs on the gauge before hiding it, so that a leftover step
    // cannot act on it afterwards.
    chargeFrame->stopAllActions();
    chargeFrame->setVisible(false);
}

// Updates the panel's outlines and buttons for a level. Below the top the next outline shows level
// + 1; at the top there is no such picture, so the outline and the level-up button are hidden and
// LEVEL MAX takes their place.
void MainLayer::ChangeCannonSp(int type) {
    const int level = clampLevel(type);
    if (currentOutline) currentOutline->setTexture(outlinePicture(level));
    const bool top = level == kLevels;
    if (levelUpButton) levelUpButton->setVisible(!top);
    if (nextOutline) {
        nextOutline->setVisible(!top);
        if (!top) nextOutline->setTexture(outlinePicture(level + 1));
    }
    // The label is made the first time the top level is shown and is only shown or hidden after
    // that. The hidden outline still supplies its position.
    if (top && !levelMaxLabel && nextOutline) {
        const bool japanese = GameLanguage::isJapanese();
        // Left-aligned where the next level's picture begins.
        const tg::Vec2 at{nextOutline->getPositionX() - widthOf(nextOutline) / 2,
                          nextOutline->getPositionY() - (japanese ? 10.0f : 0.0f)};
        levelMaxLabel = addLabel(panelNode.get(), "LEVEL MAX", fonts::regular(), japanese ? 40 : 60,
                                 kPanelTextColour, {0, 0.5f}, at);
    }
    if (levelMaxLabel) levelMaxLabel->setVisible(top);
    refreshAttackLabel();
}

void MainLayer::refreshAttackLabel() {
    if (attackLabel) attackLabel->setString("ATTACK POWER: " + GetStringByScore(attackShown[size_t(levelIndex())]));
}

// Only records the request. The battle scene collects it and LayerManager::update() opens the
// window after the frame's damage, so nothing opens inside the touch handling. A press is ignored
// while the modal stack is held.
void MainLayer::AutoDefenseBtnCallback() {
    if (modal.isHeld()) return;
    battle.events.dialog = DialogRequest{.category = 0, .missiles = true};
}

// The same request without the missile flag: category 0 alone asks for the mother base's own
// window.
void MainLayer::UpgradeBtnCallback() {
    if (modal.isHeld()) return;
    battle.events.dialog = DialogRequest{.category = 0};
}

void MainLayer::EnableMenubtnCallback() {
    if (modal.isHeld()) return;
    // The collapsed flag serves as the wanted state: a collapsed panel is opened, an open one is
    // closed.
    setEnableMenu(panelCollapsed);
}

// Runs as the last step of the panel's slide and gives back the toggle, which setEnableMenu()
// disabled so that a second press cannot reverse the slide halfway.
void MainLayer::EnableMenuFinishCallback() {
    if (toggleButton) toggleButton->setEnabled(true);
}

// Slides the panel in or out and turns the toggle to match. The flags and the cannon menu change
// at the start of the slide, so other code sees the new state 0.5 s before the picture has
// settled. Does nothing until the panel has been built.
void MainLayer::setEnableMenu(bool open) {
    if (!panelNode) return;
    AudioManager::playEff(SoundFile::SFX_MENU_IN_OUT);
    if (toggleButton) toggleButton->setEnabled(false);
    battle.motherBasePanelHidden = !open;
    // A slide still running is dropped together with its finishing callback; the new sequence
    // brings its own, so the toggle is still enabled again at the end.
    panelNode->stopAllActions();
    panelNode->runAction(tg::Sequence::create(
        tg::EaseInOut::create(tg::MoveTo::create(kSlideTime, {open ? 0 : kCollapsedPanelX, 0}), kSlideEaseRate),
        tg::CallFunc::create([this] { EnableMenuFinishCallback(); })));
    cannonMenu->setEnabled(open);
    panelCollapsed = !open;
    if (toggleButton) {
        // Both targets are absolute, so a turn cut short by stopAllActions() still ends at exactly
        // 0 or 45 degrees and at the right height.
        const tg::Vec2 to = open ? toggleOpenPosition : toggleOpenPosition + tg::Vec2{0, kToggleTravel};
        toggleButton->stopAllActions();
        toggleButton->runAction(tg::Spawn::create(tg::RotateTo::create(kSlideTime, open ? 0 : kToggleClosedAngle),
                                                  tg::MoveTo::create(kSlideTime, to)));
    }
}

// Switches the cannon and the toggle, but the tutorial can overrule the caller: while charging is
// taught the cannon stays on even for false, and during the first build and the repair both stay
// off even for true. The panel's own buttons are not touched here.
void MainLayer::setTouchEnable(bool on) {
    if (!cannonMenu) return;
    switch (tutorialStatus()) {
        case TutorialStatus::ChargeCannon:
            cannonMenu->setEnabled(true);
            toggleMenu->setEnabled(false);
            break;
        case TutorialStatus::BuildFirstBase:
        case TutorialStatus::Repair:
            cannonMenu->setEnabled(false);
            toggleMenu->setEnabled(false);
            break;
        default:
            cannonMenu->setEnabled(on);
            // While the cannon is not idle the toggle keeps its present state, whatever the caller
            // asks for.
            if (cannonState == kIdle) toggleMenu->setEnabled(on);
            break;
    }
}
