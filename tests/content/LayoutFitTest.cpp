// The game places panels, labels and buttons at fixed offsets from picture sizes; these checks
// replay those placements on the 640-wide phone screen with the manifest's sizes, so a resized
// picture that pushes a label off the screen or a button under another one fails here.
#include "manifest/Manifest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using namespace tg::content;

double width(const std::string& path) {
    const Entry* e = findEntry(path);
    EXPECT_NE(e, nullptr) << path;
    return e ? e->width : 0;
}
double height(const std::string& path) {
    const Entry* e = findEntry(path);
    EXPECT_NE(e, nullptr) << path;
    return e ? e->height : 0;
}

// "low must not exceed high": one geometric condition of a screen.
struct Fit {
    const char* what;
    double low, high;
};

void expectFits(const std::vector<Fit>& fits) {
    for (const Fit& f : fits) EXPECT_LE(f.low, f.high) << f.what;
}

constexpr double kScreenRight = 640;
constexpr double kMargin = 8;
// The open/close button stands at x = 600 with its disc drawn 9 inside its picture. A neighbour
// may reach under the disc's rim only where the disc curves away: up to 0.8 of its radius from the
// centre, since the neighbours stand above or below its middle.
double toggleReach() { return 600 - 0.8 * (width("UI/btn_open_close.png") / 2 - 9); }

TEST(LayoutFit, BandPanelsKeepTheirLabelsOnScreenAndTheirButtonsApart) {
    const double built = width("UI/menu_forward_base02.png") + 100;  // panel centre x
    const double add = built + width("UI/btn_add.png") / 2 - 20;
    const double upgrade = width("UI/forward base upgrades/01_03.png");
    const double thirdUpgradeRight = add + 176 + 160 + upgrade / 2;
    const double unbuilt = width("UI/menu_forward_base01.png") + 100;
    const double outline = width("UI/forward base outline/forward_base01.png");
    const double widestOutlineOffset = 243;  // category 7
    const double builtHeight = height("UI/menu_forward_base02.png");
    expectFits({
        {"built panel: name and attack labels start on screen", kMargin, built - 162},
        {"built panel: the third upgrade ends before the open/close disc", thirdUpgradeRight, toggleReach()},
        {"built panel: the attack label sits a row above the name", 15 + 26, builtHeight / 2 - 25},
        {"unbuilt panel: the name starts on screen", kMargin, unbuilt - 170},
        {"unbuilt panel: the outline ends before the open/close button",
         unbuilt + outline + widestOutlineOffset + outline / 2, 600 - width("UI/btn_open_close.png") / 2},
        {"unbuilt panel: the build button stays on screen",
         unbuilt - 10 + width("UI/btn_build_base.png"), kScreenRight},
    });
}

TEST(LayoutFit, MotherBasePanelHoldsItsLabelsAndClearsItsOpenCloseButton) {
    const double w = width("UI/menu_mother_base.png"), h = height("UI/menu_mother_base.png");
    const double left = w + 100 - w / 2, right = w + 100 + w / 2;
    const double labels = w + 40 - 110;
    const double levelUp = width("UI/btn_base_lv_up.png");
    const double outline = height("UI/mother base outline/base01_idle.png");
    const double nextOutlineRight = (w + 40) + w / 4 + outline;
    expectFits({
        {"labels start on the plate", left, labels},
        {"the plate ends on screen", right, kScreenRight},
        {"the level-up button ends before the open/close disc", right - levelUp / 2, toggleReach()},
        {"the next level's outline ends before the open/close disc", nextOutlineRight, toggleReach()},
        // The rows (the picture's top 380) are centred on the panel's place, the description's
        // strip below them.
        {"the attack label is above the outlines", 425 + outline / 2 + 12, 350 + 380 / 2 - 26},
        {"the missile rows end on the plate", 350 + 380 / 2 - h, 181 - 13},
        // A tablet moves the plate 80 right and the labels 30: the wing's own width covers the
        // 50 between, with 10 to spare, unstretched.
        {"the tablet's wing covers the labels' overhang", (80 - 30) + 10, width("UI/menu_mother_base_wing.png")},
        {"the wing is as high as the plate", h, height("UI/menu_mother_base_wing.png")},
    });
}

// The missile description cannot stand at its own place (level with the count and the add
// button): it fills the plate's strip under them, from the labels' left edge. The strip must
// hold its two lines unwrapped at 0.8 of their size: the Japanese first line is 19 characters
// of 20 points, the English lines 26 points high (the phone's plate is 640 wide, so no tablet
// offsets).
TEST(LayoutFit, MissileDescriptionStripHoldsItsTwoLines) {
    const double w = width("UI/menu_mother_base.png"), h = height("UI/menu_mother_base.png");
    const double plateRight = w + 100 + w / 2, plateBottom = 350 + 380 / 2 - h;
    const double labels = w + 40 - 110;
    const double addBottom = 425 - 222 - height("UI/btn_add.png") / 2;
    const double gap = 6;
    const double boxW = plateRight - gap - labels, boxH = addBottom - gap - (plateBottom + gap);
    expectFits({
        {"the strip holds 19 characters of 16 points", 19 * 20 * 0.8, boxW},
        {"the strip holds two lines of 26 points at 0.8 (about 30 high each at full size)", 2 * 30 * 0.8, boxH},
        {"the plate ends on screen", 0, plateBottom},
        {"the strip ends on screen", plateRight - gap, kScreenRight},
    });
}

// The unbuilt band panel's description hangs from under the name and ends above the build
// button: the room between them must hold two lines of its smallest size (16 points).
TEST(LayoutFit, BaseDescriptionEndsAboveTheBuildButton) {
    const double panelH = height("UI/menu_forward_base01.png");
    const double nameY = panelH / 2 - 25;  // from the panel's centre
    const double textTop = nameY - 213 + 200;
    const double buttonTop = -50 + height("UI/btn_build_base.png") / 2;
    // The see-through plate hangs 22 above the name and must reach under two 28-point lines
    // (about 34 high each) and across the description's 380 box.
    const double plateBottom = nameY + 22 - height("UI/menu_forward_base01_text.png");
    expectFits({{"two 16-point lines fit above the build button", 2 * 19 + 4, textTop - buttonTop},
                {"the plate reaches under two lines of the description", plateBottom, textTop - 2 * 34},
                {"the plate spans the description's box", 380 + 12, width("UI/menu_forward_base01_text.png")}});
}

TEST(LayoutFit, BuildDialogWindowHoldsItsRowsPriceAndButton) {
    const double h = height("UI/menu_popup_window_L.png");  // container coordinates: window from -160 to h - 160
    const double top = h - 160, bottom = -160;
    const double purchaseTop = bottom + 20 + height("UI/btn_purchase.png");
    expectFits({
        {"the first row is below the top edge and the close button", h / 2 - 20 + 13, top - 30},
        {"the sixth row is above the price", h / 2 - 220 + 12, h / 2 - 20 - 150 - 15},
        {"the price is above the purchase button", purchaseTop + 8, h / 2 - 220 - 12},
        {"the owned upgrade's icon is inside the window", bottom + 10,
         h / 2 - 230 - height("UI/forward base upgrades/01_01.png") / 2},
    });
}

// The story, result and tutorial screens place these from picture sizes alone: the story on
// the tablet's 960-high screen, where it is tightest, the others on the phone's 640-wide one.
TEST(LayoutFit, StoryResultAndTutorialPicturesClearTheirNeighbours) {
    const double storyTop = 960 / 2 + height("Opening/01.jpg") / 2;
    const double skipBottom = 960 - 20 - height("UI/btn_skip.png") - height("UI/btn_skip.png") / 2;
    const double storyBottom = 960 / 2 - height("Opening/01.jpg") / 2;
    // The share button hangs 5 below the result panel's bottom edge; its plate stands on the
    // picture's clear rows and must end inside the panel's 6-wide rim.
    const Entry* share = findEntry("UI/btn_share_result.png");
    const double shareClear = share ? share->b : 0;
    // The help picture stands 130 right of the centre at full size.
    const double helpW = width("UI/assistant/help01.png");
    expectFits({
        {"the story picture's top stays under the skip button", storyTop, skipBottom},
        {"two 32-point narration lines fit under the story picture", 2 * 40, storyBottom},
        {"the share button's plate ends inside the result panel's rim", 6 - 5, shareClear - 2},
        {"the help picture ends inside the phone's right edge", 320 + 130 + helpW / 2, kScreenRight - kMargin},
    });
}

TEST(LayoutFit, MonsterHpTextClearsItsBar) {
    const double frame = height("UI/monster_hp_frame.png"), bar = height("UI/monster_hp_bar.png");
    const double barBottom = frame - 1 - 1.5 * bar;  // from the frame's bottom edge
    const double captionCentre = frame - 24 - 15;     // a 20-point label is about 24 high
    expectFits({
        {"the HP text's capitals stay under the bar", captionCentre + 7, barBottom},
        {"the HP text stays inside the frame", 4, captionCentre - 12},
    });
}

}  // namespace
