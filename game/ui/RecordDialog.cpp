// Sections: building (frame, record page, portraits, monster page) · opening and closing ·
// buttons · per-frame record data · the encyclopedia page.
#include "game/ui/RecordDialog.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BossStats.h"
#include "game/core/AppDelegate.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/Fonts.h"
#include "game/core/GameLanguage.h"
#include "game/core/SaveKeys.h"
#include "game/core/SaveRecord.h"
#include "game/core/SoundFiles.h"
#include "game/core/Util.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/CommonFunction.h"
#include "game/services/Services.h"
#include "game/ui/NodeBuilders.h"
#include "game/ui/Style.h"

namespace {

constexpr const char* kBlackoutPicture = style::kBlackoutPicture;
constexpr const char* kCloseButton = style::kCloseButtonPicture;
constexpr char kMonsterPanel[] = "UI/menu_monster_info.png";
constexpr char kLockedPicture[] = "UI/menu_monster_info_no_record.png";
constexpr char kNextPage[] = "UI/btn_next_page.png";
constexpr char kNextPagePressed[] = "UI/btn_next_page_press.png";
constexpr char kDefaultPortrait[] = "UI/Monster portrait/monster_portrait01.png";

constexpr tg::Color3B kRowColour = style::kBodyText;
constexpr tg::Color3B kLightColour = style::kHeadingText;

// Set on the opening and the closing scale alike, so either can be found on the panel by one tag.
constexpr int kScaleTag = 0x52d1;

// Panel geometry, from the panel's centre: the pictures are 560 × 760 with nine ruled
// rows 40 apart under the title.
constexpr float kPanelHalfWidth = 280;
constexpr float kPanelHalfHeight = 380;
// Row 0 lies at 276 and row 8 at 276 - 8 * 40 = -44, which leaves 60 units down to the centre of
// the first portrait row at -104.
constexpr float kFirstRowY = 276;
constexpr float kRowSpacing = 40;
// Captions end just right of the centre and values start after them: the English captions
// run up to 270 units at their size and need the room.
constexpr float kCaptionX = 10;
// Captions are anchored at their right end and values at their left, so this leaves a fixed gap of
// 20 units whatever the text lengths.
constexpr float kValueX = 30;
// The encyclopedia's two numbers, whose captions are short.
constexpr float kInfoCaptionX = -20;
constexpr float kInfoValueX = 20;
constexpr float kTextMargin = 26;  // inside the panel's rim
// Comes to -328, below the last time label of the second portrait row at -204 - 60 = -264.
constexpr float kShareButtonY = -kPanelHalfHeight + 52;
// Comes to 402, so the centres of the tabs lie above the panel's top edge at 380.
constexpr float kTabY = kPanelHalfHeight + 22;

// Portraits: two rows of five under the ruled rows.
constexpr float kPortraitScale = 0.62f;
constexpr float kPortraitSpacing = 100;
constexpr float kPortraitTopRowY = -104;
constexpr float kPortraitRowSpacing = 100;
constexpr float kDateBelow = 42;
constexpr float kTimeBelow = 60;

std::string portraitPicture(int kind) {
    return "UI/Monster portrait/monster_portrait" + boss::typeCode(kind) + ".png";
}


// The web-view icon switches belong to the advertisement manager (it remembers the switch
// for when a house ad closes).
void setWebViewIconsGravity(int gravity) {
    // Without an advertisement manager the switch is dropped silently.
    if (AdvertisementManager* ads = services().adManager.get()) ads->setWebViewIconsGravity(gravity);
}
void setCanShowWebViewIconAds(bool flag) {
    if (AdvertisementManager* ads = services().adManager.get()) ads->setCanShowWebViewIconAds(flag);
}

// A page's panel picture and its two tabs; the other page's tab switches (onSwitch) and is
// returned.
tg::MenuItem* addPanelAndTabs(tg::Node* page, const std::string& panelPicture, const std::string& recordTab,
                              const std::string& monsterTab, bool recordPage, tg::MenuItem::Callback onSwitch) {
    if (auto panel = tg::Sprite::create(panelPicture)) page->addChild(panel, -1);
    // The tab of the page itself gets an empty callback, so pressing it changes nothing.
    auto record = imageButton(recordTab, recordTab, recordPage ? tg::MenuItem::Callback{} : onSwitch);
    auto monster = imageButton(monsterTab, monsterTab, recordPage ? onSwitch : tg::MenuItem::Callback{});
    // The tab centres come to -150 and 50, the same on both pages, so the tabs do not jump when
    // the page changes.
    record->setPosition(-kPanelHalfWidth + 130, kTabY);
    monster->setPosition(-kPanelHalfWidth + 330, kTabY);
    auto tabs = tg::Menu::create(record, monster);
    tabs->setPosition(0, 0);
    page->addChild(tabs, 1);
    // The menu keeps the item; the caller gets a plain pointer that must not outlive the page.
    return recordPage ? monster.get() : record.get();
}

}  // namespace

std::unique_ptr<RecordDialog> RecordDialog::create(ModalStack& modal, ShareRequest onShare) {
    auto dialog = std::make_unique<RecordDialog>(modal, std::move(onShare));
    if (!dialog->init()) return nullptr;
    return dialog;
}

RecordDialog::RecordDialog(ModalStack& modal, ShareRequest onShare) : modal_(modal), onShare_(std::move(onShare)) {}

RecordDialog::~RecordDialog() {
    // Button handlers and the closing action capture this, so the root must leave the scene before
    // the dialog is gone.
    if (root_) root_->removeFromParent();
}

// --- building ----------------------------------------------------------------------------

bool RecordDialog::init() {
    if (root_) {
        tg::log::error("RecordDialog::init called twice; the dialog is built once and shown with show()");
        return false;
    }
    // Read once: captions, text sizes and encyclopedia texts of this dialog follow this value for
    // its whole life.
    japanese_ = GameLanguage::isJapanese();
    // Only an empty hidden root is made here. It can be placed in a scene at once, while the pages
    // wait for buildPages() on first use.
    root_ = tg::Node::create();
    root_->setVisible(false);
    return true;
}

// Does its work once, with the panel pointer as the mark that it is done; show() and the button
// handlers call it freely. buildFrame() must come first because it creates the page nodes that the
// two page builders fill. The last two calls put in data, so neither page is left with empty
// labels.
void RecordDialog::buildPages() {
    if (nodes_.panel) return;
    buildFrame();
    buildRecordPage();
    buildMonsterPage();
    showPage(true);
    updateRecordData();
    showMonsterPage();
}

void RecordDialog::buildFrame() {
    if (auto blackout = tg::Sprite::create(kBlackoutPicture)) {
        // The black-out is a child of the root and not of the panel, so it keeps its full size
        // while the panel scales.
        blackout->setPosition(Util::POINT_CENTER);
        root_->addChild(blackout, -1);
    }
    auto panel = tg::Node::create();
    panel->setPosition(Util::POINT_CENTER);
    nodes_.panel = panel.get();
    root_->addChild(panel);

    // Both pages lie at the same place under the panel; showPage() decides which is seen, and the
    // panel's scale carries both.
    auto recordPage = tg::Node::create();
    auto monsterPage = tg::Node::create();
    nodes_.recordPage = recordPage.get();
    nodes_.monsterPage = monsterPage.get();
    panel->addChild(recordPage);
    panel->addChild(monsterPage);

    auto close = imageButton(kCloseButton, kCloseButton, [this](tg::Ref* s) { cancelBtnCallback(s); });
    close->setRotation(45);
    close->setPosition(kPanelHalfWidth - 34, kPanelHalfHeight - 6);
    auto share = imageButton(Util::changeImageByLanguage("UI/btn_share_result"),
                             Util::changeImageByLanguage("UI/btn_share_result_press"),
                             [this](tg::Ref* s) { twitterBtnCallback(s); });
    share->setPosition(0, kShareButtonY);
    nodes_.closeButton = close.get();
    nodes_.shareButton = share.get();
    auto menu = tg::Menu::create(close, share);
    menu->setPosition(0, 0);
    // Hangs on the panel above both pages, so close and share work whichever page is shown.
    panel->addChild(menu, 2);
}

// Captions get their final text here, since they depend only on the row and the language. Values
// start empty and are written by updateRecordData().
void RecordDialog::buildRecordPage() {
    tg::Node* page = nodes_.recordPage;
    nodes_.toMonsterTab = addPanelAndTabs(
        page, Util::changeImageByLanguage("UI/menu_play_record"), Util::changeImageByLanguage("UI/btn_tab_record_on"),
        Util::changeImageByLanguage("UI/btn_tab_monster_off"), true, [this](tg::Ref* s) { changeBatchBtnCallback(s); });

    const float captionSize = japanese_ ? 16 : 22;
    const float valueSize = japanese_ ? 22 : 26;
    for (int row = 0; row < record::kRowCount; ++row) {
        const float y = kFirstRowY - kRowSpacing * float(row);
        nodes_.captions[size_t(row)] =
            addLabel(page, "", fonts::bold(), captionSize, kRowColour, {1, 0.5f}, {kCaptionX, y});
        // The room runs from the left margin to the caption's right end: 280 - 26 + 10 = 264
        // units.
        setTextWithin(nodes_.captions[size_t(row)], record::rowCaption(row, japanese_),
                kPanelHalfWidth - kTextMargin + kCaptionX);
        nodes_.values[size_t(row)] = addLabel(page, "", fonts::bold(), valueSize, kRowColour, {0, 0.5f}, {kValueX, y});
    }
    buildPortraits(page);
}

// Creates the fixed slots, empty and hidden. updatePortraits() later gives each its picture, tag,
// date and time.
void RecordDialog::buildPortraits(tg::Node* page) {
    auto menu = tg::Menu::create();
    menu->setPosition(0, 0);
    page->addChild(menu, 1);
    for (int slot = 0; slot < kPortraits; ++slot) {
        // Column and row come from the slot number: slot 0 lies at (-200, -104), and slot 7 has
        // column 7 % 5 - 2 = 0 and row 7 / 5 = 1, so it lies at (0, -204).
        const float x = kPortraitSpacing * float(slot % 5 - 2);
        const float y = kPortraitTopRowY - kPortraitRowSpacing * float(slot / 5);
        Portrait& p = nodes_.portraits[size_t(slot)];
        auto button = tg::MenuItemImage::create(kDefaultPortrait, kDefaultPortrait,
                                                [this](tg::Ref* s) { bossBtnBtnCallback(s); });
        // If the default picture cannot be loaded the slot keeps a null button, but its date and
        // time labels are still made.
        if (button) {
            button->setScale(kPortraitScale);
            button->setPosition(x, y);
            // Must start hidden: updatePortraits() skips a slot that equals its initial record, so
            // an empty slot may never be touched.
            button->setVisible(false);
            p.button = button.get();
            menu->addItem(button);
        }
        p.date = addLabel(page, "", fonts::regular(), 15, kLightColour, {0.5f, 0.5f}, {x, y - kDateBelow});
        p.time = addLabel(page, "", fonts::regular(), 15, kLightColour, {0.5f, 0.5f}, {x, y - kTimeBelow});
        for (tg::Label* label : {p.date, p.time})
            if (label) label->setVisible(false);
    }
}

void RecordDialog::buildMonsterPage() {
    tg::Node* page = nodes_.monsterPage;
    nodes_.toRecordTab = addPanelAndTabs(
        page, kMonsterPanel, Util::changeImageByLanguage("UI/btn_tab_record_off"),
        Util::changeImageByLanguage("UI/btn_tab_monster_on"), false, [this](tg::Ref* s) { changeBatchBtnCallback(s); });

    // Comes to -240, the left edge shared by the number caption and the description lines.
    const float left = -kPanelHalfWidth + kTextMargin + 14;
    const float captionSize = japanese_ ? 18 : 22;
    const float valueSize = japanese_ ? 22 : 26;
    addLabel(page, encyclopedia::numberCaption(japanese_), fonts::bold(), captionSize, kRowColour, {0, 0.5f}, {left, 328});
    nodes_.number = addLabel(page, "", fonts::bold(), valueSize, kLightColour, {0, 0.5f}, {left + 190, 328});
    nodes_.name = addLabel(page, "", fonts::bold(), japanese_ ? 26 : 32, kRowColour, {0.5f, 0.5f}, {0, 284});

    // The picture area with the page buttons beside it.
    constexpr float pictureY = 134;
    constexpr float pictureHeight = 240;
    // One picture per kind is loaded up front and hidden, so turning a page only switches
    // visibility. A kind whose picture is missing keeps a null entry, which showMonsterPage()
    // passes over.
    for (int kind = 1; kind <= encyclopedia::kKinds; ++kind) {
        auto picture = tg::Sprite::create(boss::monsterPicture(kind, "idle01"));
        if (!picture) continue;
        // Brings pictures of different sizes to the same height: one 480 high gets scale 0.5. The
        // lower bound of 1 avoids a division by zero.
        picture->setScale(pictureHeight / std::max(1.0f, heightOf(picture.get())));
        picture->setPosition(0, pictureY);
        picture->setVisible(false);
        nodes_.pictures[size_t(kind - 1)] = picture.get();
        page->addChild(picture);
    }
    if (auto locked = tg::Sprite::create(kLockedPicture)) {
        locked->setScale(pictureHeight / std::max(1.0f, heightOf(locked.get())));
        locked->setPosition(0, pictureY);
        nodes_.lockedPicture = locked.get();
        page->addChild(locked);
    }
    // Both buttons use the same arrow picture; the half turn below makes it point back.
    auto previous = imageButton(kNextPage, kNextPagePressed, [this](tg::Ref*) { nextBossBtnCallback(false); });
    auto next = imageButton(kNextPage, kNextPagePressed, [this](tg::Ref*) { nextBossBtnCallback(true); });
    previous->setRotation(180);
    previous->setPosition(-kPanelHalfWidth + 64, pictureY);
    next->setPosition(kPanelHalfWidth - 64, pictureY);
    nodes_.previousButton = previous.get();
    nodes_.nextButton = next.get();
    auto pager = tg::Menu::create(previous, next);
    pager->setPosition(0, 0);
    page->addChild(pager, 1);

    // Hit points and regeneration, caption left, value right of the centre.
    constexpr float hpY = -16;
    // Captions end at -20 and values start at 20, so the two columns meet symmetrically around the
    // centre; the second row lies at -16 - 40 = -56.
    addLabel(page, encyclopedia::hitPointsCaption(japanese_), fonts::bold(), captionSize, kRowColour, {1, 0.5f},
             {kInfoCaptionX, hpY});
    addLabel(page, encyclopedia::regenerationCaption(japanese_), fonts::bold(), captionSize, kRowColour, {1, 0.5f},
             {kInfoCaptionX, hpY - kRowSpacing});
    nodes_.hitPoints = addLabel(page, "", fonts::bold(), valueSize, kLightColour, {0, 0.5f}, {kInfoValueX, hpY});
    nodes_.regeneration =
        addLabel(page, "", fonts::bold(), valueSize, kLightColour, {0, 0.5f}, {kInfoValueX, hpY - kRowSpacing});

    const float lineSize = japanese_ ? 16 : 28;
    const float lineSpacing = japanese_ ? 26 : 32;
    // The first line lies at -16 - 80 - 12 = -108; the second follows at -140, or at -134 in
    // Japanese with its tighter spacing.
    for (int i = 0; i < encyclopedia::kDescriptionLines; ++i)
        nodes_.description[size_t(i)] = addLabel(page, "", fonts::regular(), lineSize, kLightColour, {0, 0.5f},
                                                 {left, hpY - 2 * kRowSpacing - 12 - lineSpacing * float(i)});
}

// Sets both nodes together, so exactly one page is visible. Needs buildFrame() to have run.
void RecordDialog::showPage(bool recordPage) {
    nodes_.recordPage->setVisible(recordPage);
    nodes_.monsterPage->setVisible(!recordPage);
}

// False as long as the pages have not been built.
bool RecordDialog::isRecordPageShown() const { return nodes_.recordPage && nodes_.recordPage->isVisible(); }

// --- opening and closing -----------------------------------------------------------------

void RecordDialog::show() {
    // There is no root until init() has run, and then nothing can be opened.
    if (!root_) return;
    buildPages();
    // A repeated show() keeps the hold it already has.
    if (!hold_) hold_ = modal_.hold("record dialog");
    closed_ = false;
    closing_ = false;
    root_->setVisible(true);
    // Reopening during the shrink also cancels the step at its end, which would otherwise hide the
    // dialog just opened.
    nodes_.panel->stopAllActions();
    nodes_.panel->setScale(0);
    nodes_.panel->runAction(tg::EaseInOut::create(tg::ScaleTo::create(kOpenSeconds, 1), kEaseRate))->setTag(kScaleTag);
    // Back one page and forward again: the monster page shows the entry last viewed,
    // refreshed for what has been unlocked since.
    monsterPage_ = monsterPage_ <= 1 ? encyclopedia::kKinds : monsterPage_ - 1;
    // Page 4 was set to 3 above and becomes 4 again; page 1 was set to the last kind, from which
    // the forward turn has to wrap to 1.
    nextBossBtnCallback(true);
    // update() does nothing while the dialog is hidden, so the values may be stale until this
    // call.
    updateRecordData();

    // The host's icons are hidden first and then, if checkScreenSize() is false, allowed again
    // with gravity 1. hide() withdraws that permission under the same test.
    CommonFunction::getInstance()->hideWebViewIconAds();
    if (!Util::checkScreenSize()) {
        setWebViewIconsGravity(1);
        setCanShowWebViewIconAds(true);
    }
    const int before = DataManager::loadData(SaveKey::INTERSTITIAL_COUNT, 0);
    // Wraps instead of overflowing; the parity (every second opening) is kept.
    DataManager::saveData(SaveKey::INTERSTITIAL_COUNT, before == INT32_MAX ? 0 : before + 1);
    // Tests the count before this opening: a stored 0 shows nothing, the next opening reads 1 and
    // shows the ad. INT32_MAX is odd and wraps to 0, so the alternation continues.
    if ((before & 1) != 0) services().showNendInterstitial();
}

void RecordDialog::hide() {
    // A call on a hidden dialog must not bring the host's icons back.
    if (!isVisible()) return;
    // Ends a running opening or closing at once. When hide() cuts a shrink short, the shrink's
    // final step no longer runs.
    nodes_.panel->stopAllActions();
    closing_ = false;
    hold_.release();
    root_->setVisible(false);
    CommonFunction* bridge = CommonFunction::getInstance();
    if (!bridge->isTablet()) bridge->showWebViewIconAds();
    if (!Util::checkScreenSize()) setCanShowWebViewIconAds(false);
}

bool RecordDialog::isVisible() const { return root_ && root_->isVisible(); }

// Reads and clears in one step, so a remembered press is reported once.
bool RecordDialog::takeShareRequest() { return std::exchange(shareRequested_, false); }

// --- buttons -----------------------------------------------------------------------------

void RecordDialog::cancelBtnCallback(tg::Ref*) {
    // A second press during the shrink would restart it and repeat the sound.
    if (!isVisible() || closing_) return;
    closing_ = true;
    AudioManager::playEff(SoundFile::SFX_MENU_IN_OUT);
    auto shrink = tg::EaseInOut::create(tg::ScaleTo::create(kOpenSeconds, 0), kEaseRate);
    auto done = tg::CallFunc::create([this] {
        // Set only when the close button's shrink has run to its end; a direct hide() leaves the
        // flag as it was.
        closed_ = true;
        hide();
    });
    // If the panel is still growing, the growth stops and the shrink starts from the scale reached
    // so far.
    nodes_.panel->stopAllActions();
    nodes_.panel->runAction(tg::Sequence::create(shrink, done))->setTag(kScaleTag);
}

// With a handler the press is passed on at once. Without one it is remembered until
// takeShareRequest() collects it, and several presses before that count as one.
void RecordDialog::twitterBtnCallback(tg::Ref*) {
    if (onShare_) onShare_();
    else shareRequested_ = true;
}

// Serves the tabs of both pages: as only the other page's tab is active, switching is always a
// flip.
void RecordDialog::changeBatchBtnCallback(tg::Ref*) {
    if (!root_) return;
    buildPages();
    showPage(!isRecordPageShown());
}

void RecordDialog::bossBtnBtnCallback(tg::Ref* sender) {
    if (!root_) return;
    buildPages();
    auto* item = dynamic_cast<tg::Node*>(sender);
    // The tag is the kind that updatePortraits() put on the button. A sender that is not a node
    // counts as kind 1.
    const int kind = item ? item->getTag() : 1;
    // Set one short because the forward turn below adds it back: kind 3 gives 2, then 3. Kind 1
    // gives 0, which the turn has to take to 1.
    monsterPage_ = kind - 1;
    showPage(false);
    nextBossBtnCallback(true);
}

// The one way to change the encyclopedia page: the arrows, show() and the portraits come through
// here, so the number and what is drawn stay together.
void RecordDialog::nextBossBtnCallback(bool forward) {
    if (!root_) return;
    buildPages();
    monsterPage_ = encyclopedia::turnPage(monsterPage_, forward);
    showMonsterPage();
}

// --- per-frame record data -----------------------------------------------------------------

void RecordDialog::update() {
    // A hidden dialog costs nothing per frame; show() catches up when it opens.
    if (isVisible()) updateRecordData();
}

// Collects the counters from the live save record and from the store, has them turned into one
// text per row, and writes those texts. The portraits follow in the same pass.
void RecordDialog::updateRecordData() {
    const SaveRecord& g = game();
    record::Counters c;
    c.casualties = g.casualties;
    c.totalScore = g.totalScore;
    c.score = g.score;
    c.cannonShots = g.cannonShots;
    // The store answers from memory: these are map look-ups, not disk reads.
    c.cannonPointsTenths = DataManager::loadInt64(SaveKey::TOTAL_CANNON_ATTACK_ADD_COIN);
    c.monsterAttacks = DataManager::loadInt64(SaveKey::TOTAL_BOSS_ATTACK_COURT);
    c.projectilesShot = DataManager::loadInt64(SaveKey::TOTAL_KILL_ENEMY_COURT);
    c.missilesUsed = DataManager::loadInt64(SaveKey::TOTAL_AUTO_DEFEMSE_MISSILES_COURT);
    c.firstStartTime = g.firstStartTime;
    c.now = tg::clock::now();
    c.startDate = DataManager::loadData(SaveKey::SAVE_START_GAME_TIME, "");
    const auto values = record::rowValues(c);
    // Values have the room from x 30 to the right margin: 280 - 26 - 30 = 224 units.
    for (int row = 0; row < record::kRowCount; ++row)
        setTextWithin(nodes_.values[size_t(row)], values[size_t(row)], kPanelHalfWidth - kTextMargin - kValueX);
    updatePortraits();
}

// Works out what each slot should show and touches the nodes only where that differs from what was
// applied last. This runs every frame while the dialog is open, so the comparison spares repeated
// loading of picture files.
void RecordDialog::updatePortraits() {
    const auto levels = record::victorySlots(game().bossLevel);
    for (int slot = 0; slot < kPortraits; ++slot) {
        SlotShown want;
        want.level = levels[size_t(slot)];
        if (want.level > 0) {
            // When nothing is stored for the level, the level number itself is passed on as its
            // kind.
            const int stored = DataManager::loadData(SaveKey::indexed(SaveKey::MY_BOSS_TYPE, want.level), want.level);
            // A level without a valid stored kind (above 10, never met) shows kind 1.
            want.kind = boss::typeForLevel(want.level, stored, 0);
            // Date and time are stored by level, not by slot, so they stay with their victory if
            // the slots shift.
            want.date = DataManager::loadData(SaveKey::bossDeadDays(want.level), "");
            want.time = DataManager::loadData(SaveKey::bossDeadSecond(want.level), "");
        }
        // All four fields are compared: a date or time stored later for the same level must still
        // reach the labels.
        SlotShown& have = shown_[size_t(slot)];
        if (want.level == have.level && want.kind == have.kind && want.date == have.date && want.time == have.time)
            continue;
        const Portrait& p = nodes_.portraits[size_t(slot)];
        const bool filled = want.level > 0;
        if (p.button) {
            // Pictures are replaced only when the kind changes; a new date alone leaves them as
            // they are.
            if (filled && want.kind != have.kind) {
                p.button->setNormalImageFile(portraitPicture(want.kind));
                p.button->setSelectedImageFile(portraitPicture(want.kind));
            }
            // bossBtnBtnCallback() reads this tag to open the matching encyclopedia page.
            p.button->setTag(want.kind);
            p.button->setVisible(filled);
        }
        setText(p.date, want.date);
        setText(p.time, want.time);
        for (tg::Label* label : {p.date, p.time})
            if (label) label->setVisible(filled);
        // Must stay last, as it empties the texts of want and marks the slot as applied.
        have = std::move(want);
    }
}

// --- the encyclopedia page -------------------------------------------------------------------

void RecordDialog::showMonsterPage() {
    // The whole page is derived again from the page number, the opened categories and the
    // language, so calling this after an unlock is enough to refresh it.
    const encyclopedia::Page p = encyclopedia::page(monsterPage_, game().openedCategories, japanese_);
    setText(nodes_.number, p.number);
    if (nodes_.name) {
        // The name is centred and may use the width between both margins: 2 * (280 - 26) = 508
        // units.
        setTextWithin(nodes_.name, p.name, 2 * (kPanelHalfWidth - kTextMargin));
        nodes_.name->setColor(p.nameColour);
    }
    for (tg::Label* value : {nodes_.hitPoints, nodes_.regeneration})
        if (value) value->setColor(p.valueColour);
    // These values start at x 20, which leaves 280 - 26 - 20 = 234 units.
    setTextWithin(nodes_.hitPoints, p.hitPoints, kPanelHalfWidth - kTextMargin - kInfoValueX);
    setTextWithin(nodes_.regeneration, p.regeneration, kPanelHalfWidth - kTextMargin - kInfoValueX);
    // Lines start at -240 and may run to 240, hence 480 units.
    for (int i = 0; i < encyclopedia::kDescriptionLines; ++i)
        setTextWithin(nodes_.description[size_t(i)], p.description[size_t(i)], 2 * (kPanelHalfWidth - kTextMargin - 14));
    // Hides the picture of the previous page as well. A locked entry matches no kind, so the
    // locked picture below takes the place.
    for (int kind = 1; kind <= encyclopedia::kKinds; ++kind)
        if (tg::Sprite* picture = nodes_.pictures[size_t(kind - 1)])
            picture->setVisible(p.unlocked && kind == p.page);
    if (nodes_.lockedPicture) nodes_.lockedPicture->setVisible(!p.unlocked);
}
