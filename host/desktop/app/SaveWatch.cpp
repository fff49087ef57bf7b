/*
 * Watches the store during a run and tells the player when progress is not reaching the disk. Each
 * tick first retries held-back writes, then reduces the store's state to one line of text, which
 * goes on a strip along the top of the visible area as the Director's overlay. An empty text means
 * nothing to tell and takes the strip down. At the end, finish() removes the strip, closes the
 * store and hands back the reason for any loss.
 */
#include "host/desktop/app/SaveWatch.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Store.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"

namespace tg::desktop {
namespace {

constexpr float kStripHeight = 64;
constexpr float kTextSize = 20;
const Color4B kStripColor{150, 24, 24, 230};

// The first font found wins; with none the result is empty and the strip appears without text.
std::string stripFont() {
    for (const char* font : {"fonts/Neoterique.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        std::error_code ec;
        if (FileUtils::getInstance().isFileExist(font) || std::filesystem::exists(font, ec)) return font;
    }
    return {};
}

}  // namespace

// A short delay yields no warning: writes must have waited kDelayedWarningSeconds before they are
// mentioned, while a store that is not persistent is reported at once.
std::string saveWarningText(bool persistent, const std::string& problem, size_t delayedWrites,
                            double delayedForSeconds) {
    const std::string why = problem.empty() ? std::string("the save cannot be written") : problem;
    if (!persistent) return "Progress is not being saved: " + why + ".";
    if (delayedWrites > 0 && delayedForSeconds >= kDelayedWarningSeconds)
        return "Progress is not being saved: " + why + " (" + std::to_string(delayedWrites) +
               (delayedWrites == 1 ? " change" : " changes") + " waiting).";
    return {};
}

// One strip holds one message, so lost progress outranks missing backups, and both outrank the
// opening notice.
std::string stripText(const std::string& saveWarning, const std::string& backupProblem, const std::string& openNotice) {
    if (!saveWarning.empty()) return saveWarning;
    if (!backupProblem.empty()) return "Backups are not being kept: " + backupProblem + ".";
    return openNotice;
}

SaveWatch::SaveWatch(Store& store) : store_(store) {}
SaveWatch::~SaveWatch() { show({}); }

void SaveWatch::tick(double gameSeconds) {
    if (store_.delayedWriteCount() > 0 && gameSeconds >= nextRetry_) {
        store_.retryDelayedWrites();
        nextRetry_ = gameSeconds + kRetrySeconds;
    }
    // Counted again after the retry, so a successful one ends the wait at once. -1 means nothing
    // is waiting, since 0 is a valid game time.
    if (store_.delayedWriteCount() == 0) delayedSince_ = -1;
    else if (delayedSince_ < 0) delayedSince_ = gameSeconds;
    const double waiting = delayedSince_ < 0 ? 0 : gameSeconds - delayedSince_;
    std::string warning = saveWarningText(store_.isPersistent(), store_.writeProblem(), store_.delayedWriteCount(), waiting);
    if (warning.empty() && !outsideProblem_.empty()) warning = "Progress is not being saved: " + outsideProblem_ + ".";
    show(stripText(warning, store_.backupProblem(), gameSeconds < kOpenNoticeSeconds ? store_.openNotice() : std::string()));
}

void SaveWatch::show(const std::string& text) {
    // Ticks repeat the same text; returning here keeps it to one log line per change.
    if (text == shown_) return;
    shown_ = text;
    Director* director = Director::getInstance();
    if (text.empty()) {
        // An overlay set by someone else in the meantime is left alone.
        if (strip_ && director->getOverlay() == strip_.get()) director->setOverlay(nullptr);
        return;
    }
    log::warn("host: showing \"%s\"", text.c_str());
    if (!strip_) {
        const Size visible = director->getVisibleSize();
        const Vec2 origin = director->getVisibleOrigin();
        RefPtr<LayerColor> strip = LayerColor::create(kStripColor, visible.width, kStripHeight);
        if (!strip) return;
        // With a visible height of 960 and origin 0, the strip sits at y = 896.
        strip->setPosition(origin.x, origin.y + visible.height - kStripHeight);
        if (std::string font = stripFont(); !font.empty()) {
            RefPtr<Label> label = Label::createWithTTF(text, font, kTextSize, {visible.width - 24, 0},
                                                       TextHAlignment::Center);
            if (label) {
                label->setPosition(visible.width / 2, kStripHeight / 2);
                label_ = label.get();
                strip->addChild(label);
            }
        }
        strip_ = strip;
    }
    if (label_) label_->setString(text);
    director->setOverlay(strip_.get());
}

std::string SaveWatch::finish() {
    show({});
    if (!store_.isPersistent()) {
        std::string problem = store_.writeProblem();
        store_.close();
        // The caller reads an empty result as saved, so a failure without a stated reason still
        // needs words.
        return problem.empty() ? "the save cannot be written" : problem;
    }
    if (!store_.close()) return store_.writeProblem().empty() ? "writes were refused" : store_.writeProblem();
    return {};
}

}  // namespace tg::desktop
