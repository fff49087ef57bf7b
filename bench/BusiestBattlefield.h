#pragma once
// The busiest battlefield the game can show, shared by the battle benchmarks: ten bands
// open, 30 buildings in every band, every band damaged, all 600 soldiers and 500 standing
// troops on the field, three fireballs in the air and points particles. Built on a real
// platform (headless software renderer, or a window with the GPU renderer), a real store in
// a temporary folder, a fixed clock and a seeded generator. Drawing is off; a benchmark
// that draws calls Director::drawFrame() itself.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/backend/sdl/Platform.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Store.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/ScrollView.h"
#include "game/battle/BossAI.h"
#include "game/battle/CharAI.h"
#include "game/battle/GameNode.h"
#include "game/battle/LayerManager.h"
#include "game/core/AppDelegate.h"
#include "game/core/DataManager.h"
#include "game/core/SaveRecord.h"
#include "game/core/SaveKeys.h"
#include "game/core/Util.h"
#include "game/scenes/TitleScene.h"

namespace bench {

inline constexpr float kFrame = 1.0f / 60.0f;

inline long residentKiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// What malloc has handed out and not taken back, large mapped blocks included (glibc's own
// count: steadier than the resident set).
inline long heapInUseKiB() {
    const struct mallinfo2 m = mallinfo2();
    return long((m.uordblks + m.hblkhd) / 1024);
}

inline int countNodes(const tg::Node* node) {
    int n = 1;
    for (auto& child : node->getChildren()) n += countNodes(child.get());
    return n;
}

// Distinct textures the sprites of a tree show (labels keep theirs private).
inline void collectSpriteTextures(const tg::Node* node, std::set<uint32_t>& ids) {
    if (auto* sprite = dynamic_cast<const tg::Sprite*>(node); sprite && sprite->getTexture())
        ids.insert(sprite->getTexture()->id());
    for (auto& child : node->getChildren()) collectSpriteTextures(child.get(), ids);
}

// Drives the battlefield from the frame's update, as the camera does.
class FieldDriver : public tg::Node {
public:
    LayerManager* manager = nullptr;
    void update(float dt) override {
        if (manager) manager->update(dt);
    }
};

struct Battlefield {
    std::unique_ptr<tg::sdl::Platform> platform;
    std::string folder;
    std::unique_ptr<AppDelegate> app;
    tg::RefPtr<tg::Scene> scene;
    tg::RefPtr<tg::Layer> layer;
    tg::RefPtr<FieldDriver> driver;
    ModalStack modal;  // the battle scene's, when the field is built alone
    tg::RefPtr<LayerManager> manager;
    TitleScene* title = nullptr;  // with the head-up display: the battle screen hosts the field
    long residentBefore = 0;  // after the platform and the game record, before the field
    long heapBefore = 0;      // the same moment, heap in use
    int64_t spritesBefore = 0;

    // headless: offscreen software renderer; else a window with the GPU renderer (needs a
    // display). withHud: the field inside the battle screen, with its whole head-up display
    // over it (loading overlay lifted), instead of on a bare layer. False when any part
    // cannot be made.
    bool build(bool headless = true, bool withHud = false) {
        platform = tg::sdl::Platform::create(
            {.title = "bench", .width = 640, .height = 960, .headless = headless, .resizable = false, .vsync = false});
        if (!platform) return false;
        tg::Director::resetForTests();
        tg::Director* director = tg::Director::getInstance();
        director->setRenderer(&platform->renderer());
        director->setDesignResolutionSize(640, 960, tg::ResolutionPolicy::FixedWidth);
        platform->applyResolutionPolicy();
        director->setDrawEnabled(false);
        char pattern[] = "/tmp/tg-battle-bench-XXXXXX";
        if (!mkdtemp(pattern)) return false;
        folder = pattern;
        tg::FileUtils& files = tg::FileUtils::getInstance();
        files.setResourceRoot(std::filesystem::path(TG_CONTENT_DIR).parent_path().string());
        files.setSearchPaths({"hd"});
        files.setWritablePath(folder + "/save");
        if (!tg::Store::getInstance().open(folder)) return false;
        tg::clock::setFixed(1'700'000'000.0);
        app = std::make_unique<AppDelegate>();
        Util::init();
        tg::random::seed(7);

        SaveRecord& g = *app->getRecord();
        DataManager::saveData(SaveKey::DATA_SAVE_TUTORIAL_STATUS, toInt(TutorialStatus::Finished));
        g.openedCategories = 10;
        g.bossLevel = 10;
        g.morale = 100;
        g.baseCount[0] = 3;
        DataManager::saveData(SaveKey::DATA_SAVE_USER_CANNON_TYPE, 4);
        for (int c = 1; c <= 9; ++c) {
            g.baseCount[size_t(c)] = 30;
            g.categoryDisabled[size_t(c)] = true;
            g.repairPrice[size_t(c)] = 1000;
            DataManager::saveData(SaveKey::indexed(SaveKey::DATA_SAVE_USER_LATER_LEVEL, c), 30);
            DataManager::saveData(SaveKey::indexed(SaveKey::DATA_SAVE_USER_DISABLE_CATEGORY, c), true);
        }
        g.battlePower = 2'500'000;

        residentBefore = residentKiB();
        heapBefore = heapInUseKiB();
        spritesBefore = CharAI::spritesCreated();
        if (withHud) {
            DataManager::saveData(SaveKey::OPENING_PLAYED, true);
            scene = TitleScene::scene();
            if (!scene || scene->getChildrenCount() != 1) return false;
            title = static_cast<TitleScene*>(scene->getChildren()[0].get());
            director->runWithScene(scene);
            director->step(0);
            title->LoadingCallback();
            manager = tg::RefPtr<LayerManager>(title->getGameNode()->getLayerManager());
            layer = tg::RefPtr<tg::Layer>(title->getGameNode()->getContentLayer());
        } else {
            scene = tg::Scene::create();
            layer = tg::Layer::create();
            scene->addChild(layer);
            driver = tg::createWithInit<FieldDriver>();
            scene->addChild(driver);
            director->runWithScene(scene);
            director->step(0);
            manager = LayerManager::create(modal);
            if (!manager) return false;
            manager->addLayerByScene(layer.get());
            driver->manager = manager.get();
            driver->scheduleUpdate();
        }
        fillPool();
        for (int f = 0; f < 120; ++f) director->step(kFrame);  // troops shown, bands damaged
        return true;
    }

    // Every free soldier marches from somewhere on the field.
    void fillPool() {
        const auto& soldiers = manager->getSoldiers();
        for (size_t i = 0; i < soldiers.size(); ++i) {
            CharAI& s = *soldiers[i];
            if (s.state != CharAI::kFree) continue;
            const int band = int(tg::random::lrand48() % 10);
            const float x = 40 + float(tg::random::lrand48() % 560);
            const float y = float(250 * band + 280 + tg::random::lrand48() % 260);
            tg::Sprite* sprite = s.create(band <= 1 ? 0 : band, {x, y});
            if (!sprite) continue;
            layer->addChild(sprite, Util::LAYER_UI + int(i));
            s.MoveFrontAction(band + 1);
        }
    }

    int activeFireballs() const {
        int n = 0;
        for (int slot = 0; slot < BossAI::kFireSlots; ++slot) n += manager->getBoss()->isFireActive(slot);
        return n;
    }

    int activeSoldiers() const {
        int n = 0;
        for (auto& s : manager->getSoldiers()) n += s->state != CharAI::kFree;
        return n;
    }

    int troopsShown() const {
        int n = 0;
        for (auto& s : manager->getStandingTroops()) n += s->GetSprite() && s->GetSprite()->isVisible();
        return n;
    }

    // Tops the field up again: free soldiers march, fireballs fly, points burst.
    void keepBusy() {
        fillPool();
        for (int c = 1; activeFireballs() < BossAI::kFireSlots && c <= 9; ++c) manager->getBoss()->AttackEnemy(c);
        manager->createPTSeffect(true, true);
    }

    // The screen's view of the field: design y `bottom` at the bottom edge, as the camera
    // scrolls it (0 shows the mother base).
    void lookAt(float bottom) {
        if (title) title->getGameNode()->getScrollView()->setContentOffset({0, -bottom});
        else layer->setPosition(0, -bottom);
    }

    ~Battlefield() {
        manager.reset();
        title = nullptr;
        driver.reset();
        layer.reset();
        scene.reset();
        tg::Director::resetForTests();
        app.reset();
        tg::Store::getInstance().clear();
        tg::Store::getInstance().close();
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
};

}  // namespace bench
