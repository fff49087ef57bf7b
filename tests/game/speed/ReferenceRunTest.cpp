// Fast headless play is the same game: a busy battle and a fresh install are played from the
// launch with a fixed seed and a fixed 1/60 s step, once with the Director's fast paths off
// (every step does all its work: the reference) and once on. The whole store must match at
// the end, and the scene's state (every node's place, look and depth, its running actions,
// the sprites' pictures, the labels' texts) must match at checkpoints, which are drawn frames
// as in headless play with screenshots; in between nothing is drawn. Another busy run is
// drawn every seventh frame (actions let off steps are caught up at every phase), and one
// lands a cannon shot on a monster at its last hit points: the kill, the result screen, the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Director.h"
#include "engine/platform/Store.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "game/battle/GameNode.h"
#include "game/battle/LayerManager.h"
#include "game/core/DataManager.h"
#include "game/core/SaveKeys.h"
#include "game/scenes/TitleScene.h"
#include "tests/support/HeadlessGameTest.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The battle screen on the scene stack (a result screen pushed over it leaves it below), or null.
TitleScene* battleScene(tg::Director* director) {
    for (size_t i = 0; tg::Scene* scene = director->getSceneAt(i); ++i)
        for (const auto& child : scene->getChildren())
            if (auto* battle = dynamic_cast<TitleScene*>(child.get())) return battle;
    return nullptr;
}

// FNV-1a over the bytes of the values fed in.
struct Hash {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) { bytes(&v, sizeof v); }
    void add(const std::string& s) { bytes(s.data(), s.size()); add(s.size()); }
};

// A node and its subtree, children in their drawing order.
// What the hash covers for one node (children aside), readable: the checkpoints keep these
// so a difference can be shown.
std::string describe(const tg::Node* node) {
    const tg::Vec2 p = node->getPosition();
    char line[256];
    std::snprintf(line, sizeof line, "%s tag %d z %d at (%.9g, %.9g) scale (%g, %g) rot %g op %d vis %d actions %zu",
                  node->getName().c_str(), node->getTag(), node->getLocalZOrder(), double(p.x), double(p.y),
                  double(node->getScaleX()), double(node->getScaleY()), double(node->getRotation()),
                  int(node->getOpacity()), int(node->isVisible()),
                  tg::Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(node));
    std::string out = line;
    if (auto* sprite = dynamic_cast<const tg::Sprite*>(node); sprite && sprite->getTexture()) {
        const tg::Rect r = sprite->getTextureRect();
        std::snprintf(line, sizeof line, " picture %s rect (%g, %g, %g, %g)",
                      tg::TextureCache::getInstance().keyOf(sprite->getTexture()).c_str(), double(r.origin.x),
                      double(r.origin.y), double(r.size.width), double(r.size.height));
        out += line;
    }
    if (auto* label = dynamic_cast<const tg::Label*>(node)) out += " text " + label->getString();
    return out;
}

void describeTree(const tg::Node* node, std::vector<std::string>& out) {
    out.push_back(describe(node));
    for (auto& c : node->getChildren()) describeTree(c.get(), out);
}

uint64_t hashTree(const tg::Node* node) {
    Hash h;
    const tg::Vec2 p = node->getPosition();
    h.add(p.x); h.add(p.y);
    h.add(node->getScaleX()); h.add(node->getScaleY()); h.add(node->getRotation());
    h.add(node->getOpacity()); h.add(node->isVisible()); h.add(node->getLocalZOrder());
    const tg::Size size = node->getContentSize();
    h.add(size.width); h.add(size.height);
    h.add(node->getTag()); h.add(node->getName());
    h.add(tg::Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(node));
    if (auto* sprite = dynamic_cast<const tg::Sprite*>(node)) {
        // Texture ids count up over the process; the file a picture came from does not.
        if (const tg::Texture* t = sprite->getTexture()) {
            h.add(tg::TextureCache::getInstance().keyOf(t));
            h.add(t->width()); h.add(t->height());
        }
        const tg::Rect r = sprite->getTextureRect();
        h.add(r.origin.x); h.add(r.origin.y); h.add(r.size.width); h.add(r.size.height);
    }
    if (auto* label = dynamic_cast<const tg::Label*>(node)) h.add(label->getString());
    for (auto& c : node->getChildren()) h.add(hashTree(c.get()));
    h.add(node->getChildrenCount());
    return h.h;
}

struct Checkpoint {
    double gameSeconds = 0;
    uint64_t tree = 0;
    size_t nodes = 0;
    size_t actions = 0;
    std::vector<std::string> nodes_;  // every node described, sorted
    bool operator==(const Checkpoint& o) const {
        return tree == o.tree && nodes == o.nodes && actions == o.actions;
    }
};

// The nodes only one run has, a few of each.
std::string difference(const Checkpoint& reference, const Checkpoint& fast) {
    std::vector<std::string> onlyReference, onlyFast;
    std::set_difference(reference.nodes_.begin(), reference.nodes_.end(), fast.nodes_.begin(), fast.nodes_.end(),
                        std::back_inserter(onlyReference));
    std::set_difference(fast.nodes_.begin(), fast.nodes_.end(), reference.nodes_.begin(), reference.nodes_.end(),
                        std::back_inserter(onlyFast));
    std::string out = reference.nodes_.size() == fast.nodes_.size() && onlyReference.empty()
                          ? "\n  the same nodes, drawn in another order"
                          : "";
    for (size_t i = 0; i < onlyReference.size() && i < 8; ++i) out += "\n  reference: " + onlyReference[i];
    for (size_t i = 0; i < onlyFast.size() && i < 8; ++i) out += "\n  fast:      " + onlyFast[i];
    return out + "\n  (" + std::to_string(onlyReference.size()) + " nodes differ)";
}

void describeLabels(const tg::Node* node, std::vector<std::string>& out) {
    if (auto* label = dynamic_cast<const tg::Label*>(node)) {
        const tg::Vec2 world = label->convertToWorldSpace({0, 0});
        char at[64];
        std::snprintf(at, sizeof at, " world (%.9g, %.9g) shown %d", double(world.x), double(world.y),
                      int(label->getDisplayedOpacity()));
        out.push_back(describe(label) + at);
    }
    for (auto& c : node->getChildren()) describeLabels(c.get(), out);
}

size_t countNodes(const tg::Node* node) {
    size_t n = 1;
    for (auto& c : node->getChildren()) n += countNodes(c.get());
    return n;
}

struct Played {
    std::vector<Checkpoint> checkpoints;
    std::map<std::string, std::string> store;  // key → "type:value"
    uint64_t idleStepsSkipped = 0;
};

std::map<std::string, std::string> storeContents() {
    std::map<std::string, std::string> out;
    tg::Store& store = tg::Store::getInstance();
    for (const std::string& key : store.keys())
        out[key] = std::to_string(int(store.typeOf(key))) + ":" + store.getStringForKey(key);
    return out;
}

// The save the busy-battle benchmark writes: opening seen, tutorial over, ten bands, 30
// bases in bands 1-9, monster level 10, 10^12 points, morale 100.
void writeBusySave(int monsterLevel) {
    DataManager::saveData(SaveKey::DATA_SAVE_TUTORIAL_STATUS, toInt(TutorialStatus::Finished));
    DataManager::saveData(SaveKey::OPENING_PLAYED, true);
    DataManager::saveData(SaveKey::DATA_SAVE_USER_ENABLED_LATER, 10);
    DataManager::saveData(SaveKey::DATA_SAVE_USER_AddBossLv, monsterLevel);
    for (int band = 1; band <= 9; ++band)
        DataManager::saveData(SaveKey::indexed(SaveKey::DATA_SAVE_USER_LATER_LEVEL, band), 30);
    DataManager::saveInt64(SaveKey::DATA_SAVE_SCORE, 1'000'000'000'000);
    DataManager::saveData(SaveKey::MY_MORALE_SPEED, 100);
    // A monster nearly beaten is soon at its kill chance (the cannon then kills it).
    if (monsterLevel == 1) DataManager::saveInt64(SaveKey::indexed(SaveKey::MY_BOSS_HP_BY_LEVEL, 1), 10);
}

struct Scenario {
    const char* name;
    bool busy;            // the busy save, else a fresh install
    int monsterLevel;     // the busy save's
    double seconds;       // game time played
    double checkpointEvery;
    double fireCannonAt = -1;  // game seconds; a mega cannon shot lands then
    // Checkpoints read, not drawn (as the automatic player reads the screen): what the
    // labels show (text, place, opacity) must match; depth order waits for a drawn frame.
    bool read = false;
};
// ctest's listing shows the scenario's name, not its bytes.
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

class ReferenceRun : public tg::test::HeadlessGameTest, public ::testing::WithParamInterface<Scenario> {
protected:
    Played play(bool fastPaths) {
        Played run;
        startHeadless({.contentDir = TG_CONTENT_DIR});
        if (::testing::Test::HasFatalFailure()) return run;
        if (GetParam().busy) writeBusySave(GetParam().monsterLevel);
        tg::Director* director = tg::Director::getInstance();
        director->setFastPaths(fastPaths);
        const uint64_t skippedBefore = director->getActionManager()->getIdleStepsSkipped();
        EXPECT_TRUE(app->applicationDidFinishLaunching());
        const auto frames = uint64_t(std::llround(GetParam().seconds / kStep));
        const auto every = uint64_t(std::llround(GetParam().checkpointEvery / kStep));
        const auto fireFrame = uint64_t(std::llround(GetParam().fireCannonAt / kStep));
        for (uint64_t frame = 0; frame < frames; ++frame) {
            if (GetParam().fireCannonAt >= 0 && frame == fireFrame) {
                TitleScene* battle = battleScene(director);
                EXPECT_NE(battle, nullptr) << "no battle to fire on at " << GetParam().fireCannonAt << " s";
                if (battle) battle->getGameNode()->getLayerManager()->state().cannonHitPending = true;
            }
            const bool checkpoint = (frame + 1) % every == 0;
            director->setDrawEnabled(checkpoint && !GetParam().read);
            director->setReadAfterStep(checkpoint && GetParam().read);
            director->step(kStep);
            if (!checkpoint) continue;
            // Every scene on the stack: a result screen pushed over the battle pauses it, and
            // the battle below is still the game's state.
            Checkpoint c;
            c.gameSeconds = double(frame + 1) * kStep;
            Hash h;
            for (size_t i = 0; tg::Scene* scene = director->getSceneAt(i); ++i) {
                if (GetParam().read) {
                    describeLabels(scene, c.nodes_);
                    continue;
                }
                h.add(hashTree(scene));
                c.nodes += countNodes(scene);
                describeTree(scene, c.nodes_);
            }
            if (GetParam().read) {
                std::sort(c.nodes_.begin(), c.nodes_.end());
                for (const std::string& line : c.nodes_) h.add(line);
                c.nodes = c.nodes_.size();
            }
            c.tree = h.h;
            c.actions = director->getActionManager()->getNumberOfRunningActions();
            std::sort(c.nodes_.begin(), c.nodes_.end());
            run.checkpoints.push_back(c);
        }
        director->setDrawEnabled(false);
        director->setReadAfterStep(false);
        run.idleStepsSkipped = director->getActionManager()->getIdleStepsSkipped() - skippedBefore;
        app->applicationDidEnterBackground();  // the leaving save, as headless play ends
        run.store = storeContents();
        stopHeadless();
        return run;
    }
};

TEST_P(ReferenceRun, FastPathsPlayTheSameGame) {
    const Played reference = play(false);
    ASSERT_FALSE(HasFatalFailure());
    const Played fast = play(true);
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_EQ(fast.checkpoints.size(), reference.checkpoints.size());
    for (size_t i = 0; i < reference.checkpoints.size(); ++i) {
        const Checkpoint& r = reference.checkpoints[i];
        const Checkpoint& f = fast.checkpoints[i];
        EXPECT_EQ(f.nodes, r.nodes) << "at " << r.gameSeconds << " s";
        EXPECT_EQ(f.actions, r.actions) << "at " << r.gameSeconds << " s";
        EXPECT_EQ(f.tree, r.tree) << "scene state differs at " << r.gameSeconds << " s" << difference(r, f);
        if (!(f == r)) break;  // later checkpoints only repeat the first difference
    }
    // The field was built and played (without the content folder's pictures it is not); a
    // fresh install waits on the tutorial's first page, so few actions run there.
    EXPECT_GT(reference.checkpoints.back().nodes, GetParam().read ? 50u : 1000u);
    EXPECT_GT(reference.checkpoints.back().actions, 20u);
    EXPECT_EQ(reference.idleStepsSkipped, 0u);
    EXPECT_GT(fast.idleStepsSkipped, 10'000u);  // the fast paths were taken
    for (const auto& [key, value] : reference.store) {
        auto it = fast.store.find(key);
        if (it == fast.store.end()) ADD_FAILURE() << key << " missing after the fast run";
        else EXPECT_EQ(it->second, value) << key;
    }
    for (const auto& [key, value] : fast.store)
        if (!reference.store.count(key)) ADD_FAILURE() << key << " only after the fast run";
}

INSTANTIATE_TEST_SUITE_P(Headless, ReferenceRun,
                         ::testing::Values(Scenario{"BusyBattle", true, 10, 120, 20},
                                           // Drawn every 7th frame: the checkpoints fall at
                                           // every phase of the walk cycles and moves, right
                                           // after chains end and mid-move.
                                           Scenario{"BusyBattleOftenDrawn", true, 10, 15, 7.0 / 60},
                                           Scenario{"BusyBattleKill", true, 1, 30, 0.25, 20.2},
                                           // Read every tenth of a second: the kill moves the
                                           // field under the head-up display.
                                           Scenario{"BusyBattleKillRead", true, 1, 30, 0.1, 20.2, true},
                                           Scenario{"FreshSave", false, 0, 150, 25}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
