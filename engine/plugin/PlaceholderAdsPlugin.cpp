/*
 * Answers the ad plug-in calls without any network: each call is logged, and show and hide also
 * track a flag and, when strips are switched on, a strip node in the running scene. The font and
 * the strip switch are static, shared by every instance and read only during a show, so changing
 * them does not touch a strip already on screen. A strip is built on the first show that needs it
 * and reused by later ones.
 */
#include "engine/plugin/PlaceholderAdsPlugin.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace tg::plugin {

namespace {

// Joins the pairs in key order: {b=2, a=1} gives "a=1, b=2", and an empty map gives an empty text.
std::string describe(const StringMap& map) {
    std::string text;
    for (const auto& [key, value] : map) text += (text.empty() ? "" : ", ") + key + "=" + value;
    return text;
}

// Any code outside 1 to 3, even an unknown one, counts as bottom.
bool topPosition(int position) { return position >= 1 && position <= 3; }

std::string& labelFont() {
    static std::string font;
    return font;
}

bool& stripsOn() {
    static bool on = false;
    return on;
}

}  // namespace

PlaceholderAdsPlugin::PlaceholderAdsPlugin(std::string name) : name_(std::move(name)) {}

// The scene holds its own reference to an attached strip, so without this the strip would stay on
// screen after the plug-in is gone.
PlaceholderAdsPlugin::~PlaceholderAdsPlugin() {
    if (strip_ && strip_->getParent()) strip_->removeFromParent();
}

std::function<std::unique_ptr<AdsPlugin>(const std::string&)> PlaceholderAdsPlugin::maker() {
    return [](const std::string& name) { return std::make_unique<PlaceholderAdsPlugin>(name); };
}

void PlaceholderAdsPlugin::setLabelFont(const std::string& fontFile) { labelFont() = fontFile; }
void PlaceholderAdsPlugin::setDrawsStrips(bool on) { stripsOn() = on; }
bool PlaceholderAdsPlugin::drawsStrips() { return stripsOn(); }

void PlaceholderAdsPlugin::configDeveloperInfo(const StringMap& developerInfo) {
    // Identifiers are not secrets, but they are the host's; only their names are logged.
    std::string keys;
    for (const auto& entry : developerInfo) keys += (keys.empty() ? "" : ", ") + entry.first;
    log::info("%s (placeholder): configured with %s", name_.c_str(), keys.c_str());
}

void PlaceholderAdsPlugin::buildStrip() {
    Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    auto strip = LayerColor::create({40, 44, 52, 230}, visible.width, kStripHeight);
    // A font that cannot be loaded also gives null, leaving a plain strip without a label.
    auto label = labelFont().empty() ? nullptr : Label::createWithTTF(name_ + " banner (placeholder)", labelFont(), 30);
    if (label) {
        label->setPosition(visible.width / 2, kStripHeight / 2);
        label->setTextColor({230, 230, 230, 255});
        strip->addChild(label);
    }
    strip_ = strip;
}

void PlaceholderAdsPlugin::showAds(const StringMap& adInfo, int position) {
    ++shows_;
    log::info("%s (placeholder): show at %d with %s", name_.c_str(), position, log::outside(describe(adInfo)).c_str());
    // Set before the early returns below, so the banner counts as shown even when no strip is
    // drawn or no scene runs.
    showing_ = true;
    // Detach first: the strip may sit in an earlier scene, and dropping the reference below would
    // not take it off there.
    if (strip_ && strip_->getParent()) strip_->removeFromParent();
    if (!stripsOn()) {
        strip_ = nullptr;
        return;
    }
    Director* director = Director::getInstance();
    Scene* running = director->getRunningScene();
    if (!strip_) buildStrip();
    if (!running) return;
    const Vec2 origin = director->getVisibleOrigin();
    const Size visible = director->getVisibleSize();
    // Y grows upwards: with origin 0 and a visible height of 640, a top strip starts at 540 and a
    // bottom one at 0.
    strip_->setPosition(origin.x, topPosition(position) ? origin.y + visible.height - kStripHeight : origin.y);
    running->addChild(strip_, kStripZOrder);
}

void PlaceholderAdsPlugin::hideAds(const StringMap& adInfo) {
    log::info("%s (placeholder): hide with %s", name_.c_str(), log::outside(describe(adInfo)).c_str());
    showing_ = false;
    // Only detached; strip_ keeps the node alive for the next show.
    if (strip_ && strip_->getParent()) strip_->removeFromParent();
}

void PlaceholderAdsPlugin::spendPoints(int points) { log::info("%s (placeholder): spend %d points", name_.c_str(), points); }

bool PlaceholderAdsPlugin::callBoolFuncWithParam(const std::string& name) {
    log::info("%s (placeholder): %s asked; false", name_.c_str(), log::outside(name).c_str());
    return false;
}

void PlaceholderAdsPlugin::callFuncWithParam(const std::string& name, const StringMap& param) {
    log::info("%s (placeholder): %s with %s", name_.c_str(), log::outside(name).c_str(), log::outside(describe(param)).c_str());
}

}  // namespace tg::plugin
