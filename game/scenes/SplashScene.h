#pragma once
// The first scene of every launch: the splash picture for one second, then gotoMain().
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class SplashScene : public tg::Layer {
public:
    static constexpr float kShowSeconds = 1.0f;

    static tg::RefPtr<tg::Scene> scene();
    static tg::RefPtr<SplashScene> create();
    bool init() override;

    // Leaves the splash for the scene that follows it (SplashNext.h).
    virtual void gotoMain();

protected:
    template <class T, class... Args>
    friend tg::RefPtr<T> tg::createWithInit(Args&&... args);
    SplashScene() = default;
};
