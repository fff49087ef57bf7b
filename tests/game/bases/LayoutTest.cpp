// Where the band puts things on phones and tablets, and the depths that keep buildings and
// walls drawn by height.
#include "tests/game/bases/BasesTestSupport.h"

#include "game/services/CommonFunction.h"

namespace basestest {
namespace {

// The device type comes from an installed bridge and is read while a band is being built, so the
// tablet case installs its bridge first and then checks where the new band put its parts. The
// depth test needs no bridge: it compares draw order before and after ChangeForwardByZ, with the
// number of opened categories set beforehand.
class TabletBridge : public CommonFunction {
public:
    bool isTablet() override { return true; }
};

class Layout : public BasesTest {
protected:
    // The bridge is installed globally, so it has to be taken out here or later tests in the same
    // process would be laid out as on a tablet.
    void TearDown() override {
        CommonFunction::install(nullptr);
        BasesTest::TearDown();
    }
};

TEST_F(Layout, PhoneAndTabletPlacement) {
    struct Case {
        const char* name;
        bool tablet;
        float tab, tab80, railX, railScale, panelX;
    };
    const float cx = Util::POINT_CENTER.x;
    // The phone row must come first, because nothing removes the bridge between rows. On a tablet
    // both building grids move outwards by 55, which widens the gap between them by 110.
    const Case cases[] = {
        {"phone", false, 0, 0, cx, 1, 0},
        {"tablet", true, 55, 80, cx - 20, 1.4f, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tablet) CommonFunction::install(std::make_unique<TabletBridge>());
        ForwardBaseLayer& b = band(1);
        const float h = b.getBuilding(0)->getContentSize().height;
        const float rowY = b.wallY() + h / 2 + 120 + 30;
        EXPECT_EQ(b.getSpawnPoint(0), tg::Vec2(cx - 90 - c.tab, rowY));
        EXPECT_EQ(b.getSpawnPoint(1), tg::Vec2(cx - 40 + c.tab + 128, rowY));

        tg::Node* rail = b.getWall().getRailNode()->getChildren().at(0).get();
        EXPECT_FLOAT_EQ(rail->getPositionX(), c.railX);
        EXPECT_FLOAT_EQ(rail->getScaleX(), c.railScale);

        tg::MenuItem* toggle = b.getToggleButton();
        EXPECT_FLOAT_EQ(toggle->getPositionX(), cx + 280 + c.tab80 / 2);
        EXPECT_FLOAT_EQ(toggle->getPositionY(), b.wallY() + 125 + toggle->getContentSize().height / 2 - 20);

        // The text plate lies under the panel picture, so the picture is the second child.
        tg::Node* panel = b.getUnbuiltPanel()->getChildren().at(1).get();
        EXPECT_FLOAT_EQ(panel->getPositionX(), panel->getContentSize().width + 100 + c.panelX);
        EXPECT_FLOAT_EQ(panel->getPositionY(), b.wallY() + 145);
        bases[0].reset();
    }
}

TEST_F(Layout, DepthFollowsHeightAndOpenedBands) {
    game().openedCategories = 6;
    for (int category : {3, 4, 7, 8}) {
        SCOPED_TRACE(category);
        ForwardBaseLayer& b = band(category);
        // Height is subtracted from this base, so lower things get a larger order and are drawn in
        // front. Category 3 starts from 500 + 750 + 540 = 1790.
        const int initial = 500 + category * 250 + 540;
        tg::Sprite* building = b.getBuilding(9);
        const int y = int(building->getPositionY() - 500);
        EXPECT_EQ(building->getLocalZOrder(), initial - y);
        EXPECT_EQ(b.getBandNode()->getLocalZOrder(), 1) << "walls start on the background";

        b.ChangeForwardByZ();
        const int z = category == 3 ? 560 : category == 7 ? 590 : 0;
        // With six categories opened, category 3 moves to a base of 2000 + 560 = 2560 and category
        // 7 to 2590.
        const int expected = z ? 500 + 6 * 250 + z - y : initial - y;  // 4 and 8 keep their depth
        EXPECT_EQ(building->getLocalZOrder(), expected);
        // Walls get their new depth in all four categories, including the two whose buildings keep
        // theirs.
        EXPECT_EQ(b.getBandNode()->getLocalZOrder(), 500 + 6 * 250 + 540 - int(b.wallY() - 500));
    }
}

}  // namespace
}  // namespace basestest
