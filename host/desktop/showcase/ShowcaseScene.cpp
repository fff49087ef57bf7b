/*
 * Builds the whole scene once in init(), then keeps it moving in two ways: repeated actions run on
 * the nodes by themselves, while update() recomputes the counter and the bar from the elapsed
 * time. The add... methods hand their nodes to the scene tree and keep plain pointers to the few
 * that change later. A font or digit strip may be missing, so update() and onButton() test those
 * pointers before use. A tap travels from the menu item through a lambda to onButton().
 */
#include "host/desktop/showcase/ShowcaseScene.h"

#include <cmath>
#include <string>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ProgressTimer.h"
#include "game/services/CommonFunction.h"
#include "host/desktop/showcase/ShowcaseAssets.h"

namespace tg::desktop {
namespace {

using showcase::pictureOr;

// Horizontal places are worked out from this width alone, so the centre is x = 320; only vertical
// places add the visible origin.
constexpr float kDesignWidth = 640;
constexpr const char* kButtonPicture = "UI/btn_build_base.png";
constexpr const char* kButtonPressedPicture = "UI/btn_build_base_press.png";

// Null when no font was found or the label cannot be made, so callers wrap the call in an if and
// simply leave that text out.
RefPtr<Label> makeLabel(const std::string& text, const std::string& font, float size, Color3B colour) {
    if (font.empty()) return nullptr;
    auto label = Label::createWithTTF(text, font, size);
    if (label) label->setColor(colour);
    return label;
}

}  // namespace

RefPtr<ShowcaseScene> ShowcaseScene::create() { return createWithInit<ShowcaseScene>(); }

// The order of the add... calls does not settle what covers what: each node gets an explicit z
// value, from -10 for the sky up to 20 for the button.
bool ShowcaseScene::init() {
    if (!Scene::init()) return false;
    Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size visible = director->getVisibleSize();
    addBackground(origin, visible);
    addMonster({kDesignWidth / 2, origin.y + visible.height * 0.52f});
    addSoldiers(origin, visible);
    addTitles(origin, visible);
    addCounterAndBar(origin, visible);
    addMenu(origin, visible);
    scheduleUpdate();
    return true;
}

void ShowcaseScene::addBackground(Vec2 origin, Size visible) {
    auto sky = LayerColor::create(Color4B(18, 28, 54, 255), visible.width, visible.height);
    sky->setPosition(origin);
    addChild(sky, -10);
    // The band starts at 25% of the visible height and is 35% tall, so it ends at 60%: from 240 to
    // 576 when the height is 960 and the origin is 0.
    auto horizon = LayerColor::create(Color4B(40, 62, 104, 255), visible.width, visible.height * 0.35f);
    horizon->setPosition(origin.x, origin.y + visible.height * 0.25f);
    addChild(horizon, -9);
    auto ground = pictureOr("BG/ground_loop.png", {800, 330}, Color4B(58, 92, 52, 255));
    // Anchored at its bottom centre, so the lower edge stays on the visible bottom whatever height
    // the picture has.
    ground->setAnchorPoint({0.5f, 0});
    ground->setPosition(kDesignWidth / 2, origin.y);
    addChild(ground, -8);
    auto base = pictureOr("MotherBase/mother_base01_idle01.png", {220, 160}, Color4B(90, 110, 140, 255));
    base->setPosition(kDesignWidth / 2, origin.y + 130);
    addChild(base, 5);
}

void ShowcaseScene::addMonster(Vec2 centre) {
    auto monster = pictureOr("Boss/monster01_idle01.png", {260, 250}, Color4B(170, 60, 60, 255));
    monster->setPosition(centre);
    // This is also the scale the breathing returns to; change one without the other and the first
    // cycle starts with a different size than the later ones.
    monster->setScale(0.8f);
    // Breathing and pacing: two forever actions side by side.
    monster->runAction(RepeatForever::create(
        Sequence::create(EaseInOut::create(ScaleTo::create(0.8f, 0.84f, 0.78f), 2),
                         EaseInOut::create(ScaleTo::create(0.8f, 0.8f), 2))));
    // The two relative moves cancel out (+90, then -90), so the monster paces between x = 320 and
    // 410 without drifting away over time.
    monster->runAction(RepeatForever::create(
        Sequence::create(EaseInOut::create(MoveBy::create(2.5f, {90, 0}), 2),
                         EaseInOut::create(MoveBy::create(2.5f, {-90, 0}), 2))));
    // A plain pointer: the local reference ends with this method, and from then on the scene tree
    // keeps the monster alive.
    monster_ = monster.get();
    addChild(monster, 2);

    auto lockOn = pictureOr("effects/lock_on01.png", {110, 110}, Color4B(255, 80, 80, 140));
    // Child positions are in the parent's own space, so half its content size is its middle: (130,
    // 125) for the 260 x 250 placeholder. As a child, the marker follows the pacing and breathing.
    lockOn->setPosition(monster->getContentSize().width / 2, monster->getContentSize().height / 2);
    lockOn->runAction(RepeatForever::create(RotateBy::create(3, 360)));
    lockOn->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.6f, 90), FadeTo::create(0.6f, 255))));
    monster->addChild(lockOn, 1);
}

void ShowcaseScene::addSoldiers(Vec2 origin, Size /*visible*/) {
    // A column marching from the base toward the monster, each one delayed a little.
    for (int i = 0; i < 8; ++i) {
        auto soldier = pictureOr("Char/0_walk01.png", {28, 36}, Color4B(120, 200, 255, 255));
        // Eight columns 30 apart, from x = 215 to 425, which centres the row on 320.
        const Vec2 start{kDesignWidth / 2 - 105 + 30.0f * i, origin.y + 220};
        soldier->setPosition(start);
        // Invisible from the start, because the delay below leaves a soldier standing for up to
        // 2.45 s (0.35 x 7) before its first fade in.
        soldier->setOpacity(0);
        // Place puts the soldier back at its start; without it each lap's relative move would
        // begin 260 higher than the last.
        auto march = Sequence::create({Place::create(start), FadeIn::create(0.2f), MoveBy::create(2.4f, {0, 260}),
                                       FadeOut::create(0.3f)});
        soldier->runAction(Sequence::create(DelayTime::create(0.35f * i), RepeatForever::create(march)));
        addChild(soldier, 4);
    }
}

void ShowcaseScene::addTitles(Vec2 origin, Size visible) {
    const float top = origin.y + visible.height;
    if (auto title = makeLabel("TERRAGUARD", showcase::titleFont(), 64, Color3B(255, 214, 96))) {
        title->setPosition(kDesignWidth / 2, top - 70);
        // The second tint equals the label's starting colour, so the loop closes without a visible
        // jump.
        title->runAction(RepeatForever::create(
            Sequence::create(TintTo::create(1.2f, 255, 150, 80), TintTo::create(1.2f, 255, 214, 96))));
        addChild(title, 10);
    }
    const std::string jp = showcase::japaneseFont();
    if (auto subtitle = makeLabel("エンジン ショーケース — 怪獣を倒せ!", jp, 30, Color3B::white())) {
        subtitle->setPosition(kDesignWidth / 2, top - 130);
        addChild(subtitle, 10);
    }
    CommonFunction* host = CommonFunction::getInstance();
    char info[160];
    std::snprintf(info, sizeof info, "visible %.0f x %.0f  ·  %s  ·  %s", visible.width, visible.height,
                  host->isTablet() ? "tablet" : "phone", host->getApplicationLanguage().c_str());
    if (auto line = makeLabel(info, jp, 20, Color3B(170, 190, 220))) {
        line->setPosition(kDesignWidth / 2, top - 312);
        addChild(line, 10);
    }
}

void ShowcaseScene::addCounterAndBar(Vec2 origin, Size visible) {
    const float top = origin.y + visible.height;
    showcase::DigitStrip strip = showcase::digitStrip();
    if (!strip.file.empty()) {
        auto counter = LabelAtlas::create("0", strip.file, strip.cellWidth, strip.cellHeight, strip.firstChar);
        if (counter) {
            // Centred, so the number grows evenly to both sides as it gains digits.
            counter->setAnchorPoint({0.5f, 0.5f});
            counter->setPosition(kDesignWidth / 2, top - 185);
            counter_ = counter.get();
            addChild(counter, 10);
        }
    }
    auto frame = pictureOr("UI/monster_hp_frame.png", {360, 50}, Color4B(30, 34, 48, 255));
    frame->setPosition(kDesignWidth / 2, top - 245);
    addChild(frame, 10);
    auto barPicture = pictureOr("UI/monster_hp_bar.png", {320, 22}, Color4B(220, 60, 70, 255));
    auto bar = ProgressTimer::create(barPicture.get());
    if (bar) {
        bar->setType(ProgressTimer::Type::Bar);
        // The midpoint's x of 0 pins the fill to the left edge, and the change rate below lets
        // only the width shrink; at 50% the left half remains.
        bar->setMidpoint({0, 1});
        bar->setBarChangeRate({1, 0});
        bar->setPercentage(100);
        bar->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
        bar_ = bar.get();
        frame->addChild(bar);
    }
}

void ShowcaseScene::addMenu(Vec2 origin, Size /*visible*/) {
    RefPtr<MenuItem> button;
    // Captures the scene by plain pointer, which holds as long as the button does not outlive the
    // scene that contains it.
    auto onTap = [this](Ref*) { onButton(); };
    if (FileUtils::getInstance().isFileExist(kButtonPicture)) {
        button = MenuItemImage::create(kButtonPicture, kButtonPressedPicture, onTap);
    }
    // Reached both when the picture is missing and when making the image item failed, so the calls
    // below have a button to work on.
    if (!button) {
        auto normal = pictureOr("", {180, 80}, Color4B(40, 140, 90, 255));
        auto pressed = pictureOr("", {180, 80}, Color4B(30, 100, 64, 255));
        button = MenuItemSprite::create(normal, pressed, nullptr, onTap);
    }
    button->setPosition(kButtonPosition.x, origin.y + kButtonPosition.y);
    auto menu = Menu::create(button);
    // With the menu at the origin, the button's position inside it is also its position in the
    // scene.
    menu->setPosition(0, 0);
    addChild(menu, 20);
    if (auto label = makeLabel("taps: 0", showcase::japaneseFont(), 24, Color3B::white())) {
        label->setPosition(kButtonPosition.x, origin.y + kButtonPosition.y + 64);
        tapLabel_ = label.get();
        addChild(label, 20);
    }
}

void ShowcaseScene::onButton() {
    ++taps_;
    log::info("showcase: button tapped (%d)", taps_);
    if (tapLabel_) tapLabel_->setString("taps: " + std::to_string(taps_));
    // A jump with no displacement: 60 up and back down in half a second, adding nothing to the
    // pacing.
    if (monster_) monster_->runAction(JumpBy::create(0.5f, {0, 0}, 60, 1));
}

void ShowcaseScene::update(float dt) {
    // Both displays derive from this running total and not from a per-frame step, so the frame
    // rate does not change their speed; after 10 s the counter shows 1370.
    elapsed_ += dt;
    // Points tick up like the battle's score; the bar drains and refills every 6 s.
    if (counter_) counter_->setString(std::to_string(int64_t(elapsed_ * 137)));
    // At 7.5 s the remainder is 1.5, which gives 75%. The bar falls steadily and jumps back to
    // full at each multiple of 6 s.
    if (bar_) bar_->setPercentage(float(100 - std::fmod(elapsed_, 6.0) / 6.0 * 100));
}

}  // namespace tg::desktop
