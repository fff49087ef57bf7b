#pragma once
// One finger (or the mouse) in design units, y up.
#include "engine/base/Types.h"

namespace tg {

class Touch {
public:
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    // Set by the dispatcher.
    void begin(int id, Vec2 at) { id_ = id; location_ = previous_ = start_ = at; }
    void moveTo(Vec2 at) { previous_ = location_; location_ = at; }

private:
    int id_ = -1;
    Vec2 location_, previous_, start_;
};

}  // namespace tg
