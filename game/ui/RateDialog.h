#pragma once
// The rate-us dialog of the battle screen: a black-out over the battle and a panel with
// the rate button, a close button and a pulsing bonus badge. The battle scene owns the one
// instance, adds getRoot() at LAYER_PAUSE and opens it with show() when a level-3 monster
// has walked in. The first press of the rate button ever (stored "RATE_IT_FINISH") opens
// the game's store page, grants the reward through the callback and closes; after that
// the button does nothing. It holds the battle (ModalStack.h) from show() until it has
// shrunk away. Built once, hidden; missing pictures leave gaps. Main thread only.
#include <functional>
#include <memory>

#include "engine/base/Ref.h"
#include "game/core/ModalStack.h"

namespace tg {
class MenuItem;
class Node;
class Sprite;
}  // namespace tg

class RateDialog {
public:
    using Reward = std::function<void()>;

    static constexpr float kOpenDelay = 0.2f;
    static constexpr float kScaleSeconds = 0.5f;
    static constexpr float kEaseRate = 3;
    static constexpr float kRateButtonY = -140;

    // Built and hidden; `reward` pays the rating bonus (once ever).
    [[nodiscard]] static std::unique_ptr<RateDialog> create(ModalStack& modal, Reward reward);
    RateDialog(ModalStack& modal, Reward reward);
    ~RateDialog();  // takes the root off its parent
    RateDialog(const RateDialog&) = delete;
    RateDialog& operator=(const RateDialog&) = delete;

    tg::Node* getRoot() const { return root_.get(); }

    // Holds the battle; the panel grows in after 0.2 s.
    void show();
    bool isVisible() const;
    // Shrinks, then hides the dialog, lets go of its hold and, on phones, brings back the
    // host's web-view icon ads.
    void cancelRateBtnCallback(tg::Ref* sender);
    void rateItBtnCallback(tg::Ref* sender);

    // For tests and screenshots.
    tg::Node* getPanel() const { return panel_; }
    tg::MenuItem* getRateButton() const { return rateButton_; }
    tg::MenuItem* getCloseButton() const { return closeButton_; }
    tg::Sprite* getBadge() const { return badge_; }

private:
    void build();

    ModalStack& modal_;
    ModalHold hold_;
    Reward reward_;
    tg::RefPtr<tg::Node> root_;
    tg::Node* panel_ = nullptr;
    tg::MenuItem* rateButton_ = nullptr;
    tg::MenuItem* closeButton_ = nullptr;
    tg::Sprite* badge_ = nullptr;
    bool closing_ = false;
};
