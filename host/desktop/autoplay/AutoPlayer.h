#pragma once
// A headless player: called once per frame before the step, it looks at what the running
// scene shows (visible nodes, where they stand, what their labels say) and acts only
// through the sink scripts use: a tap every few frames, a drag to scroll the field, and
// now and then a time away (the game to the background, the clock on, back again), so it
// can only do what a player can.
//
// What it does, in order of need: watches the ending to its end; skips the opening; closes
// the result screen, the welcome-back panel and the rating request; turns the tutorial's
// pages and taps where its finger points; handles an open purchase dialog (reads the price
// and what the offer adds, pays when this is the offer it chose, else closes it); charges
// the mother base while the monster is at its kill chance; strikes the monster while the
// hero fights; taps fireballs down; taps a damaged band's banner (then pays the repair);
// calls the hero while it has a charge; leaves after each session (AwayRule); then shops.
// Shopping covers every offer of the opened bands, in sight or not (new bases, more bases,
// upgrades, mother-base levels, missiles): each is read once from its dialog, valued by
// the attack the panels show, and bought by ShopRule (missiles first while they cost
// under a minute of income). An offer out of sight is scrolled to with a drag; with
// nothing to buy it drags the field back to the mother base and charges and fires the
// cannon at the monster (each hit pays the points it takes off).
//
// Owned by the play session. What it remembers is what a player would: the prices it has
// read, the multipliers the upgrade texts promised, when it last came back. It never
// fails: with nothing it knows on screen it waits.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "engine/base/Types.h"
#include "host/desktop/autoplay/AwayRule.h"
#include "host/desktop/autoplay/ShopRule.h"

namespace tg {
class Node;
class Scene;
}  // namespace tg

class LayerManager;
class PopUpDialogForLayer;

namespace tg::desktop {

class ScriptSink;

class AutoPlayer {
public:
    // Frames between two decisions (a tap goes down on one frame and lifts on the next).
    static constexpr int kDecisionFrames = 6;
    // After the purchase dialog was closed unpaid, buttons that open it wait this long.
    static constexpr double kShopRetrySeconds = 2;
    // An offer whose button opened no dialog, or could not be scrolled into reach, is not
    // tried again for this long.
    static constexpr double kUnreadableSeconds = 60;
    // A finger id of its own, apart from the script's lowest-free ids.
    static constexpr int kTouchId = 60;
    // A missile is bought while it costs at most this many seconds of income (a repair
    // costs up to 100 s of a kind's output).
    static constexpr double kMissileIncomeSeconds = 60;
    // What a mother-base level is taken to add per second, as a share of the cannon attack
    // its dialog shows (the panels show no per-second figure for it).
    static constexpr double kMotherShareOfCannon = 1.0 / 20;

    // `seed` spreads the lengths of the times away (the same seed, the same run).
    explicit AutoPlayer(uint64_t seed = 0, AwayRule away = {}, ShopRule shop = {});

    // `gameTime` is the frame's start; the sink delivers the touches and the times away.
    void advance(double gameTime, Scene* running, ScriptSink& sink);
    // Whether the next advance reads the screen or lifts a finger (a button's work, a
    // capture, follows): a decision frame, a tap or a drag under way.
    bool readsNext() const { return frame_ % kDecisionFrames == 0 || down_ || drag_; }
    uint64_t taps() const { return taps_; }
    uint64_t drags() const { return drags_; }
    uint64_t aways() const { return aways_; }
    double secondsAway() const { return secondsAway_; }

    // One purchase on offer, as the player sees it.
    enum class OfferKind { Build, Add, Upgrade, MotherLevel, Missile, Repair };
    struct Offer {
        int id = 0;
        OfferKind kind = OfferKind::Add;
        int band = 0;        // 0 the mother base
        int upgrade = 0;     // 0..2 for an upgrade
        int64_t stamp = 0;   // what its price depends on: quantity, level, stock
        const Node* button = nullptr;
        std::optional<double> gain;  // attack per second, when the screen tells
        bool readOnly = false;       // a bought upgrade, opened only to read its multiplier
    };

private:
    struct Seen {
        int64_t stamp = 0;
        int64_t price = 0;
    };
    struct Target {
        Vec2 at;
        const char* what = "";
        bool moving = false;  // tapped at once, without waiting for it to hold still
    };
    struct Drag {
        std::vector<Vec2> path;  // finger positions, one per frame; the first goes down
        size_t next = 0;
    };

    std::optional<Target> mark(const char* what, std::optional<Vec2> at, bool moving = false);
    std::optional<Target> decide(double gameTime, Scene* running, ScriptSink& sink);
    std::optional<Target> dialogChoice(double gameTime, LayerManager& field, PopUpDialogForLayer& shop);
    std::optional<Target> shopping(double gameTime, LayerManager& field);
    // A tap on `button`, or a drag bringing it into the part of the field clear to tap.
    // With `tapWhenClear` false it only scrolls.
    std::optional<Target> reach(const Node* button, const char* what, bool tapWhenClear);
    void startDrag(Vec2 from, Vec2 to);
    bool advanceDrag(ScriptSink& sink);
    bool maybeLeave(double gameTime, LayerManager& field, ScriptSink& sink);

    std::vector<Offer> offersOnField(LayerManager& field) const;
    std::vector<ShopOffer> known(const std::vector<Offer>& offers) const;
    const Offer* find(const std::vector<Offer>& offers, int id) const;
    // An offer whose price or gain it has not read yet (in sight first), if any.
    const Offer* firstUnread(const std::vector<Offer>& offers, double gameTime) const;
    bool isRead(const Offer& offer) const;
    // The price read for the offer as it stands now (same quantity, level or stock).
    std::optional<int64_t> priceOf(const Offer& offer) const;
    bool missileWanted(const std::vector<Offer>& offers) const;
    void readDialog(const Offer& opened, PopUpDialogForLayer& shop);

    AwayRule awayRule_;
    ShopRule shopRule_;
    std::mt19937_64 random_;
    uint64_t frame_ = 0;
    uint64_t taps_ = 0;
    uint64_t drags_ = 0;
    uint64_t aways_ = 0;
    double secondsAway_ = 0;
    std::optional<Vec2> down_;       // the finger held since the last frame
    std::optional<Drag> drag_;       // a drag under way
    double shopClosedAt_ = -1e9;     // when a dialog was last closed unpaid
    double exploredAt_ = -1e9;       // when an offer was last opened only to read it
    bool offerTapped_ = false;       // the last decision tapped an offer
    std::optional<Offer> opened_;    // the offer whose dialog the player opened
    std::optional<Offer> pendingOpen_;  // the offer the decision's tap will open
    int64_t points_ = 0;             // the score bar, at the last look
    double income_ = 0;              // the attack power shown (points per second)
    std::optional<int64_t> currentMissileStock_;
    std::optional<double> sessionStart_;
    bool watchingEnding_ = false;
    const char* what_ = "";          // what the decision taps, for the log
    std::optional<Vec2> lastAt_;     // the last decision's target and what it was
    const char* lastWhat_ = "";
    ShopChoice lastChoice_;            // for the log
    std::optional<float> draggedFor_;
    bool outOfReach_ = false;          // the last reach() found its target beyond the field's end  // the target's height when the last drag began

    // What the player has read.
    std::map<int, Seen> prices_;                     // by offer id
    std::map<int, double> unreadable_;               // offers left alone (until when): unopened, out of reach
    std::array<int64_t, 3> upgradeMultiplier_{};     // 0: not read yet
    std::map<int64_t, int64_t> motherAttackByLevel_;  // next level's cannon attack, by level
};

}  // namespace tg::desktop
