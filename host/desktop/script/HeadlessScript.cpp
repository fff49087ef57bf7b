/*
 * Turns the text of a timed script into a time-sorted list of events, or into one error with its
 * line number. loadScript reads the file and hands the text to parseScript, which cuts it into
 * lines, strips comments and gives each line to parseLine. That function draws words from a
 * LineReader through a LineParser, whose helpers return false and leave their message in `error`.
 * Words are views into the caller's text, so the text must outlive the parse; events copy what
 * they keep. The first bad line ends the parse and the events read so far are dropped.
 */
#include "host/desktop/script/HeadlessScript.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include "engine/platform/FileUtils.h"
#include "host/desktop/cli/TextNumbers.h"

namespace tg::desktop {
namespace {

// A tap, a key press and the end of a drag each hold their finger or key for one frame.
constexpr double kReleaseAllowance = 1.0 / 30;

struct KeyName {
    std::string_view name;
    KeyCode code;
};

// Searched before the letter, digit and f-number rules of keyCodeFromName. Two names may share a
// code, as "back" and "escape" do.
constexpr std::array<KeyName, 13> kNamedKeys{{
    {"back", KeyCode::Back}, {"escape", KeyCode::Back}, {"menu", KeyCode::Menu},
    {"enter", KeyCode::Enter}, {"space", KeyCode::Space}, {"backspace", KeyCode::Backspace},
    {"tab", KeyCode::Tab}, {"left", KeyCode::Left}, {"right", KeyCode::Right},
    {"up", KeyCode::Up}, {"down", KeyCode::Down}, {"f11", KeyCode::F11}, {"f12", KeyCode::F12},
}};

// A word of the file as an error message shows it: at most 40 bytes, never half a letter.
std::string echo(std::string_view word) {
    constexpr size_t kMost = 40;
    if (word.size() <= kMost) return std::string(word);
    // word[cut] is the first byte left out. While it is a UTF-8 continuation byte the cut moves
    // back, so a letter in bytes 39 to 41 is dropped whole and 39 bytes stay before the dots.
    size_t cut = kMost;
    while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;
    return std::string(word.substr(0, cut)) + "...";
}

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", seconds);  // 315360000, not 3.1536e+08
    return text;
}

// Works only while KeyCode numbers its letters, digits and function keys in unbroken runs: 'c' is
// 2 past KeyCode::A.
KeyCode offset(KeyCode first, int by) { return KeyCode(uint16_t(first) + by); }

// Takes a line apart from the front; `rest` is what has not been read yet. '\r' counts as a blank,
// so files with CRLF line ends parse the same.
struct LineReader {
    std::string_view rest;
    // Next whitespace-separated word, "" at the end.
    std::string_view word() {
        size_t b = rest.find_first_not_of(" \t\r");
        if (b == std::string_view::npos) { rest = {}; return {}; }
        rest.remove_prefix(b);
        size_t e = rest.find_first_of(" \t\r");
        std::string_view w = rest.substr(0, e);
        // The last word has no blank after it, so `e` is npos here and the whole rest is removed.
        rest.remove_prefix(e == std::string_view::npos ? rest.size() : e);
        return w;
    }
    // Keeps blanks inside the text and trims only the ends, so a file name may contain spaces. It
    // does not consume what it returns.
    std::string_view remainder() const {
        size_t b = rest.find_first_not_of(" \t\r");
        if (b == std::string_view::npos) return {};
        size_t e = rest.find_last_not_of(" \t\r");
        return rest.substr(b, e - b + 1);
    }
};

// Each helper reads the next word or words and reports success. Callers chain them with &&, so
// reading follows the order of the line and `error` describes the leftmost fault.
struct LineParser {
    LineReader reader;
    std::string error;

    bool number(const char* what, double& out) {
        std::string_view w = reader.word();
        if (w.empty()) { error = std::string("missing ") + what; return false; }
        auto v = parseFiniteNumber(w);
        if (!v) { error = std::string(what) + " '" + echo(w) + "' is not a number"; return false; }
        out = *v;
        return true;
    }
    // `out` changes only once both coordinates have parsed. The message names the one at fault,
    // such as "missing tap y".
    bool point(const char* what, Vec2& out) {
        double x = 0, y = 0;
        std::string nx = std::string(what) + " x", ny = std::string(what) + " y";
        if (!number(nx.c_str(), x) || !number(ny.c_str(), y)) return false;
        out = Vec2(float(x), float(y));
        return true;
    }
    bool end() {
        std::string_view extra = reader.word();
        if (extra.empty()) return true;
        error = "unexpected '" + echo(extra) + "' at the end of the line";
        return false;
    }
};

// Parses one line without its comment; false with parser.error on failure, true with
// `event` unset for a blank line.
bool parseLine(std::string_view text, std::optional<ScriptEvent>& event, std::string& error) {
    // `event` is assigned only at the very end, so a line that fails leaves it unset.
    LineParser p{{text}, {}};
    std::string_view first = p.reader.word();
    if (first.empty()) return true;
    if (first != "at") { error = "a line starts with 'at TIME', not '" + echo(first) + "'"; return false; }
    ScriptEvent e;
    if (!p.number("time", e.at)) { error = p.error; return false; }
    if (e.at < 0) { error = "time must not be negative"; return false; }
    if (e.at > kMaxScriptSeconds) {
        error = "time " + secondsText(e.at) + " is past the limit of " + secondsText(kMaxScriptSeconds) + " s";
        return false;
    }
    std::string_view command = p.reader.word();
    bool ok = false;
    if (command == "tap") {
        e.kind = ScriptEvent::Kind::Tap;
        ok = p.point("tap", e.from) && p.end();
    } else if (command == "drag") {
        e.kind = ScriptEvent::Kind::Drag;
        ok = p.point("start", e.from) && p.point("end", e.to) && p.number("duration", e.duration) && p.end();
        // Zero is allowed: the player then lifts the finger on the next frame and never divides by
        // the duration.
        if (ok && e.duration < 0) { p.error = "duration must not be negative"; ok = false; }
        if (ok && e.duration > kMaxScriptSeconds) {
            p.error = "duration " + secondsText(e.duration) + " is past the limit of " + secondsText(kMaxScriptSeconds) + " s";
            ok = false;
        }
    } else if (command == "key") {
        e.kind = ScriptEvent::Kind::Key;
        std::string_view name = p.reader.word();
        e.key = keyCodeFromName(name);
        // An empty name also comes back as KeyCode::None, so it is tested first to get its own
        // message.
        if (name.empty()) p.error = "missing key name";
        else if (e.key == KeyCode::None) p.error = "unknown key '" + echo(name) + "'";
        else ok = p.end();
    } else if (command == "screenshot" || command == "layout") {
        e.kind = command == "layout" ? ScriptEvent::Kind::Layout : ScriptEvent::Kind::Screenshot;
        // Everything left on the line belongs to the file name, which is why end() is not called
        // here.
        e.path = std::string(p.reader.remainder());
        if (e.path.empty()) p.error = "missing file name";
        else ok = true;
    } else if (command == "away") {
        e.kind = ScriptEvent::Kind::Away;
        ok = p.number("away seconds", e.awaySeconds) && p.end();
        if (ok && e.awaySeconds < 0) { p.error = "away seconds must not be negative"; ok = false; }
        // The limit itself passes: 3650 * 86400 = 315360000 seconds is accepted.
        if (ok && e.awaySeconds > kMaxAwaySeconds) {
            p.error = "away seconds " + secondsText(e.awaySeconds) + " are past the limit of " +
                      secondsText(kMaxAwaySeconds) + " s (3650 days)";
            ok = false;
        }
    } else if (command.empty()) {
        p.error = "missing command (tap, drag, key, screenshot, layout or away)";
    } else {
        p.error = "unknown command '" + echo(command) + "' (tap, drag, key, screenshot, layout or away)";
    }
    if (!ok) { error = p.error; return false; }
    event = e;
    return true;
}

}  // namespace

// Names are case-sensitive, so "A" is unknown. A lone "f" is the letter, since the function key
// rule needs at least two characters.
KeyCode keyCodeFromName(std::string_view name) {
    for (const KeyName& k : kNamedKeys)
        if (k.name == name) return k.code;
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return offset(KeyCode::A, name[0] - 'a');
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return offset(KeyCode::Num0, name[0] - '0');
    if (name.size() >= 2 && name[0] == 'f') {
        auto n = parseWholeNumber(name.substr(1));
        // The range is checked before the cast to int, so a huge number cannot wrap into it. "f5"
        // gives F1 + 4; "f0" and "f13" fall through to None.
        if (n && *n >= 1 && *n <= 12) return offset(KeyCode::F1, int(*n - 1));
    }
    return KeyCode::None;
}

// Looks at every event because the last to start need not be the last to end: a drag at 2 lasting
// 10 s outlasts a tap at 5. An empty script ends at 0.
double Script::endTime() const {
    double end = 0;
    for (const ScriptEvent& e : events)
        end = std::max(end, e.at + e.duration + kReleaseAllowance);
    return end;
}

ScriptParseResult parseScript(std::string_view text) {
    Script script;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // Without a final newline `nl` is npos, and npos + 1 would wrap to 0 and remove nothing,
        // so the loop would never end.
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        // There is no quoting or escape: a '#' starts a comment even inside a file name.
        line = line.substr(0, line.find('#'));
        std::optional<ScriptEvent> event;
        std::string error;
        if (!parseLine(line, event, error)) return {std::nullopt, lineNumber, error};
        if (event) {
            event->line = lineNumber;
            script.events.push_back(*event);
        }
    }
    // The sort must be stable so that events with the same time fire in the order of their lines.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
    return {std::move(script), 0, {}};
}

ScriptParseResult loadScript(const std::string& path) {
    FileRead read = readRegularFile(path, kMaxScriptBytes);
    if (!read) return {std::nullopt, 0, "cannot read the script: " + read.error};
    return parseScript(read.text);
}

}  // namespace tg::desktop
