#pragma once
// The headless script: a text file of timed taps, drags, keys, screenshots, layout dumps
// and times away from the game, e.g.
//
//     # open the menu, then look
//     at 1.5 tap 320 480
//     at 2.0 drag 100 200 100 600 0.5
//     at 3 key back
//     at 4 screenshot out/x.png
//     at 4 layout out/x.json
//     at 5 away 3600
//
// Times are game seconds from the start, coordinates design units (origin bottom-left,
// y up). The full format is in docs/headless-script.md.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Types.h"
#include "engine/core/KeyCode.h"

namespace tg::desktop {

struct ScriptEvent {
    enum class Kind { Tap, Drag, Key, Screenshot, Layout, Away };
    Kind kind = Kind::Tap;
    int line = 0;        // 1-based line of the file
    double at = 0;       // game seconds
    Vec2 from, to;       // tap: `from`; drag: `from` → `to`
    double duration = 0; // drag only
    KeyCode key = KeyCode::None;
    std::string path;    // screenshot and layout only
    double awaySeconds = 0;  // away only: clock seconds the game spends in the background
};

// What a script may ask for: times and drag durations up to a day of game time (a longer
// headless run is asked for with --seconds), one time away of up to ten years (3650 days,
// far past any real absence; however many a 16 MiB file holds, their sum stays far inside
// the game's 64-bit seconds), a file of at most 16 MiB.
constexpr double kMaxScriptSeconds = 86400;
constexpr double kMaxAwaySeconds = 3650.0 * 86400;
constexpr size_t kMaxScriptBytes = 16u << 20;

// Events in the order they fire: by time, then by line.
struct Script {
    std::vector<ScriptEvent> events;
    // Game time by which every event has fired and every finger is lifted. A time away takes
    // no game time (the game is in the background); the frame after it is played.
    double endTime() const;
};

struct ScriptParseResult {
    std::optional<Script> script;  // set on success
    int errorLine = 0;             // on failure: the 1-based line at fault
    std::string error;             // on failure: what is wrong there
};

ScriptParseResult parseScript(std::string_view text);
// Reads and parses a file; a file that is missing, unreadable, not a regular file or too
// large is an error at line 0.
ScriptParseResult loadScript(const std::string& path);

// The key names a script accepts ("back", "enter", "f11", "a", "0", ...); None if unknown.
KeyCode keyCodeFromName(std::string_view name);

}  // namespace tg::desktop
