#pragma once
// Plays the input of a parsed script against game time: each frame the host asks for
// everything due and the player hands touches and keys to a sink (screenshots belong to
// the run schedule). A tap lifts its finger, and a key is released, on the frame after it
// went down; a drag moves its finger every frame of its duration and lifts it at the end
// point once the duration is over. Overlapping gestures get distinct touch ids (lowest free).
// A time away is handed over in its place among the frame's events; fingers and keys held
// then stay held across it.
#include <functional>
#include <queue>
#include <string>
#include <vector>

#include "host/desktop/script/HeadlessScript.h"

namespace tg::desktop {

class ScriptSink {
public:
    virtual ~ScriptSink() = default;
    virtual void touchBegan(int id, Vec2 at) = 0;
    virtual void touchMoved(int id, Vec2 at) = 0;
    virtual void touchEnded(int id, Vec2 at) = 0;
    virtual void key(KeyCode key, bool pressed) = 0;
    // The game leaves for `seconds` of clock time and comes back, all before the frame's step.
    virtual void away(double seconds) = 0;
};

class ScriptPlayer {
public:
    explicit ScriptPlayer(Script script);
    // Held gestures point into the script it owns.
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    // Called once per frame, before the frame's step, with the game time at the start of
    // the frame (0 for the first). Fires everything due by then, in order.
    void advanceTo(double gameTime, ScriptSink& sink);
    // Every event fired and every finger and key released.
    bool finished() const;
    double endTime() const { return endTime_; }

private:
    struct Held {
        enum class What { Finger, Key } what;
        int touchId;       // finger
        KeyCode key;       // key
        const ScriptEvent* event;  // into script_, which never changes
    };

    int takeTouchId();  // the lowest id no held finger uses
    void advanceHeld(double gameTime, ScriptSink& sink);

    Script script_;
    size_t next_ = 0;
    std::vector<Held> held_;
    // Lowest free finger id: a released one, else the next never used.
    std::priority_queue<int, std::vector<int>, std::greater<int>> releasedIds_;
    int nextFreshId_ = 0;
    double endTime_;
};

}  // namespace tg::desktop
