// Sections: building · opening and pages · the text reveal · taps · hiding · action pages.
#include "game/scenes/TutorialDialog.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/platform/Store.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BattleState.h"
#include "game/core/AppDelegate.h"
#include "game/core/DataManager.h"
#include "game/core/Fonts.h"
#include "game/core/TutorialStatus.h"
#include "game/core/SaveRecord.h"
#include "game/core/GameLanguage.h"
#include "game/core/SaveKeys.h"
#include "game/core/Util.h"
#include "game/services/CommonFunction.h"
#include "game/ui/NodeBuilders.h"
#include "game/ui/Style.h"

namespace {

// Turns numbered tutorial pages into node animations and progress changes. init() builds one node
// tree under root_, and later pages reuse its sprites through the raw pointers in nodes_, so
// init() has to succeed before show(). show() and taps both lead to ChangeTutorial(), which either
// starts a text reveal or passes an action page to runAction(), which stores progress and calls
// hide(). There is no separate record of how far a page has got: the actions still running on the
// nodes are that state, read by checkActionFinish() and cut short by finishAnimations(). hide()
// ends in hidden(), which clears showing_.
constexpr const char* kBlackout = style::kBlackoutPicture;
constexpr char kBox[] = "UI/assistant/assistant_dialog.png";
constexpr char kTextBar[] = "UI/assistant/txtbar.png";
constexpr int kFirstAssistant = 1;
constexpr int kFirstHelp = 1;
constexpr tg::Color3B kTextColour{46, 53, 56};

// Layout from the visible centre: the box in the lower half, the assistant standing behind
// its left end, the help picture above its right half (its picture narrow enough to clear
// her head on a 640-wide phone).
constexpr tg::Vec2 kBoxFromCentre{0, -230};
constexpr tg::Vec2 kAssistantFromBox{-170, 130};    // her feet hidden behind the box
constexpr tg::Vec2 kHelpFromCentre{130, 170};
constexpr float kHelpScale = 1;  // a help picture grows to its full size
constexpr float kFirstLineAboveBox = 45;           // the four lines centred in the box
// Half of the 420 text width, so the text area is centred on the box.
constexpr float kTextLeftFromBox = -210;
constexpr float kBarOverhang = 10;                  // each side of the text area
constexpr float kBarBelowLine = 2;                  // descenders reach further than capitals
constexpr tg::Size kBlackoutSize{800, 1400};       // covers phones and tablets

// Depths over LAYER_UI inside the dialog: help, assistant, box, labels, bars.
constexpr int kBlackoutDepth = 0;
int depth(int overUi) { return Util::LAYER_UI + overUi; }
constexpr int kHelpDepth = 5;
constexpr int kAssistantDepth = 10;
constexpr int kBoxDepth = 20;
constexpr int kLabelDepth = 21;
constexpr int kBarDepth = 22;

tg::Vec2 boxCentre() { return Util::POINT_CENTER + kBoxFromCentre; }
// Height of a line's middle, counted down from the top line. Relative to the box centre the four
// lines lie at 45, 15, -15 and -45, so a change of line spacing or count needs a new
// kFirstLineAboveBox to stay centred.
float lineY(int index) { return boxCentre().y + kFirstLineAboveBox - TutorialDialog::kLineSpacing * float(index); }
float textLeft() { return boxCentre().x + kTextLeftFromBox; }

// A null node counts as at rest, so a picture that failed to load cannot hold up the page turn.
bool animating(const tg::Node* node) { return node && node->getNumberOfRunningActions() > 0; }

// Ends a fade at its finished look, because stopping alone would freeze the node at a partial
// opacity. Visibility and scale are left as they are, so callers set those themselves.
void stopAndShow(tg::Node* node) {
    if (!node) return;
    node->stopAllActions();
    node->setOpacity(255);
}

// Status moves only forward: a page shown again (or out of turn) never takes the player back.
bool advanceTo(TutorialStatus next) {
    // Returns true just when a new status was stored. An equal status also gives false: with 15
    // stored, a request for 13 or for 15 again changes nothing, and page 8 relies on this to pay
    // its gift once.
    const TutorialStatus now = tutorialStatus();
    if (now >= next) {
        tg::log::info("TutorialDialog: status %d kept (page asks for %d)", toInt(now), toInt(next));
        return false;
    }
    storeTutorialStatus(next);
    return true;
}

}  // namespace

std::unique_ptr<TutorialDialog> TutorialDialog::create(ModalStack& modal, BattleState& battle) {
    auto dialog = std::make_unique<TutorialDialog>(modal, battle);
    // A failed init() destroys the half-made dialog here, so a caller gets either a built dialog
    // or null.
    if (!dialog->init()) return nullptr;
    return dialog;
}

TutorialDialog::TutorialDialog(ModalStack& modal, BattleState& battle) : modal_(modal), battle_(battle) {}

void TutorialDialog::holdBattle() {
    // The check keeps a repeated call from taking a second hold; after an action page has released
    // it, the next call takes a new one.
    if (!hold_) hold_ = modal_.hold("tutorial");
}

TutorialDialog::~TutorialDialog() {
    // The button and the closing sequence capture this, so the tree must not stay in the scene,
    // where a tap or a finished fade would call into a destroyed dialog.
    if (root_) root_->removeFromParent();
}

// --- building ----------------------------------------------------------------------------

bool TutorialDialog::init() {
    if (root_) {
        tg::log::error("TutorialDialog::init called twice; the dialog is built once and opened with show()");
        return false;
    }
    // The language is read once here, and the text table, label size and help pictures all follow
    // it. A later language change does not reach a dialog already built.
    japanese_ = GameLanguage::isJapanese();
    suffix_ = japanese_ ? "_jp" : "";
    root_ = tg::Node::create();
    DescInfo();
    buildNodes();
    createTxtLabel();
    root_->setVisible(false);
    return true;
}

void TutorialDialog::DescInfo() {
    for (int p = 0; p < tutorial::kTextPages; ++p)
        for (int i = 0; i < tutorial::kLinesPerPage; ++i)
            text_[size_t(p * tutorial::kLinesPerPage + i)] = tutorial::lines(p, japanese_)[size_t(i)];
}

const std::string& TutorialDialog::line(int page, int index) const {
    // Static because the function returns a reference, which must stay valid after the call. Page
    // 23 lies past the 23 text slots and gets this empty string.
    static const std::string kNone;
    if (page < 0 || page >= tutorial::kTextPages || index < 0 || index >= tutorial::kLinesPerPage) return kNone;
    return text_[size_t(page * tutorial::kLinesPerPage + index)];
}

void TutorialDialog::buildNodes() {
    // The shade is a picture; the tap anywhere is an empty button over the whole screen,
    // so a missing picture still leaves the page turnable.
    if (auto shade = tg::Sprite::create(kBlackout)) {
        shade->setPosition(Util::POINT_CENTER);
        nodes_.shade = shade.get();
        root_->addChild(shade, kBlackoutDepth);
    }
    auto blackout = tg::MenuItem::create([this](tg::Ref* sender) { NextBtnCallback(sender); });
    blackout->setContentSize(kBlackoutSize);
    blackout->setPosition(Util::POINT_CENTER);
    nodes_.blackout = blackout.get();
    auto menu = tg::Menu::create(blackout);
    menu->setPosition(0, 0);
    root_->addChild(menu, kBlackoutDepth);

    const tg::Vec2 box = boxCentre();
    if (auto sprite = tg::Sprite::create(kBox)) {
        sprite->setPosition(box);
        nodes_.box = sprite.get();
        root_->addChild(sprite, depth(kBoxDepth));
    }
    // Without the box picture a half height of 110 stands in, so the assistant still gets a
    // sensible position.
    const float boxTop = box.y + (nodes_.box ? nodes_.box->getContentSize().height / 2 : 110);
    // Later pages only swap the texture of this sprite. If the first picture fails to load the
    // pointer stays null, and setAssistant() does nothing on every page; the help sprite below
    // works the same way.
    if (auto sprite = tg::Sprite::create(tutorial::assistantPicture(kFirstAssistant))) {
        sprite->setPosition(box.x + kAssistantFromBox.x, boxTop + kAssistantFromBox.y);
        nodes_.assistant = sprite.get();
        root_->addChild(sprite, depth(kAssistantDepth));
    }
    if (auto sprite = tg::Sprite::create(tutorial::helpPicture(kFirstHelp, japanese_))) {
        sprite->setPosition(Util::POINT_CENTER + kHelpFromCentre);
        sprite->setScale(kHelpScale);
        sprite->setVisible(false);
        nodes_.help = sprite.get();
        root_->addChild(sprite, depth(kHelpDepth));
    }
    for (int i = 0; i < tutorial::kLinesPerPage; ++i) {
        auto bar = tg::Sprite::create(kTextBar);
        if (!bar) continue;
        // Anchored at its right edge, so scaling the width to 0 pulls the left edge rightwards and
        // uncovers the text in reading order. That edge lies at -210 + 420 + 10 = 220 from the box
        // centre.
        bar->setAnchorPoint({1, 0.5f});
        bar->setPosition(textLeft() + kTextWidth + kBarOverhang, lineY(i) - kBarBelowLine);
        bar->setOpacity(0);
        nodes_.bars[size_t(i)] = bar.get();
        root_->addChild(bar, depth(kBarDepth));
    }
}

void TutorialDialog::createTxtLabel() {
    for (int i = 0; i < tutorial::kLinesPerPage; ++i) {
        // A reference into nodes_, so the assignment below replaces the stored pointer. The old
        // label has to be removed first, since afterwards nothing here points to it.
        tg::Label*& slot = nodes_.labels[size_t(i)];
        if (slot) slot->removeFromParent();
        slot = addLabel(root_.get(), "", fonts::bold(), japanese_ ? kTextSizeJa : kTextSize, kTextColour, {0, 0.5f},
                        {textLeft(), lineY(i)});
        if (!slot) continue;
        slot->setLocalZOrder(depth(kLabelDepth));
        slot->setVisible(false);
    }
}

// --- opening and pages -------------------------------------------------------------------

void TutorialDialog::show(int page) {
    showing_ = true;
    root_->setVisible(true);
    // A hide still fading out must not close the page now opening.
    for (tg::Node* node : {static_cast<tg::Node*>(nodes_.shade), static_cast<tg::Node*>(nodes_.box)})
        stopAndShow(node);
    page_ = page;
    ChangeTutorial(page);
    CommonFunction::getInstance()->hideWebViewIconAds();
}

void TutorialDialog::ChangeTutorial(int page) {
    page_ = page;
    const tutorial::Page& setup = tutorial::page(page);
    // Leaves before the pictures and text are touched, so the previous page's content is what
    // fades out.
    if (setup.action) {
        runAction(page);
        return;
    }
    if (setup.assistant > 0) setAssistant(setup.assistant);
    if (setup.help != tutorial::Page::kKeepHelp) setHelp(setup.help);
    // hide() leaves the assistant at opacity 0 and show() restores only the shade and the box, so
    // a page opened after a hide needs fadeIn for her to come back.
    if (setup.fadeIn) {
        for (tg::Node* node : {static_cast<tg::Node*>(nodes_.assistant), static_cast<tg::Node*>(nodes_.box)}) {
            if (!node) continue;
            node->stopAllActions();
            node->setOpacity(0);
        }
        // She fades in during the first 0.5 s and the box from 0.5 to 1.0 s, which is when the
        // text bars start to appear.
        if (nodes_.assistant) nodes_.assistant->runAction(tg::FadeIn::create(kAssistantFade));
        if (nodes_.box)
            nodes_.box->runAction(
                tg::Sequence::create(tg::DelayTime::create(kBoxDelay), tg::FadeIn::create(kBoxFade)));
    }
    revealText(page, setup.fadeIn);
}

void TutorialDialog::setAssistant(int k) {
    if (nodes_.assistant) nodes_.assistant->setTexture(tutorial::assistantPicture(k));
}

void TutorialDialog::setHelp(int k) {
    tg::Sprite* help = nodes_.help;
    if (!help) return;
    // A growth still running from the previous page would otherwise go on changing the scale set
    // below.
    help->stopAllActions();
    if (k == tutorial::Page::kNoHelp) {
        help->setVisible(false);
        return;
    }
    help->setTexture(tutorial::helpPicture(k, japanese_));
    help->setVisible(true);
    // hide() fades this sprite to 0, so its opacity has to be restored before it can be seen
    // growing.
    help->setOpacity(255);
    help->setScale(0);
    help->runAction(tg::ScaleTo::create(kHelpGrow, kHelpScale));
}

// --- the text reveal ---------------------------------------------------------------------

// Each line waits hidden under its bar; the bar fades in, waits its turn and shrinks towards
// its right end, uncovering the line from the left. On the pages that follow a shown one
// the labels appear once their bars are opaque (at 0.5 s the new text would show
// for half a second before the bars cover it).
void TutorialDialog::revealText(int page, bool fadeIn) {
    // Fresh labels come empty and hidden, free of the old text, any pending action and the fade
    // that hide() left on them.
    createTxtLabel();
    const float barWait = fadeIn ? kBarWaitAfterFadeIn : kFollowingWait;
    // Equal to the moment the bars become opaque: 1.0 + 0.5 = 1.5 s on a page that fades in, 0.5 +
    // 0.5 = 1.0 s on the others. Change these times together, or the text shows before it is
    // covered.
    const float labelsAfter = fadeIn ? kLabelsAfterFadeIn : kFollowingWait + kBarFade;
    for (int i = 0; i < tutorial::kLinesPerPage; ++i) {
        if (tg::Label* label = nodes_.labels[size_t(i)]) {
            setTextWithin(label, line(page, i), kTextWidth);
            label->runAction(tg::Sequence::create(tg::DelayTime::create(labelsAfter), tg::Show::create()));
        }
        if (tg::Sprite* bar = nodes_.bars[size_t(i)]) {
            bar->stopAllActions();
            // The last reveal left the bar at zero width and a hide may have faded it, so both
            // opacity and scale start afresh.
            bar->setOpacity(0);
            bar->setScale(1);
            // The stagger equals the shrink time, 2 s, so each line starts to open just as the one
            // above is done. On a following page the last line starts at 0.5 + 0.5 + 3 × 2 = 7 s
            // and is fully open at 9 s.
            bar->runAction(tg::Sequence::create(
                {tg::DelayTime::create(barWait), tg::FadeIn::create(kBarFade),
                 tg::DelayTime::create(kBarLineStagger * float(i)), tg::ScaleTo::create(kBarShrink, 0, 1)}));
        }
    }
}

// The help picture's growth is left out: it takes 0.2 s, less than the shortest wait before the
// text.
bool TutorialDialog::checkActionFinish() const {
    if (animating(nodes_.box) || animating(nodes_.assistant)) return false;
    for (int i = 0; i < tutorial::kLinesPerPage; ++i)
        if (animating(nodes_.labels[size_t(i)]) || animating(nodes_.bars[size_t(i)])) return false;
    return true;
}

void TutorialDialog::finishAnimations() {
    stopAndShow(nodes_.box);
    stopAndShow(nodes_.assistant);
    for (int i = 0; i < tutorial::kLinesPerPage; ++i) {
        if (tg::Label* label = nodes_.labels[size_t(i)]) {
            stopAndShow(label);
            // Stopping the label's actions also drops its pending Show, so it has to be made
            // visible by hand.
            label->setVisible(true);
        }
        if (tg::Sprite* bar = nodes_.bars[size_t(i)]) {
            stopAndShow(bar);
            // Zero width is where the reveal would have ended. stopAndShow() has just made the bar
            // opaque, so without this it would cover its line.
            bar->setScale(0, 1);
        }
    }
    if (tg::Sprite* help = nodes_.help; help && help->isVisible()) {
        help->stopAllActions();
        help->setScale(kHelpScale);
    }
}

// --- taps --------------------------------------------------------------------------------

void TutorialDialog::NextBtnCallback(tg::Ref*) {
    // showing_ stays true while the dialog fades out, so it is the page check that blocks taps
    // then. A tap let through would run finishAnimations(), which stops the box's actions and with
    // them the call to hidden().
    if (!showing_ || tutorial::ignoresTaps(page_)) return;
    if (!checkActionFinish()) {
        finishAnimations();
        return;
    }
    // Stepping on by one ends at an action page, which hides the dialog and takes no further taps.
    ChangeTutorial(page_ + 1);
}

// --- hiding ------------------------------------------------------------------------------

void TutorialDialog::hide() {
    // The text and help go first (0 to 0.3 s), then the assistant (0.3 to 0.6 s), then the box and
    // shade (0.6 to 0.9 s). hidden() follows the last fade; with no box to carry it, the root
    // waits the same 0.9 s.
    if (nodes_.box) {
        nodes_.box->stopAllActions();
        nodes_.box->runAction(tg::Sequence::create({tg::DelayTime::create(kBoxHideWait), tg::FadeOut::create(kHideFade),
                                                    tg::CallFunc::create([this] { hidden(); })}));
    } else {
        root_->runAction(tg::Sequence::create(tg::DelayTime::create(kBoxHideWait + kHideFade),
                                              tg::CallFunc::create([this] { hidden(); })));
    }
    if (nodes_.shade) {
        nodes_.shade->stopAllActions();
        nodes_.shade->runAction(
            tg::Sequence::create(tg::DelayTime::create(kBoxHideWait), tg::FadeOut::create(kHideFade)));
    }
    if (nodes_.assistant) {
        nodes_.assistant->stopAllActions();
        nodes_.assistant->runAction(
            tg::Sequence::create(tg::DelayTime::create(kAssistantHideWait), tg::FadeOut::create(kHideFade)));
    }
    // Labels take the even places, bars the odd ones and the help picture the last of the nine.
    // Missing nodes stay null and are skipped.
    std::array<tg::Node*, 2 * tutorial::kLinesPerPage + 1> faded{};
    for (int i = 0; i < tutorial::kLinesPerPage; ++i) {
        faded[size_t(2 * i)] = nodes_.labels[size_t(i)];
        faded[size_t(2 * i + 1)] = nodes_.bars[size_t(i)];
    }
    faded.back() = nodes_.help;
    for (tg::Node* node : faded) {
        if (!node) continue;
        node->stopAllActions();
        node->runAction(tg::FadeOut::create(kHideFade));
    }
}

void TutorialDialog::hidden() {
    root_->setVisible(false);
    // Cleared only once the fade is over, so isShowing() still answers true during it.
    showing_ = false;
    CommonFunction* host = CommonFunction::getInstance();
    if (!host->isTablet()) host->showWebViewIconAds();
}

// --- action pages ------------------------------------------------------------------------

void TutorialDialog::runAction(int page) {
    SaveRecord& g = game();
    switch (page) {
        case 2: advanceTo(TutorialStatus::FirstAttack); break;
        case 6:
            advanceTo(TutorialStatus::ChargeCannon);
            // Released whether or not the status moved, so a page shown again still gives the
            // battle back its touches.
            hold_.release();
            break;
        case 8:
            battle_.tutorialSubStep = TutorialStep::FingerAway;
            // The gift comes with the move to 8, so a page shown again pays nothing; one
            // transaction, so a crash between them cannot keep the move without the gift.
            if (tg::Store::Batch batch(tg::Store::getInstance()); advanceTo(TutorialStatus::BuildFirstBase)) {
                // The batch lives until the end of this if, so the status written in the condition
                // and both saves share it. The coins are added first because the saves write the
                // score fields as they stand.
                g.addCoin(kFirstBaseGift);
                DataManager::saveInt64(SaveKey::DATA_SAVE_SCORE, g.score);
                DataManager::saveInt64(SaveKey::DATA_SAVE_TOTAL_SCORE, g.totalScore);
            }
            hold_.release();
            break;
        case 11: advanceTo(TutorialStatus::AwaitAttack); break;
        case 13:
        case 15:
            battle_.tutorialSubStep = TutorialStep::FingerAway;
            // The page number itself is the status value here, so renumbering these pages would
            // change what is stored.
            advanceTo(static_cast<TutorialStatus>(page));
            break;
        case 19:
            advanceTo(TutorialStatus::StartAttacks);
            hold_.release();
            break;
        case 23:
            advanceTo(TutorialStatus::ClonesMet);
            hold_.release();
            break;
        // Returns instead of breaking, which skips the hide() below and leaves the dialog as it
        // is.
        default: return;  // page 20 (and any page past the table) does nothing
    }
    hide();
}
