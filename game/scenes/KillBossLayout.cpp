// The result screen's layout: the battle picture under a shade, the title group (banner
// and close button) and the main group (record panel, six rows, share button and badge),
// both sliding in from the right.
#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/core/AppDelegate.h"
#include "game/core/Fonts.h"
#include "game/core/SaveRecord.h"
#include "game/core/Util.h"
#include "game/scenes/KillBossScene.h"
#include "game/ui/NodeBuilders.h"
#include "game/ui/Style.h"

namespace {

constexpr const char* kShade = style::kBlackoutPicture;
constexpr char kTitlePicture[] = "UI/menu_battle_result_title";
constexpr char kMainPicture[] = "UI/menu_battle_result_main";
constexpr const char* kCloseButton = style::kCloseButtonPicture;
constexpr char kShareButton[] = "UI/btn_share_result";
constexpr char kShareButtonPressed[] = "UI/btn_share_result_press";
constexpr char kBadge[] = "UI/btn_screenshot_bonus";

constexpr float kTitleBelowTop = 250;
constexpr float kCloseInset = 40;
constexpr float kCloseAngle = 45;
constexpr float kMainGap = 10;
constexpr float kShareFromRight = 275;
constexpr float kShareBelowBottom = 5;
constexpr float kBadgeInset = 14;
constexpr float kBadgePulseScale = 0.8f;
constexpr float kBadgePulseSeconds = 0.5f;

// Rows: the first 60 below the panel's top, one every 26; captions from the panel's left,
// values to its right, each in a 420 × 26 box.
constexpr float kFirstRowBelowTop = 60;
constexpr float kRowStep = 26;
constexpr float kRowFontSize = 24;
constexpr float kRowBoxWidth = 420;
constexpr float kRowBoxHeight = 26;
constexpr float kRowInset = 30;  // between the panel's edges and the text
const tg::Color3B kRowColour = style::kBodyText;

// Final x of both panels: the centre of the visible area, reached after the slide.
float slidEndX() { return Util::POINT_CENTER.x - KillBossScene::kSlideTravel; }

// Eased at both ends: the move starts slowly, is fastest in the middle and slows down again.
tg::RefPtr<tg::ActionInterval> slideTo(float seconds, tg::Vec2 to) {
    return tg::EaseInOut::create(tg::MoveTo::create(seconds, to), KillBossScene::kSlideEaseRate);
}

}  // namespace

// The order matters. initDesc fills the captions and record that the rows print, the title group
// comes before the main group, which measures the banner, and slideIn needs both groups. loadSp
// has set screenshotSprite by now, or left it null.
void KillBossScene::initScene() {
    initDesc();
    if (screenshotSprite) {
        screenshotSprite->setPosition(Util::POINT_CENTER);
        screenshotSprite->setScaleY(-1);  // the texture is stored upside down
    }
    if (tg::RefPtr<tg::Sprite> shade = tg::Sprite::create(kShade)) {
        shade->setPosition(Util::POINT_CENTER);
        addChild(shade, Util::LAYER_BG + 1);
    }
    buildTitleGroup();
    buildMainGroup();
    slideIn();
}

void KillBossScene::buildTitleGroup() {
    tg::RefPtr<tg::Node> group = tg::Node::create();
    titleGroup = group.get();
    addChild(group, Util::LAYER_UI);
    // Pictures sit 930 to the right of where they end up, and the group's slide of -930 brings
    // them in. With the centre at 384, the banner is placed at 1314 and ends at 384.
    tg::Vec2 at{slidEndX(), Util::POINT_SCREEN.y - kTitleBelowTop};
    // Stays zero when the banner is missing; the close button is then placed around the banner's
    // point.
    tg::Size size;
    if (tg::RefPtr<tg::Sprite> picture = tg::Sprite::create(Util::changeImageByLanguage(kTitlePicture))) {
        size = picture->getContentSize();
        picture->setPosition(at);
        title = picture.get();
        group->addChild(picture);
    }
    tg::RefPtr<tg::MenuItem> close = imageButton(kCloseButton, kCloseButton, [this](tg::Ref* s) { cancelBtnCallback(s); });
    close->setRotation(kCloseAngle);
    // The button's centre lies on the banner's top edge. With a banner 700 wide and a button 60
    // wide it is 350 - 60 - 40 = 250 right of the banner's centre.
    close->setPosition({at.x + size.width * 0.5f - widthOf(close.get()) - kCloseInset, at.y + size.height * 0.5f});
    closeButton = close.get();
    tg::RefPtr<tg::Menu> menu = tg::Menu::create(close);
    // With the menu at the group's origin, its items use the same coordinates as the pictures
    // beside it.
    menu->setPosition({0, 0});
    group->addChild(menu, 1);
}

void KillBossScene::buildMainGroup() {
    tg::RefPtr<tg::Node> group = tg::Node::create();
    mainGroup = group.get();
    addChild(group, Util::LAYER_UI);
    const float titleY = Util::POINT_SCREEN.y - kTitleBelowTop;
    const float titleHeight = heightOf(title);
    tg::RefPtr<tg::Sprite> picture = tg::Sprite::create(Util::changeImageByLanguage(kMainPicture));
    const tg::Size size = picture ? picture->getContentSize() : tg::Size{};
    // The panel hangs 10 below the banner. On a screen 1024 high the banner's centre is at 774;
    // with a banner 100 high and a panel 300 high, the panel's centre is 774 - 50 - 150 - 10 =
    // 564, its top 714 and the banner's bottom 724.
    const tg::Vec2 at{slidEndX(), titleY - titleHeight * 0.5f - size.height * 0.5f - kMainGap};
    if (picture) {
        picture->setPosition(at);
        mainPanel = picture.get();
        group->addChild(picture);
    }
    tg::RefPtr<tg::MenuItem> share = imageButton(Util::changeImageByLanguage(kShareButton),
                                                 Util::changeImageByLanguage(kShareButtonPressed),
                                                 [this](tg::Ref* s) { captureBtnCallback(s); });
    const float shareW = widthOf(share.get());
    const float shareH = heightOf(share.get());
    // The button's right edge is 275 inside the panel's right edge and its bottom 5 below the
    // panel's. For a 700 × 300 panel and a 200 × 80 button, the button's centre is 25 left of and
    // 115 below the panel's centre.
    const tg::Vec2 shareAt{at.x + size.width * 0.5f - shareW * 0.5f - kShareFromRight,
                           at.y - size.height * 0.5f + shareH * 0.5f - kShareBelowBottom};
    share->setPosition(shareAt);
    shareButton = share.get();
    tg::RefPtr<tg::Menu> menu = tg::Menu::create(share);
    menu->setPosition({0, 0});
    group->addChild(menu, 1);
    if (tg::RefPtr<tg::Sprite> pulse = tg::Sprite::create(Util::changeImageByLanguage(kBadge))) {
        // Anchored at its lower left corner, the badge pulses towards that corner, which stays
        // fixed 14 inside the button's right edge at half its height.
        pulse->setAnchorPoint({0, 0});
        pulse->setPosition({shareAt.x + shareW * 0.5f - kBadgeInset, shareAt.y});
        // One pulse lasts a second: down to 0.8 of full size and back.
        pulse->runAction(tg::RepeatForever::create(
            tg::Sequence::create(tg::ScaleTo::create(kBadgePulseSeconds, kBadgePulseScale),
                                 tg::ScaleTo::create(kBadgePulseSeconds, 1.0f))));
        badge = pulse.get();
        group->addChild(pulse, 2);
    }
    // Takes the computed centre and size rather than the sprite, so the rows are laid out even
    // without a panel picture.
    buildRows(at, size);
}

void KillBossScene::buildRows(tg::Vec2 centre, tg::Size panel) {
    const std::string& font = fonts::bold();
    // Labels are placed by their centre, hence the half box width. On a panel 700 wide the caption
    // box spans -320 to 100 around the panel's centre and the value box -100 to 320. They overlap
    // in the middle, so the opposite alignments are what keeps the two texts apart.
    const float captionX = centre.x - panel.width * 0.5f + kRowInset + kRowBoxWidth * 0.5f;
    const float valueX = centre.x + panel.width * 0.5f - kRowInset - kRowBoxWidth * 0.5f;
    const tg::Size box{kRowBoxWidth, kRowBoxHeight};
    for (int i = 0; i < BattleRecord::kRows; ++i) {
        // On a panel 300 high the first row is 90 above the centre and the sixth 40 below it.
        const float y = centre.y + panel.height * 0.5f - kFirstRowBelowTop - kRowStep * float(i);
        // Added to the group and not to the panel, so the rows slide in with it and need no panel.
        addLabel(mainGroup, (*captions)[size_t(i)], font, kRowFontSize, kRowColour, {0.5f, 0.5f}, {captionX, y}, box,
                 tg::TextHAlignment::Left, tg::TextVAlignment::Center);
        addLabel(mainGroup, record.values[size_t(i)], font, kRowFontSize, kRowColour, {0.5f, 0.5f}, {valueX, y}, box,
                 tg::TextHAlignment::Right, tg::TextVAlignment::Center);
    }
}

void KillBossScene::slideIn() {
    // The banner slides in 200 below its place, waits, then rises to it: 0.5 + 0.2 + 0.3 = 1.0 s.
    // The main group's delay is the same 1.0 s, so it sets off as the banner settles and arrives
    // at 1.5 s. Changing one of these times calls for checking the other.
    titleGroup->setPosition({0, kTitleStartDrop});
    titleGroup->runAction(tg::Sequence::create({slideTo(kSlideSeconds, {kSlideTravel, kTitleStartDrop}),
                                                tg::DelayTime::create(kTitleDropDelay),
                                                slideTo(kTitleDropSeconds, {kSlideTravel, 0})}));
    mainGroup->setPosition({0, 0});
    mainGroup->runAction(
        tg::Sequence::create(tg::DelayTime::create(kMainDelay), slideTo(kSlideSeconds, {kSlideTravel, 0})));
}
