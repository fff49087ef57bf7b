#pragma once
// The tutorial's dialog: the assistant speaks over the battlefield, one page at a time,
// her lines uncovered by shrinking text bars, a help picture popping in beside her. A tap
// anywhere finishes a page's animations at once, or turns to the next page when they are
// done; the action pages (2, 6, 8, 11, 13, 15, 19, 23) move the tutorial on, hide the dialog
// and ignore taps (TutorialPages.h has the table).
//
// The battle scene owns the one instance, adds getRoot() at LAYER_PAUSE and opens it with
// show(page) from its tutorial step (TitleScene::TutorialProcess); it is built once and
// shown or hidden, never rebuilt. It writes the tutorial status, tutorialSubStep and page
// 8's gift of 200 points, and keeps the tutorial's hold on the battle scene's modal stack:
// taken by holdBattle() while a status with pages (or the wait for the monster) runs, let
// go by the action pages 6, 8, 19 and 23.
//
// init() fails only when called twice; a missing picture or font leaves a gap (logged by
// the engine) and the pages still turn. Main thread only.
#include <array>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "game/core/ModalStack.h"
#include "game/core/Tenths.h"
#include "game/scenes/TutorialPages.h"

namespace tg {
class Label;
class MenuItem;
class Node;
class Sprite;
}  // namespace tg

struct BattleState;

class TutorialDialog {
public:
    // Text reveal.
    static constexpr float kAssistantFade = 0.5f;
    static constexpr float kBoxDelay = 0.5f;
    static constexpr float kBoxFade = 0.5f;
    static constexpr float kLabelsAfterFadeIn = 1.5f;  // labels appear, on a page that fades in
    static constexpr float kBarWaitAfterFadeIn = 1.0f;
    static constexpr float kFollowingWait = 0.5f;      // the same waits on the pages that follow
    static constexpr float kBarFade = 0.5f;
    static constexpr float kBarLineStagger = 2.0f;     // × line index
    static constexpr float kBarShrink = 2.0f;
    static constexpr float kHelpGrow = 0.2f;
    // Hiding.
    static constexpr float kBoxHideWait = 0.6f;
    static constexpr float kAssistantHideWait = 0.3f;
    static constexpr float kHideFade = 0.3f;
    // Page 8's gift: 200 displayed points.
    static constexpr int64_t kFirstBaseGift = Tenths::fromPoints(200).tenths();

    // Text: the record's bold font, in an area of 420 × 26, lines 30 apart.
    static constexpr float kTextSizeJa = 17;
    static constexpr float kTextSize = 24;
    static constexpr float kTextWidth = 420;
    static constexpr float kTextHeight = 26;
    static constexpr float kLineSpacing = 30;

    [[nodiscard]] static std::unique_ptr<TutorialDialog> create(ModalStack& modal, BattleState& battle);
    TutorialDialog(ModalStack& modal, BattleState& battle);
    ~TutorialDialog();  // takes the root off its parent
    TutorialDialog(const TutorialDialog&) = delete;
    TutorialDialog& operator=(const TutorialDialog&) = delete;

    // Builds the nodes in the current language, fills the text table and leaves the dialog
    // hidden. False when called twice.
    [[nodiscard]] bool init();
    tg::Node* getRoot() const { return root_.get(); }

    // Opens on `page` (the web-view icon ads are hidden while it shows).
    void show(int page);
    // Sets up a page: pictures, text reveal, or the action of an action page.
    void ChangeTutorial(int page);
    // The screen was tapped.
    void NextBtnCallback(tg::Ref* sender);
    // Fades everything out; then hidden, showing cleared, icon ads back on phones.
    void hide();
    // True when none of the box, the assistant, the labels or the bars is animating.
    bool checkActionFinish() const;
    // Replaces the four text labels with fresh ones (empty, hidden).
    void createTxtLabel();

    // The battle takes no touches from now until an action page lets go (taken once).
    void holdBattle();
    bool holdsBattle() const { return hold_.holds(); }

    bool isShowing() const { return showing_; }
    int getPage() const { return page_; }

    // The nodes tests and the layout check reach (any may be null when its picture or font
    // is missing).
    struct Nodes {
        tg::Sprite* shade = nullptr;       // the screen darkened behind the dialog
        tg::MenuItem* blackout = nullptr;  // the full-screen button
        tg::Sprite* assistant = nullptr;
        tg::Sprite* box = nullptr;
        tg::Sprite* help = nullptr;
        std::array<tg::Sprite*, tutorial::kLinesPerPage> bars{};
        std::array<tg::Label*, tutorial::kLinesPerPage> labels{};
    };
    const Nodes& nodes() const { return nodes_; }
    // The text table (DescInfo): kTextPages groups of four lines.
    const std::string& line(int page, int index) const;

private:
    void DescInfo();
    void buildNodes();
    void setAssistant(int k);
    void setHelp(int k);
    void revealText(int page, bool fadeIn);
    void finishAnimations();
    void runAction(int page);
    void hidden();

    ModalStack& modal_;
    BattleState& battle_;  // the finger's sub-step starts again on some pages
    ModalHold hold_;
    tg::RefPtr<tg::Node> root_;
    Nodes nodes_;
    std::array<std::string, tutorial::kTextPages * tutorial::kLinesPerPage> text_;
    std::string suffix_;  // "_jp" in Japanese
    bool japanese_ = false;
    bool showing_ = false;
    int page_ = 0;
};
