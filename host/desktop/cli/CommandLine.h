#pragma once
// The terraguard command line: what to run (play, save tool, notification list, help,
// version) and how (window or headless, duration, screenshots, script, folders, device).
// Parsing never touches the file system; it only checks the words.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tg::desktop {

enum class Command { Play, Save, Notifications, Help, Version };

// The screen the game believes it runs on. Phone and tablet carry the frame sizes of a
// typical device; a custom size is taken as given.
struct DeviceSpec {
    enum class Kind { Phone, Tablet, Custom };
    Kind kind = Kind::Phone;
    int width = 720;   // frame size in pixels
    int height = 1280;
    bool isTablet() const { return kind == Kind::Tablet; }
    static DeviceSpec phone() { return {Kind::Phone, 720, 1280}; }
    static DeviceSpec tablet() { return {Kind::Tablet, 1536, 2048}; }
    // "phone", "tablet" or "WxH" (each side 16..16384); nullopt otherwise.
    static std::optional<DeviceSpec> parse(const std::string& word);
    std::string name() const;  // "phone", "tablet" or "WxH"
};

struct ScreenshotSchedule {
    double intervalSeconds = 0;  // game seconds between shots, > 0
    std::string folder;
};

struct Options {
    Command command = Command::Play;
    bool headless = false;
    std::optional<double> seconds;        // game seconds to play, then leave
    std::optional<int64_t> frames;        // or frames to play
    std::string screenshotPath;           // saved when the run ends
    std::optional<ScreenshotSchedule> screenshotEvery;
    std::string scriptPath;
    bool autoplay = false;                // headless: the automatic player taps
    std::optional<int64_t> seed;
    std::optional<int64_t> clock;         // Unix seconds the clock starts at; empty: the real time
    std::string dataDir;                  // empty: the user's data folder
    std::string contentDir;               // empty: found next to the build or the program
    std::optional<std::string> language;  // "en" or "ja"; empty: from the settings
    std::optional<DeviceSpec> device;     // empty: from the settings, else phone
    bool showcase = false;                // the engine showcase instead of the game
    std::vector<std::string> saveArgs;    // the words after "save", --data-dir taken out
};

struct ParseResult {
    std::optional<Options> options;  // set on success
    std::string error;               // one line, set on failure
};

// `args` excludes the program name.
ParseResult parseCommandLine(const std::vector<std::string>& args);

std::string usageText();
std::string versionText();

}  // namespace tg::desktop
