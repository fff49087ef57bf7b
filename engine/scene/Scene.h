#pragma once
// The root of a screen. Its content size is the visible size when it is made.
#include "engine/scene/Node.h"

namespace tg {

class Scene : public Node {
public:
    static RefPtr<Scene> create();
    bool init() override;

protected:
    template <class T, class... Args>
    friend RefPtr<T> createWithInit(Args&&... args);
    Scene() = default;
};

}  // namespace tg
