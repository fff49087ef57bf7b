#pragma once
// A full-screen grouping node (content size = visible size) that screens build on.
#include "engine/scene/Node.h"

namespace tg {

class Layer : public Node {
public:
    static RefPtr<Layer> create();
    bool init() override;

protected:
    template <class T, class... Args>
    friend RefPtr<T> createWithInit(Args&&... args);
    Layer() = default;
};

}  // namespace tg
