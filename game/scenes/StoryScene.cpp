/*
 * Runs a timed slideshow of pictures with narration, which a subclass starts and ends. The
 * pictures have to be added first, because the labels and the skip button are placed by the size
 * of a loaded picture; the font size must be set before the labels are made too. From then on the
 * story drives itself: the upper line's fade ends in a callback that advances the page, builds
 * fresh labels and starts their fades. On the last page it calls the subclass's skip handler
 * instead.
 */
#include "game/scenes/StoryScene.h"

#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/core/AppDelegate.h"
#include "game/core/Fonts.h"
#include "game/core/GameLanguage.h"
#include "game/core/SaveRecord.h"
#include "game/core/Util.h"
#include "game/ui/NodeBuilders.h"

namespace {

constexpr char kSkipButton[] = "UI/btn_skip";
constexpr float kSkipBelowTop = 20;
const tg::Color3B kLineColour{213, 242, 246};

// Lasts wait + stay + two fades of 1.5 s. By default that is 1.8 + 4.5 + 3 = 9.3 s for the upper
// line and 3.3 + 3 + 3 = 9.3 s for the lower, so both are gone when the page turns.
tg::RefPtr<tg::FiniteTimeAction> fadeInStayOut(float wait, float stay) {
    return tg::Sequence::create({tg::DelayTime::create(wait), tg::FadeIn::create(StoryScene::kFadeSeconds),
                                 tg::DelayTime::create(stay), tg::FadeOut::create(StoryScene::kFadeSeconds)});
}

}  // namespace

// A line wider than the picture is narrowed to its width (the left edge stays put), so long
// narration stays on screen.
void StoryScene::fitUnderPicture(tg::Label* label) const {
    const float width = label->getContentSize().width;
    const float room = pictureSize().width;
    label->setScale(room > 0 && width > room ? room / width : 1.0f);
}

void StoryScene::setDesc(StoryLines text) {
    lines = std::move(text);
    fontSize = GameLanguage::isJapanese() ? kFontSizeJapanese : kFontSize;
}

void StoryScene::addPictures(const char* folder) {
    for (int k = 1; k <= kPages; ++k) {
        char name[64];
        std::snprintf(name, sizeof name, "%s/0%d.jpg", folder, k);
        tg::RefPtr<tg::Sprite> picture = tg::Sprite::create(name);
        // The slot stays null and later pictures keep their index: 03.jpg is in slot 2 even when
        // 02.jpg is missing.
        if (!picture) continue;
        picture->setPosition(Util::POINT_CENTER);
        picture->setOpacity(0);
        storyImages[size_t(k - 1)] = picture.get();
        addChild(picture, 0);
    }
}

tg::Size StoryScene::pictureSize() const {
    // The first picture that loaded stands for all five, so they need to share one size.
    for (tg::Sprite* picture : storyImages)
        if (picture) return picture->getContentSize();
    return {};
}

void StoryScene::createTxtLabel() {
    if (upperLabel) upperLabel->removeFromParent();
    if (lowerLabel) lowerLabel->removeFromParent();
    upperLabel = lowerLabel = nullptr;
    const bool japanese = GameLanguage::isJapanese();
    // The placeholder's height sets the line spacing.
    const std::string placeholder = japanese ? "た" : "A";
    const std::string& font = japanese ? std::string(kSystemFont) : fonts::bold();
    const tg::Size picture = pictureSize();
    const float x = Util::POINT_CENTER.x - picture.width * 0.5f;
    const float pictureBottom = Util::POINT_CENTER.y - picture.height * 0.5f;
    auto make = [&](float below) -> tg::Label* {
        tg::Label* label = addLabel(this, placeholder, font, float(fontSize), kLineColour, {0, 0.5f}, {x, 0});
        if (!label) return nullptr;
        // For a placeholder 30 high the two lines are centred 30 and 60 below the picture.
        // Measuring before the narration is set keeps the rows in place when a long line is
        // narrowed.
        label->setPosition({x, pictureBottom - below * label->getContentSize().height});
        label->setLocalZOrder(1);
        label->setOpacity(0);
        return label;
    };
    upperLabel = make(1);
    lowerLabel = make(2);
}

float StoryScene::upperWaitFor(int /*pageIndex*/) const { return kUpperWait; }
float StoryScene::lowerWaitFor(int /*pageIndex*/) const { return kLowerWait; }

void StoryScene::showPage() {
    const size_t p = size_t(page);
    const bool last = page == kPages - 1;
    if (upperLabel) {
        upperLabel->stopAllActions();
        upperLabel->setString(lines.upper[p]);
        fitUnderPicture(upperLabel);
        upperLabel->runAction(tg::Sequence::create(fadeInStayOut(upperWaitFor(page), kUpperStay),
                                                   tg::CallFunc::create([this, last] {
                                                       if (last) SkipBtnCallback(nullptr);
                                                       else NextCallback(nullptr);
                                                   })));
    } else {
        // No font: the pages still turn on time.
        const float pageLength = upperWaitFor(page) + 2 * kFadeSeconds + kUpperStay;
        // Runs on the scene, as there is no label to carry it, and lasts as long as the upper
        // line's fades would.
        runAction(tg::Sequence::create(tg::DelayTime::create(pageLength), tg::CallFunc::create([this, last] {
                                           if (last) SkipBtnCallback(nullptr);
                                           else NextCallback(nullptr);
                                       })));
    }
    if (lowerLabel) {
        lowerLabel->stopAllActions();
        lowerLabel->setString(lines.lower[p]);
        fitUnderPicture(lowerLabel);
        lowerLabel->runAction(fadeInStayOut(lowerWaitFor(page), kLowerStay));
    }
}

void StoryScene::NextCallback(tg::Ref* /*sender*/) {
    // A page's callback may still fire after a skip; it must not start another page while the
    // scene is being left.
    if (skipped || page >= kPages - 1) return;
    ++page;
    createTxtLabel();
    showPage();
}

void StoryScene::addSkipButton() {
    tg::RefPtr<tg::MenuItem> skip = imageButton(Util::changeImageByLanguage(kSkipButton),
                                                Util::changeImageByLanguage(kSkipButton),
                                                [this](tg::Ref* sender) { SkipBtnCallback(sender); });
    const tg::Size picture = pictureSize();
    // The height is taken from the top of the screen, not of the picture: a button 40 high is
    // placed 60 below it.
    skip->setPosition({Util::POINT_CENTER.x + picture.width * 0.5f - widthOf(skip.get()) * 0.5f,
                       Util::POINT_SCREEN.y - kSkipBelowTop - heightOf(skip.get())});
    skip->setOpacity(0);
    skip->runAction(tg::FadeIn::create(kSkipFadeSeconds));
    skipButton = skip.get();
    tg::RefPtr<tg::Menu> menu = tg::Menu::create(skip);
    menu->setPosition({0, 0});
    addChild(menu, 2);
}

// True for the first caller only, so the work of leaving belongs behind this check.
bool StoryScene::beginLeaving() {
    if (skipped) return false;
    skipped = true;
    return true;
}
