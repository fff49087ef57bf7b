/*
 * Turns the argument words into an Options value or a one-line error, without carrying out
 * anything the options ask for. parseCommandLine walks the words once: each option is looked up in
 * the flags() table, its values are gathered, and the row's own function checks them and writes
 * them into the shared Options. The word "save" or "notifications" ends that walk, and after it
 * --data-dir is the one option still read here. Rules that involve two options are checked after
 * the walk, so it does not matter which of the two came first. The first problem found ends the
 * parse.
 */
#include "host/desktop/cli/CommandLine.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "host/desktop/cli/TextNumbers.h"

#ifndef TG_VERSION
// Used when the build defines no TG_VERSION; versionText() then gives "terraguard 0.0.0".
#define TG_VERSION "0.0.0"
#endif

namespace tg::desktop {
namespace {

// Longest run a single process is asked for; keeps seconds × 60 far inside int64.
constexpr double kMaxSeconds = 1e9;
constexpr int kMinSide = 16, kMaxSide = 16384;
// A clock asked for stands after the epoch (a leaving time of 0 reads as none) and before
// the year 10000.
constexpr int64_t kMaxClock = 253'402'300'799;  // 9999-12-31 23:59:59 UTC
// Periodic shots are named in thousandths of a second.
constexpr double kMinShotInterval = 0.001;

using Values = std::vector<std::string>;
// Returns "" when the values were taken, else what is wrong with them.
using Apply = std::function<std::string(Options&, const Values&)>;

// One row of the option table. valueCount also decides whether "--name=value" is allowed: a row
// must have exactly 1 to take it. apply is called with exactly valueCount values, which is why the
// rows index v[0] and v[1] without checking the size.
struct Flag {
    std::string_view name;
    int valueCount;
    bool playOnly;  // meaningless for the save tool and the notification list
    Apply apply;
};

// A number written whole that is past `limit`, however far (1e308, 1e400, 20 digits).
bool tooLarge(const std::string& word, double limit) {
    // strtod would also accept "inf", "nan", signs and leading blanks; requiring a digit or '.'
    // first leaves those words to the caller's general message. The cast is needed because isdigit
    // is undefined for negative char values.
    if (word.empty() || !(std::isdigit(static_cast<unsigned char>(word.front())) || word.front() == '.')) return false;
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    // On overflow strtod returns HUGE_VAL, so "1e400" still compares greater than the limit. A
    // word with leftovers such as "2e9abc" is malformed rather than too large, hence the test on
    // end.
    return end == word.c_str() + word.size() && v > limit;
}

// Writes `out` on success only and returns "" then; otherwise returns the text that takeFlag puts
// after the option's name.
std::string positiveSeconds(const std::string& word, double& out) {
    auto v = parseFiniteNumber(word);
    // Tested before the missing value: "1e400" has no finite value, and the next check would
    // wrongly tell the user that it is not above 0.
    if (tooLarge(word, kMaxSeconds))
        return "is too large: at most 1000000000 seconds (about 31 years), got '" + word + "'";
    if (!v || *v <= 0) return "expects a number of seconds above 0, got '" + word + "'";
    out = *v;
    return {};
}

// Built on the first call and kept for the life of the program, so pointers to rows and views of
// their names stay valid. The array size must match the number of rows: one row too many does not
// compile, one too few leaves a blank row with an empty apply.
const std::array<Flag, 16>& flags() {
    static const std::array<Flag, 16> table{{
        {"--help", 0, false, [](Options& o, const Values&) { o.command = Command::Help; return std::string(); }},
        {"--version", 0, false, [](Options& o, const Values&) { o.command = Command::Version; return std::string(); }},
        {"--headless", 0, true, [](Options& o, const Values&) { o.headless = true; return std::string(); }},
        {"--seconds", 1, true, [](Options& o, const Values& v) {
             double s = 0;
             auto e = positiveSeconds(v[0], s);
             if (e.empty()) o.seconds = s;
             return e;
         }},
        {"--frames", 1, true, [](Options& o, const Values& v) {
             auto n = parseWholeNumber(v[0]);
             // The limit is 1e9 × 60 = 6e10 frames. As in positiveSeconds it comes first, so a
             // 20-digit count that does not fit int64 is reported as too large instead of as no
             // number.
             if (tooLarge(v[0], kMaxSeconds * 60))
                 return "is too large: at most 60000000000 frames (1000000000 seconds), got '" + v[0] + "'";
             if (!n || *n <= 0) return "expects a frame count above 0, got '" + v[0] + "'";
             o.frames = *n;
             return std::string();
         }},
        {"--screenshot", 1, true, [](Options& o, const Values& v) {
             // Wrapped in std::string because the return statements of a lambda without a declared
             // return type must all have the same type; a bare literal beside the std::string()
             // below would not compile.
             if (v[0].empty()) return std::string("expects a file name");
             o.screenshotPath = v[0];
             return std::string();
         }},
        {"--screenshot-every", 2, true, [](Options& o, const Values& v) {
             // Filled as a local and stored only when both values pass, so a refused interval or
             // folder leaves screenshotEvery unset.
             ScreenshotSchedule s;
             auto e = positiveSeconds(v[0], s.intervalSeconds);
             if (!e.empty()) return e;
             if (s.intervalSeconds < kMinShotInterval) return "expects an interval of at least 0.001 seconds, got '" + v[0] + "'";
             if (v[1].empty()) return std::string("expects a folder after the interval");
             s.folder = v[1];
             o.screenshotEvery = s;
             return std::string();
         }},
        {"--autoplay", 0, true, [](Options& o, const Values&) { o.autoplay = true; return std::string(); }},
        {"--script", 1, true, [](Options& o, const Values& v) {
             if (v[0].empty()) return std::string("expects a file name");
             o.scriptPath = v[0];
             return std::string();
         }},
        {"--seed", 1, true, [](Options& o, const Values& v) {
             auto n = parseWholeNumber(v[0]);
             // Zero and negative seeds are accepted; the word only has to be a whole number that
             // fits int64.
             if (!n) return "expects a whole number, got '" + v[0] + "'";
             o.seed = *n;
             return std::string();
         }},
        {"--clock", 1, true, [](Options& o, const Values& v) {
             auto n = parseWholeNumber(v[0]);
             if (!n || *n < 1 || *n > kMaxClock)
                 return "expects whole Unix seconds from 1 to " + std::to_string(kMaxClock) + ", got '" + v[0] + "'";
             o.clock = *n;
             return std::string();
         }},
        {"--data-dir", 1, false, [](Options& o, const Values& v) {
             if (v[0].empty()) return std::string("expects a folder");
             o.dataDir = v[0];
             return std::string();
         }},
        {"--content-dir", 1, true, [](Options& o, const Values& v) {
             if (v[0].empty()) return std::string("expects a folder");
             o.contentDir = v[0];
             return std::string();
         }},
        {"--lang", 1, true, [](Options& o, const Values& v) {
             if (v[0] != "en" && v[0] != "ja") return "expects en or ja, got '" + v[0] + "'";
             o.language = v[0];
             return std::string();
         }},
        {"--device", 1, true, [](Options& o, const Values& v) {
             auto d = DeviceSpec::parse(v[0]);
             if (!d) return "expects phone, tablet or WIDTHxHEIGHT, got '" + v[0] + "'";
             o.device = *d;
             return std::string();
         }},
        {"--showcase", 0, true, [](Options& o, const Values&) { o.showcase = true; return std::string(); }},
    }};
    return table;
}

// Names must match exactly, case included, and there are no abbreviations: "--sec" finds nothing.
// Returns nullptr for an unknown name.
const Flag* findFlag(std::string_view name) {
    for (const Flag& f : flags())
        if (f.name == name) return &f;
    return nullptr;
}

// Splits "--name=value" into its two halves; `inlineValue` stays empty otherwise.
std::string_view flagName(std::string_view word, std::optional<std::string>& inlineValue) {
    // The first '=' splits, so "--script=a=b.txt" yields the value "a=b.txt". "--script=" sets
    // inlineValue to an empty string, which differs from unset and reaches the row's own check.
    // The returned view points into `word`, whose text must outlive it.
    auto eq = word.find('=');
    if (eq == std::string_view::npos) return word;
    inlineValue = std::string(word.substr(eq + 1));
    return word.substr(0, eq);
}

}  // namespace

std::optional<DeviceSpec> DeviceSpec::parse(const std::string& word) {
    if (word == "phone") return phone();
    if (word == "tablet") return tablet();
    // Splits at the first lowercase 'x': "800x600" gives 800 and 600. In "10x20x30" the second
    // half is "20x30", which is not a whole number, so the word is refused.
    auto x = word.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto w = parseWholeNumber(std::string_view(word).substr(0, x));
    auto h = parseWholeNumber(std::string_view(word).substr(x + 1));
    // The range is checked on the int64 values, before the narrowing to int below, so a huge side
    // cannot wrap into an acceptable one.
    if (!w || !h || *w < kMinSide || *h < kMinSide || *w > kMaxSide || *h > kMaxSide) return std::nullopt;
    // A typed size stays Custom even when it equals a preset: "1536x2048" is not a tablet to
    // isTablet().
    return DeviceSpec{Kind::Custom, int(*w), int(*h)};
}

std::string DeviceSpec::name() const {
    switch (kind) {
        case Kind::Phone: return "phone";
        case Kind::Tablet: return "tablet";
        case Kind::Custom: break;
    }
    return std::to_string(width) + "x" + std::to_string(height);
}

// Returns either options or an error, never both. `i` is the one read position, shared by the
// loops below and takeFlag, which moves it past whatever it consumed.
ParseResult parseCommandLine(const std::vector<std::string>& args) {
    Options options;
    std::vector<std::string_view> playFlagsGiven;
    size_t i = 0;
    auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };

    // Takes the flag at args[i] (and its values), advancing i. "" on success.
    auto takeFlag = [&](const Flag*& flag) -> std::string {
        std::optional<std::string> inlineValue;
        std::string_view name = flagName(args[i], inlineValue);
        // The row is handed back through `flag` so the caller can look at playOnly; it is null
        // when the name is unknown, and then the result is an error.
        flag = findFlag(name);
        if (!flag) return "unknown option '" + std::string(name) + "'";
        Values values;
        if (inlineValue) {
            // "--headless=1" and "--screenshot-every=5" both end here: the first option takes no
            // value, the second takes two and needs them as separate words.
            if (flag->valueCount != 1) return std::string(name) + " takes " +
                (flag->valueCount == 0 ? "no value" : std::to_string(flag->valueCount) + " values, not '='");
            values.push_back(*inlineValue);
        } else {
            // The next words are taken as they are, even when they look like options: in "--script
            // --headless" the file name is "--headless".
            for (int k = 0; k < flag->valueCount; ++k) {
                if (i + 1 + k >= args.size()) return std::string(name) + " is missing its value";
                values.push_back(args[i + 1 + k]);
            }
        }
        // "--frames 600" moves i by 2, "--frames=600" by 1. `name` still views the old word inside
        // args, so it can be used in the message below.
        i += 1 + (inlineValue ? 0 : flag->valueCount);
        std::string problem = flag->apply(options, values);
        return problem.empty() ? problem : std::string(name) + " " + problem;
    };

    while (i < args.size()) {
        const std::string& word = args[i];
        // Reached only where an option could start, because takeFlag has already consumed the
        // values: in "--script save" the word is a file name and not the subcommand.
        if (word == "save" || word == "notifications") {
            options.command = word == "save" ? Command::Save : Command::Notifications;
            ++i;
            break;
        }
        // Options need two dashes, so "-h" is refused here as an unexpected argument.
        if (word.rfind("--", 0) != 0) return fail("unexpected argument '" + word + "'");
        const Flag* flag = nullptr;
        std::string problem = takeFlag(flag);
        if (!problem.empty()) return fail(problem);
        // Help and version win at once: later words are not read and the checks at the end are
        // skipped, so "--autoplay --help" gives the help. A bad word before them still fails
        // first.
        if (options.command == Command::Help || options.command == Command::Version) return {options, {}};
        if (flag->playOnly) playFlagsGiven.push_back(flag->name);
    }

    if (options.command == Command::Save || options.command == Command::Notifications) {
        const char* sub = options.command == Command::Save ? "save" : "notifications";
        // Only the play options before the subcommand are collected; the first one given is named
        // in the message.
        if (!playFlagsGiven.empty())
            return fail(std::string(playFlagsGiven.front()) + " does not apply to '" + sub + "'");
        // Only --data-dir is ours after the subcommand; the rest belongs to it.
        while (i < args.size()) {
            std::optional<std::string> inlineValue;
            // This call only recognises the option in both spellings, "--data-dir DIR" and
            // "--data-dir=DIR". i has not moved, so takeFlag reads the same word again along with
            // its value.
            if (flagName(args[i], inlineValue) == "--data-dir") {
                const Flag* flag = nullptr;
                std::string problem = takeFlag(flag);
                if (!problem.empty()) return fail(problem);
                continue;
            }
            if (options.command == Command::Notifications)
                return fail("'notifications' takes no argument but --data-dir, got '" + args[i] + "'");
            // Words after "save" are passed on unchecked, options such as --type included; the
            // save tool judges them.
            options.saveArgs.push_back(args[i++]);
        }
        return {options, {}};
    }

    if (options.seconds && options.frames) return fail("give --seconds or --frames, not both");
    // A window has a player at it already; the automatic one paces itself by fixed frames.
    if (options.autoplay && !options.headless) return fail("--autoplay plays headless only; add --headless");
    return {options, {}};
}

// Written by hand rather than built from flags(), so a new row, limit or default has to be entered
// here as well.
std::string usageText() {
    return R"(Usage: terraguard [options]
       terraguard save COMMAND ... [--data-dir DIR]
       terraguard notifications [--data-dir DIR]

Plays Terraguard in a resizable window (F11: fullscreen; closing the window saves).

Options:
  --headless                 no window: offscreen video, dummy audio, fixed 1/60 s steps
                             as fast as the machine allows; the game's clock starts at
                             launch and moves only with game time and the script's 'away'
  --seconds S                play S game seconds, then leave the game as closing does
                             (headless default: 10, or until the script's end)
  --frames N                 play N frames of 1/60 s instead
  --screenshot FILE          save the last frame as PNG (or JPEG for .jpg/.jpeg)
  --screenshot-every S DIR   save a frame every S game seconds as DIR/shot-0010.0s.png
  --script FILE              play the timed taps, drags, keys and times away of FILE
                             (times and drags up to 86400 s, 'away' up to 315360000 s;
                             format: docs/headless-script.md)
  --autoplay                 headless only: the game plays itself through taps as a player
                             would (the opening, the tutorial, the cannon, purchases);
                             with --seconds for how long (docs/headless-script.md)
  --seed N                   seed the random generator (default: from the clock)
  --clock UNIX               start the game's clock at Unix time UNIX instead of now
                             (a window's clock then runs with the wall clock)
  --data-dir DIR             save data, log and notifications folder
                             (default: $XDG_DATA_HOME/terraguard or ~/.local/share/terraguard)
  --content-dir DIR          the game's resource folder (default: the build's hd/)
  --lang en|ja               game language (default: settings, else the system's)
  --device phone|tablet|WxH  screen to emulate: phone 720x1280, tablet 1536x2048, or a
                             size in pixels (phone layout)
  --showcase                 run the engine showcase scene instead of the game
  --help                     this text
  --version                  the program's version

Subcommands:
  save list | get KEY | set KEY VALUE [--type int|bool|float|text] | export FILE
       | import FILE [--replace] (needed when the file keeps none of the stored keys)
       | backups (the verified copies kept at each leaving, newest first)
       | restore N (back to backup N; the store as it was becomes a backup)
  notifications              the notifications the game has scheduled

One game at a time per data folder: a second one, or 'save set' / 'save import' /
'save restore' while a game plays, is refused.

Settings: $XDG_CONFIG_HOME/terraguard/settings.json (or ~/.config/terraguard/settings.json);
each entry NAME can be overridden by the environment variable TERRAGUARD_NAME (upper case).
Exit status: 0 done, 1 failure (progress not saved, the data folder in use by another game,
or 'save get' of a key that is not stored), 2 bad command line.
)";
}

std::string versionText() { return std::string("terraguard ") + TG_VERSION + "\n"; }

}  // namespace tg::desktop
