#include "host/desktop/script/ScriptPlayer.h"

#include <algorithm>

namespace tg::desktop {
namespace {

// Frame start times are sums of 1/60; an event at 1.5 s is due at frame 90 even when the
// sum comes out a hair below.
constexpr double kTimeSlack = 1e-6;

Vec2 lerp(Vec2 a, Vec2 b, double t) {
    return {float(a.x + (b.x - a.x) * t), float(a.y + (b.y - a.y) * t)};
}

}  // namespace

ScriptPlayer::ScriptPlayer(Script script) : script_(std::move(script)), endTime_(script_.endTime()) {}

int ScriptPlayer::takeTouchId() {
    if (releasedIds_.empty()) return nextFreshId_++;
    int id = releasedIds_.top();
    releasedIds_.pop();
    return id;
}

void ScriptPlayer::advanceHeld(double gameTime, ScriptSink& sink) {
    // One pass that keeps the still-held gestures in order: linear however many are down.
    size_t kept = 0;
    for (size_t i = 0; i < held_.size(); ++i) {
        Held& h = held_[i];
        const ScriptEvent& e = *h.event;
        bool lifted = true;
        if (h.what == Held::What::Key) {
            sink.key(h.key, false);
        } else if (e.kind == ScriptEvent::Kind::Tap) {
            sink.touchEnded(h.touchId, e.from);
        } else {
            // A drag: the finger moves along its line and lifts at its end point once its time is up.
            double elapsed = gameTime - e.at;
            if (elapsed >= e.duration - kTimeSlack) {
                sink.touchMoved(h.touchId, e.to);
                sink.touchEnded(h.touchId, e.to);
            } else {
                sink.touchMoved(h.touchId, lerp(e.from, e.to, std::clamp(elapsed / e.duration, 0.0, 1.0)));
                lifted = false;
            }
        }
        if (lifted && h.what == Held::What::Finger) releasedIds_.push(h.touchId);
        if (!lifted) held_[kept++] = h;
    }
    held_.resize(kept);
}

void ScriptPlayer::advanceTo(double gameTime, ScriptSink& sink) {
    // Fingers and keys already down move or lift first, so a gesture that starts this frame
    // is not advanced in the same frame.
    advanceHeld(gameTime, sink);
    while (next_ < script_.events.size() && script_.events[next_].at <= gameTime + kTimeSlack) {
        const ScriptEvent& e = script_.events[next_++];
        switch (e.kind) {
            case ScriptEvent::Kind::Tap:
            case ScriptEvent::Kind::Drag: {
                int id = takeTouchId();
                sink.touchBegan(id, e.from);
                held_.push_back({Held::What::Finger, id, KeyCode::None, &e});
                break;
            }
            case ScriptEvent::Kind::Key:
                sink.key(e.key, true);
                held_.push_back({Held::What::Key, -1, e.key, &e});
                break;
            case ScriptEvent::Kind::Screenshot:
            case ScriptEvent::Kind::Layout:
                break;  // the run schedule saves these with the frame they belong to
            case ScriptEvent::Kind::Away:
                sink.away(e.awaySeconds);
                break;
        }
    }
}

bool ScriptPlayer::finished() const { return next_ >= script_.events.size() && held_.empty(); }

}  // namespace tg::desktop
