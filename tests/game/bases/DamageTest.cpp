// The damage look of a hit category, its scrolling stripes, the repair that ends it, and
// taps on the damage banner with the 20-unit drift rule.
#include "tests/game/bases/BasesTestSupport.h"

#include <algorithm>

#include "engine/platform/Audio.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "game/core/DataManager.h"
#include "game/core/SaveKeys.h"
#include "tests/support/FrameRates.h"

namespace basestest {
namespace {

// Holds the checks of a damaged band. The game's categoryDisabled flag says whether a category is
// hit, and the band keeps its own state for the look. disableCategory turns the look on,
// updateDamage moves the stripes, and BuildForward takes the look down once the flag has been
// cleared.
class Damage : public BasesTest {
protected:
    // Follows the order of a real hit: the buildings stand first, then the flag is set, then the
    // band is told. Returns a band that is already showing its damage.
    ForwardBaseLayer& hitBand(int category, int count, bool withSound = true) {
        game().baseCount[size_t(category)] = count;
        ForwardBaseLayer& b = band(category);
        b.BuildForward();
        game().categoryDisabled[size_t(category)] = true;
        b.disableCategory(withSound, kFrame);
        return b;
    }
    // Searches direct children only, which is enough because the effects hang straight on the
    // damage node.
    static std::vector<tg::Node*> named(tg::Node* node, const std::string& name) {
        std::vector<tg::Node*> out;
        for (const auto& child : node->getChildren())
            if (child->getName() == name) out.push_back(child.get());
        return out;
    }
};

TEST_F(Damage, HitBandShowsExplosionsFiresSmokesBannerAndStripes) {
    tg::Audio::getInstance().resetStats();
    ForwardBaseLayer& b = hitBand(4, 12);
    EXPECT_EQ(b.GetEnableForward(), 0) << "buildings hide";
    tg::Node* damage = b.getDamageNode();
    EXPECT_EQ(named(damage, "explosion").size(), 5u);
    EXPECT_EQ(named(damage, "fire").size(), 10u);
    EXPECT_EQ(named(damage, "smoke").size(), 30u);
    for (tg::Node* n : named(damage, "explosion")) EXPECT_FLOAT_EQ(n->getScale(), 0.3f);
    ASSERT_TRUE(b.getDamageBanner());
    EXPECT_EQ(b.getDamageBanner()->getParent(), damage);
    EXPECT_EQ(b.getDamageBanner()->getOpacity(), 0);
    // The screen is 640 wide and a stripe 461, so 640 / 461 + 1 is about 2.39, which takes three
    // stripes. The extra length covers the screen while one of them wraps.
    ASSERT_EQ(b.getStripes().size(), 3u) << "640 / 461 + 1 stripes";
    auto* clip = dynamic_cast<tg::ClippingNode*>(b.getStripes()[0]->getParent());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->getParent(), damage);
    EXPECT_FALSE(clip->isInverted());

    // The banner pulses: down to 17 in a second, back to full in the next. The call to action
    // on it stays steady and readable.
    const std::vector<tg::Node*> sign = named(damage, "sign");
    ASSERT_EQ(sign.size(), 1u);
    auto* words = dynamic_cast<tg::Label*>(sign[0]);
    ASSERT_TRUE(words);
    EXPECT_EQ(words->getString(), "DAMAGED! TAP TO REPAIR");
    EXPECT_GT(words->getLocalZOrder(), b.getDamageBanner()->getLocalZOrder()) << "over the banner";
    EXPECT_GT(words->getOutlineWidth(), 0) << "outlined over fire and smoke";
    run(1);
    EXPECT_EQ(b.getDamageBanner()->getOpacity(), 17);
    EXPECT_EQ(words->getOpacity(), 255);
    run(1);
    EXPECT_EQ(b.getDamageBanner()->getOpacity(), 255);
    // Explosions have sounded and gone; fires burn.
    EXPECT_EQ(tg::Audio::getInstance().stats().effectPlays, 5);
    for (tg::Node* n : named(damage, "explosion")) {
        EXPECT_EQ(n->getOpacity(), 0);
        EXPECT_FLOAT_EQ(n->getScale(), 1);
    }
    for (tg::Node* n : named(damage, "fire")) EXPECT_EQ(n->getOpacity(), 255);
}

TEST_F(Damage, RestoredDamageMakesNoSound) {
    tg::Audio::getInstance().resetStats();
    hitBand(2, 3, false);
    // Two seconds are enough for the explosions of a hit with sound to have played, so silence
    // here is not just a delay.
    run(2);
    EXPECT_EQ(tg::Audio::getInstance().stats().effectPlays, 0);
}

TEST_F(Damage, StripesScrollAndWrapWhileThePanelIsHeldOpen) {
    game().baseCount[7] = 5;
    ForwardBaseLayer& b = band(7);
    // The panel is collapsed before the hit to show that damage opens it again. The repair banner
    // takes over from the toggle button, which stays hidden meanwhile.
    b.setEnableMenu(false);
    run(0.5f);
    ASSERT_TRUE(b.isPanelCollapsed());
    game().categoryDisabled[7] = true;
    b.disableCategory(true, kFrame);

    const std::vector<tg::Sprite*> stripes = b.getStripes();
    const float width = stripes[0]->getContentSize().width;
    std::vector<float> start;
    for (tg::Sprite* s : stripes) start.push_back(s->getPositionX());
    // Stripes move at 60 units a second, so a step of 1/60 second shifts each by one unit. Calling
    // updateDamage directly, without running the scene, lets the test count the steps exactly.
    b.updateDamage(kFrame);
    for (size_t i = 0; i < stripes.size(); ++i) EXPECT_FLOAT_EQ(stripes[i]->getPositionX(), start[i] + 1);
    EXPECT_FALSE(b.isPanelCollapsed()) << "a damaged band's panel opens";
    EXPECT_FALSE(b.getToggleButton()->isVisible());

    // The rightmost stripe wraps to the far left once its left edge passes
    // (count − 1) · width; the others keep moving, and no gap opens between them.
    const float wrapAt = float(stripes.size() - 1) * width;
    int frames = 0;
    // Stripe 0 starts rightmost, and its position turns negative only by wrapping. The limit of
    // 2000 frames ends the loop if that never happens, and the position check below then fails.
    while (stripes[0]->getPositionX() > 0 && frames < 2000) {
        EXPECT_LE(stripes[0]->getPositionX() - width / 2, wrapAt + 1);
        b.updateDamage(kFrame);
        ++frames;
    }
    // The stripe is put back with its centre half a width left of zero and also gets this frame's
    // one unit.
    EXPECT_FLOAT_EQ(stripes[0]->getPositionX(), -width / 2 + 1);
    // The stripe needs one frame per unit until its left edge reaches the limit, and one more
    // frame to wrap.
    EXPECT_EQ(frames, int(wrapAt + width / 2 - (start[0] + 1)) + 1);
    // The right edge of the wrapped stripe is now at 1, so the left edge of stripe 2 may be at 1
    // at most, or a gap would show.
    EXPECT_LE(stripes[2]->getPositionX() - width / 2, stripes[0]->getPositionX() + width / 2);
    EXPECT_FLOAT_EQ(stripes[1]->getPositionX() - stripes[2]->getPositionX(), width);
}

TEST_F(Damage, RepairEndsTheLookAndBringsTheBuildingsBack) {
    ForwardBaseLayer& b = hitBand(3, 8);
    game().categoryDisabled[3] = false;  // the dialog's repair
    // The band recognises a repair by its own damaged state together with a cleared flag. It then
    // removes the effects, stores the flag and lets the buildings fade in again.
    b.BuildForward();
    EXPECT_FALSE(b.isDisableCategory());
    EXPECT_EQ(b.getDamageNode()->getChildrenCount(), 0u);
    EXPECT_TRUE(b.getStripes().empty());
    EXPECT_FALSE(b.getDamageBanner());
    EXPECT_TRUE(b.getToggleButton()->isVisible());
    // The default is true, so a missing entry would fail too: the repair has to have written
    // false.
    EXPECT_FALSE(DataManager::loadData(SaveKey::indexed(SaveKey::DATA_SAVE_USER_DISABLE_CATEGORY, 3), true));
    EXPECT_EQ(b.GetEnableForward(), 8);
    run(1);
    EXPECT_EQ(b.getBuilding(7)->getOpacity(), 255);
    // Output is back at once: eight bases at 22 each, without upgrades, make 176.
    EXPECT_EQ(b.getAttackBySecond(), 8 * 22);
}

// The stripes cover 60 units a second whatever the frame rate; at 60 Hz exactly one a frame.
TEST_F(Damage, StripesCoverTheSameGroundInASecondAtAnyFrameRate) {
    for (const tg::test::FrameRate& rate : tg::test::kFrameRates) {
        SCOPED_TRACE(rate.hz);
        // Each rate gets a new game, or band() would return the band of the previous rate with its
        // stripes already moved.
        TearDown();
        SetUp();
        ForwardBaseLayer& b = hitBand(7, 5);
        // The leftmost stripe is the farthest from wrapping round.
        const std::vector<tg::Sprite*>& stripes = b.getStripes();
        // A wrap during the second would spoil the simple difference of positions, so the stripe
        // with the most room is measured.
        tg::Sprite* left = *std::min_element(stripes.begin(), stripes.end(), [](tg::Sprite* l, tg::Sprite* r) {
            return l->getPositionX() < r->getPositionX();
        });
        const float start = left->getPositionX();
        // One second is split into hz steps of 1 / hz. At 30 Hz, for example, a step has to cover
        // 2 units to reach the same 60.
        for (int f = 0; f < int(rate.hz); ++f) b.updateDamage(1 / rate.hz);
        EXPECT_NEAR(left->getPositionX() - start, 60, rate.tolerance);
    }
}

// Between the hit and the relay the flag is set while the band does not yet show damage. A refresh
// in that gap must leave the flag alone, or the hit would be lost.
TEST_F(Damage, AHitNotYetShownIsNotTakenForARepair) {
    game().baseCount[5] = 3;
    ForwardBaseLayer& b = band(5);
    game().categoryDisabled[5] = true;  // the fireball landed; the relay runs later this frame
    b.BuildForward();                   // a purchase in another category refreshes every band
    EXPECT_TRUE(game().categoryDisabled[5]);
    b.disableCategory(true, kFrame);
    EXPECT_TRUE(b.isDisableCategory());
}

// A tap counts if it starts within the banner widened by 10 units and the finger never strays more
// than 20 units vertically. Drifting 25 and coming back still cancels it, so scrolling the field
// does not open the dialog, while 60 sideways is accepted.
TEST_F(Damage, BannerTapsOpenTheRepairRequestUnlessTheFingerDrifts) {
    ForwardBaseLayer& b = hitBand(6, 4);
    const tg::Vec2 banner = b.getDamageBanner()->getPosition();
    const tg::Size size = b.getDamageBanner()->getContentSize();
    struct Case {
        const char* name;
        float scrollY;
        tg::Vec2 down;                  // relative to the banner on screen
        std::vector<tg::Vec2> moves;    // relative to the banner on screen
        bool taps;
    };
    // This is the first offset outside the widened banner: one unit less still hits, the exact
    // value does not.
    const float edge = size.width / 2 + 10;
    const std::vector<Case> cases = {
        {"still tap", 0, {0, 0}, {}, true},
        {"still tap on the scrolled field", -600, {30, 5}, {}, true},
        {"drift 25 up and back", 0, {0, 0}, {{0, 25}, {0, 0}}, false},
        {"drift 25 down and back", 0, {0, 0}, {{0, -25}, {0, 0}}, false},
        {"drift 19 and stay", 0, {0, 0}, {{0, 19}}, true},
        {"sideways drift is allowed", 0, {0, 0}, {{60, 0}}, true},
        {"inside the widened edge", 0, {edge - 1, 0}, {}, true},
        {"on the widened edge", 0, {edge, 0}, {}, false},
        {"below the banner", 0, {0, -size.height / 2 - 11}, {}, false},
        {"banner position ignoring the scroll", -600, {0, 600}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what an earlier case may have left, so the request read below belongs to this
        // one.
        battle.events = {};
        Finger finger{b, c.scrollY, {}};
        // The banner's position is in field coordinates, and the finger's is on the screen. With a
        // scroll of -600 the banner appears 600 lower, so a touch at its unscrolled position has
        // to miss.
        const tg::Vec2 onScreen(banner.x, banner.y + c.scrollY);
        finger.down(onScreen + c.down);
        for (tg::Vec2 m : c.moves) finger.move(onScreen + c.down + m);
        finger.up();
        const std::optional<DialogRequest> asked = takeRequest();
        EXPECT_EQ(asked ? asked->category : -1, c.taps ? 6 : -1);
        if (asked) {
            EXPECT_EQ(asked->upgradeTier, 0);
        }
    }
}

// The touch lands on an undamaged band, which has no banner. The band declines it by returning
// false, and lifting the finger afterwards must not produce a request either.
TEST_F(Damage, NoBannerNoTap) {
    game().baseCount[1] = 2;
    ForwardBaseLayer& b = band(1);
    Finger finger{b, 0, {}};
    EXPECT_FALSE(finger.down({Util::POINT_CENTER.x - 40, b.wallY() + 125 + 20}));
    finger.up();
    EXPECT_FALSE(takeRequest());
}

}  // namespace
}  // namespace basestest
