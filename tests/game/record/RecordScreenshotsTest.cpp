// Both pages in both languages on a phone and a tablet: every text stays inside the panel
// and clear of its neighbours, and the pictures are saved for a person to look at
// (build/<preset>/screenshots/record/).
#include "tests/game/record/RecordDialogFixture.h"

#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "tests/support/ScreenShots.h"

namespace recordtest {
namespace {

using tg::test::Shot;

// A node's box on screen (design units).
struct Box {
    float minX, minY, maxX, maxY;
};

Box worldBox(const tg::Node* node) {
    const tg::Size s = node->getContentSize();
    const tg::Vec2 a = node->convertToWorldSpace({0, 0});
    const tg::Vec2 b = node->convertToWorldSpace({s.width, s.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool inside(const Box& inner, const Box& outer) {
    return inner.minX >= outer.minX - 0.5f && inner.maxX <= outer.maxX + 0.5f && inner.minY >= outer.minY - 0.5f &&
           inner.maxY <= outer.maxY + 0.5f;
}

// Labels' boxes include the font's line gap above and below the glyphs; the glyphs of
// neighbouring lines may share that gap, so only the middle 70% of each box counts.
Box glyphs(Box b) {
    const float gap = (b.maxY - b.minY) * 0.15f;
    return {b.minX, b.minY + gap, b.maxX, b.maxY - gap};
}

bool overlap(const Box& a, const Box& b) {
    return a.minX < b.maxX - 0.5f && b.minX < a.maxX - 0.5f && a.minY < b.maxY - 0.5f && b.minY < a.maxY - 0.5f;
}

class RecordScreenshots : public RecordDialogTest, public testing::WithParamInterface<Shot> {
protected:
    // The war of a long-running player, so every row is as wide as it gets.
    void craftLongWar() {
        SaveRecord& g = game();
        g.casualties = 123'456'789'012;
        g.totalScore = std::numeric_limits<int64_t>::max() - 7;
        g.score = 1'234'567'890'123;
        g.cannonShots = 98'765;
        g.bossLevel = 15;
        g.openedCategories = 10;
        g.firstStartTime = tg::clock::now() - (123 * 3600 + 45 * 60 + 6);
        DataManager::saveInt64(SaveKey::TOTAL_CANNON_ATTACK_ADD_COIN, 876'543'210'987'654);
        DataManager::saveInt64(SaveKey::TOTAL_BOSS_ATTACK_COURT, 4'321);
        DataManager::saveInt64(SaveKey::TOTAL_KILL_ENEMY_COURT, 3'210);
        DataManager::saveInt64(SaveKey::TOTAL_AUTO_DEFEMSE_MISSILES_COURT, 77);
        DataManager::saveData(SaveKey::SAVE_START_GAME_TIME, "2026/12/01   09:05");
        for (int level = 1; level <= 14; ++level) {
            DataManager::saveData(SaveKey::bossDeadDays(level), "2026/12/" + std::to_string(10 + level));
            DataManager::saveData(SaveKey::bossDeadSecond(level), "21:" + std::to_string(40 + level));
        }
        for (int level = 11; level <= 14; ++level)
            DataManager::saveData(SaveKey::indexed(SaveKey::MY_BOSS_TYPE, level), level - 8);
    }

    void save(const std::string& page) {
        tg::test::saveScreenshot("record", "record_" + tg::test::shotName(GetParam()) + "_" + page + ".png");
    }

    static std::string describe(const tg::Node* node) {
        if (auto* label = dynamic_cast<const tg::Label*>(node)) return "\"" + label->getString() + "\"";
        return "a button or picture at (" + std::to_string(int(node->getPositionX())) + ", " +
               std::to_string(int(node->getPositionY())) + ")";
    }

    // Every text, button and picture of the page inside the panel's rim (the close button
    // and the tabs sit on the rim and are left out) and apart from the others.
    void expectTidy(const std::vector<const tg::Node*>& parts) {
        const tg::Vec2 centre = nodes().panel->convertToWorldSpace({0, 0});
        const Box rim{centre.x - 270, centre.y - 370, centre.x + 270, centre.y + 370};
        std::vector<std::pair<const tg::Node*, Box>> boxes;
        for (const tg::Node* node : parts) {
            if (!node || !node->isVisible()) continue;
            auto* label = dynamic_cast<const tg::Label*>(node);
            if (label && label->getString().empty()) continue;
            const Box box = worldBox(node);
            EXPECT_TRUE(inside(box, rim)) << describe(node) << " leaves the panel";
            if (label) {
                EXPECT_GE(label->getScaleX(), 0.75f) << describe(node) << " squeezed too hard";
            }
            for (const auto& [other, otherBox] : boxes)
                EXPECT_FALSE(overlap(glyphs(box), glyphs(otherBox))) << describe(node) << " overlaps " << describe(other);
            boxes.emplace_back(node, box);
        }
    }
};

TEST_P(RecordScreenshots, BothPagesFitAndAreSaved) {
    const Shot& shot = GetParam();
    useScreen(shot.screen.width, shot.screen.height, shot.screen.policy);
    if (shot.japanese) useJapanese();
    craftLongWar();
    start();
    open();

    std::vector<const tg::Node*> record = {nodes().shareButton};
    for (int row = 0; row < record::kRowCount; ++row) {
        record.push_back(nodes().captions[size_t(row)]);
        record.push_back(nodes().values[size_t(row)]);
    }
    for (const RecordDialog::Portrait& p : nodes().portraits) {
        record.push_back(p.button);
        record.push_back(p.date);
        record.push_back(p.time);
        EXPECT_TRUE(p.button->isVisible());
    }
    expectTidy(record);
    save("record");

    tap(nodes().portraits[0].button);  // level 14, kind 6
    ASSERT_EQ(dialog->getMonsterPage(), 6);
    for (int page : {7, 8, 9, 10, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(page);
        tap(nodes().nextButton);
        ASSERT_EQ(dialog->getMonsterPage(), page);
        std::vector<const tg::Node*> monster = {nodes().shareButton,    nodes().previousButton, nodes().nextButton,
                                                nodes().number,         nodes().name,           nodes().hitPoints,
                                                nodes().regeneration,   nodes().pictures[size_t(page - 1)]};
        for (const tg::Label* line : nodes().description) monster.push_back(line);
        expectTidy(monster);
        if (page == 9) save("monster");
    }
    tap(nodes().toRecordTab);
    game().openedCategories = 2;
    dialog->hide();
    open();
    tap(nodes().toMonsterTab);
    tap(nodes().nextButton);
    EXPECT_EQ(text(nodes().name), "No Data");
    save("locked");
}

using tg::test::kPhoneScreen;
using tg::test::kShortPhoneScreen;
using tg::test::kTabletScreen;
INSTANTIATE_TEST_SUITE_P(Shots, RecordScreenshots,
                         testing::Values(Shot{false, kPhoneScreen}, Shot{true, kPhoneScreen}, Shot{false, kTabletScreen},
                                         Shot{true, kTabletScreen}, Shot{false, kShortPhoneScreen},
                                         Shot{true, kShortPhoneScreen}),
                         [](const auto& p) { return tg::test::shotName(p.param); });

}  // namespace
}  // namespace recordtest
