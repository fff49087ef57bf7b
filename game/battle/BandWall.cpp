#include "game/battle/BandWall.h"

#include "engine/action/Actions.h"
#include "engine/scene/Layer.h"
#include "game/core/DeviceAndTutorial.h"
#include "game/core/Util.h"
#include "game/services/CommonFunction.h"

namespace {

constexpr float kBandHeight = 250;
constexpr float kFirstBandBottom = 450;
constexpr float kWallOverhang = 75;  // each half reaches this far past the screen edge
constexpr float kLampAboveWall = 12;

tg::RefPtr<tg::Node> blinking(tg::RefPtr<tg::Sprite> lamp) {
    lamp->runAction(tg::RepeatForever::create(tg::Sequence::create({
        tg::FadeOut::create(0.3f),
        tg::FadeIn::create(0),
        tg::DelayTime::create(1),
    })));
    return lamp;
}

}  // namespace

tg::RefPtr<tg::Sprite> bandPicture(const std::string& fileName) {
    if (auto sprite = tg::Sprite::create(fileName)) return sprite;
    return tg::Sprite::create();
}

void BandWall::build(tg::Layer* layer, int band, const std::string& wallPicture) {
    const float cx = Util::POINT_CENTER.x;
    const float screenW = Util::POINT_SCREEN.x;
    const bool tablet = isTablet();

    bandNode = tg::Node::create();
    auto left = tg::Node::create();
    auto right = tg::Node::create();
    auto rail = tg::Node::create();
    rail->setAnchorPoint({0, 0.5f});

    auto leftShadow = bandPicture("BG/wall_shadow.png");
    const tg::Size shadow = leftShadow->getContentSize();
    const float shadowY = float(band - 1) * kBandHeight + kFirstBandBottom + shadow.height / 2;
    const float shadowTop = shadowY + shadow.height / 2;
    leftShadow->setPosition(shadow.width / 2 - kWallOverhang, shadowY);

    auto rightShadow = bandPicture("BG/wall_shadow.png");
    rightShadow->setPosition(screenW - rightShadow->getContentSize().width / 2 + kWallOverhang, shadowY);

    auto railSprite = bandPicture("BG/wall_rail.png");
    railSprite->setPosition(tablet ? cx - 20 : cx, shadowTop + railSprite->getContentSize().height / 2);
    if (tablet) railSprite->setScaleX(1.4f);

    auto wallLeft = bandPicture(wallPicture);
    const tg::Size wallSize = wallLeft->getContentSize();
    const float y = shadowTop + wallSize.height / 2;
    wallLeft->setPosition(wallSize.width / 2 - kWallOverhang, y);

    auto wallRight = bandPicture("BG/wall_right.png");
    const tg::Size rightSize = wallRight->getContentSize();
    wallRight->setPosition(screenW - rightSize.width / 2 + kWallOverhang, y);

    // Lamps on the inner edge of each half, tops a little above the wall.
    auto leftLamp = bandPicture("BG/wall_light.png");
    const float lampY = y + wallSize.height / 2 + kLampAboveWall - leftLamp->getContentSize().height / 2;
    leftLamp->setPosition(wallLeft->getPositionX() + wallSize.width / 2, lampY);
    auto rightLamp = bandPicture("BG/wall_light.png");
    rightLamp->setPosition(wallRight->getPositionX() - rightSize.width / 2,
                           y + rightSize.height / 2 + kLampAboveWall - rightLamp->getContentSize().height / 2);

    wallSprite = wallLeft.get();
    left->addChild(leftShadow);
    left->addChild(wallLeft);
    left->addChild(blinking(leftLamp));
    right->addChild(rightShadow);
    right->addChild(wallRight);
    right->addChild(blinking(rightLamp));
    rail->addChild(railSprite);

    leftWall = left.get();
    rightWall = right.get();
    railNode = rail.get();
    bandNode->addChild(rail);
    bandNode->addChild(left);
    bandNode->addChild(right);
    layer->addChild(bandNode, Util::LAYER_BG + 1);
    closed = true;
}

float BandWall::wallY() const { return wallSprite ? wallSprite->getPositionY() : 0; }

void BandWall::setOpen() {
    if (!bandNode) return;
    leftWall->setPositionX(-Util::POINT_CENTER.x);
    rightWall->setPositionX(Util::POINT_CENTER.x);
    railNode->setScaleX(0);
    closed = false;
}

void BandWall::setClosed() {
    if (!bandNode) return;
    leftWall->setPositionX(0);
    rightWall->setPositionX(0);
    railNode->setScaleX(1);
    closed = true;
}

void BandWall::slideClosed() {
    if (!bandNode || closed) return;
    leftWall->runAction(tg::EaseInOut::create(tg::MoveTo::create(1, {0, leftWall->getPositionY()}), 3));
    rightWall->runAction(tg::EaseInOut::create(tg::MoveTo::create(1, {0, rightWall->getPositionY()}), 3));
    railNode->runAction(tg::Sequence::create(tg::DelayTime::create(0.5f), tg::ScaleTo::create(0.5f, 1, 1)));
    closed = true;
}

void BandWall::remove() {
    if (bandNode) bandNode->removeFromParentAndCleanup(true);
}
