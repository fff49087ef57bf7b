#pragma once
// The welcome-back panel of the battle screen: a black-out and a panel saying how long the
// player was away and what the time-away credit brought (points, damage to the monster,
// missiles spent, bases knocked out). The battle scene owns the one instance, adds
// getRoot() at LAYER_PAUSE and calls show() once no other dialog covers the battle.
// Built once and hidden; shown and hidden, never rebuilt. While it is on screen it holds
// the battle (ModalStack.h); the close button or a tap anywhere closes it and lets go.
// Texts follow the language at show(). Missing pictures leave gaps; a missing
// font leaves the line out. Main thread only.
#include <array>
#include <memory>

#include "engine/base/Ref.h"
#include "game/core/ModalStack.h"
#include "game/scenes/away/AwayRules.h"

namespace tg {
class Label;
class MenuItem;
class Node;
}  // namespace tg

class WelcomeBackPanel {
public:
    static constexpr float kOpenSeconds = 0.3f;
    static constexpr int kLineCount = 6;  // see lines()

    [[nodiscard]] static std::unique_ptr<WelcomeBackPanel> create(ModalStack& modal);
    explicit WelcomeBackPanel(ModalStack& modal);
    ~WelcomeBackPanel();  // takes the root off its parent
    WelcomeBackPanel(const WelcomeBackPanel&) = delete;
    WelcomeBackPanel& operator=(const WelcomeBackPanel&) = delete;

    tg::Node* getRoot() const { return root_.get(); }

    // Fills the texts for `outcome`, holds the battle and grows the panel in.
    void show(const away::AwayCreditOutcome& outcome);
    // Hides at once and lets go of its hold; nothing while hidden.
    void hide();
    bool isVisible() const;

    // For tests and screenshots.
    tg::Node* getPanel() const { return panel_; }
    tg::MenuItem* getCloseButton() const { return closeButton_; }
    tg::Label* getTitle() const { return title_; }
    // The away time, points, damage, missiles, bases, then the hint to tap.
    const std::array<tg::Label*, kLineCount>& lines() const { return lines_; }

private:
    void build();
    void layOut();

    ModalStack& modal_;
    ModalHold hold_;
    tg::RefPtr<tg::Node> root_;
    tg::Node* panel_ = nullptr;
    tg::MenuItem* closeButton_ = nullptr;
    tg::Label* title_ = nullptr;
    std::array<tg::Label*, kLineCount> lines_{};
};
