#pragma once
// A plain stand-in for the battle scene until that scene exists: it hosts the battlefield
// camera, routes every touch to it, feeds it the modal and warning flags each frame, loads
// morale as the battle scene does, and lets the mega cannon go on without the cut-in. It
// also marks the tutorial finished, since there is no tutorial yet to lead a fresh install
// past the statuses in which the battle does not run. Until the battle scene's camera
// buttons exist, the keys Up, Down and F move the camera to the top, the bottom and the
// incoming fireball. Like the battle scene, it saves what the battle earns every five
// seconds.
#include <memory>

#include "engine/core/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class GameNode;

class BattleHostScene : public tg::Layer {
public:
    static constexpr int kMoraleDefault = 100;

    static tg::RefPtr<tg::Scene> scene();
    static tg::RefPtr<BattleHostScene> create();
    ~BattleHostScene() override;

    bool init() override;
    void update(float dt) override;

    GameNode* getGameNode() const { return gameNode.get(); }

protected:
    template <class T, class... Args>
    friend tg::RefPtr<T> tg::createWithInit(Args&&... args);
    BattleHostScene();

private:
    void finishTutorialForPlay();
    void addTouchListener();
    void addKeyListener();
    void onKey(tg::KeyCode key);

    // Stores the record's periodic values and the monster's hit points.
    void periodicSave(float dt);

    static constexpr float kSavePeriod = 5.0f;

    std::unique_ptr<GameNode> gameNode;
    float saveTimer = kSavePeriod;  // the first save after five seconds, not at once
    tg::RefPtr<tg::EventListenerTouchOneByOne> touchListener;
    tg::RefPtr<tg::EventListenerKeyboard> keyListener;
};
