#pragma once
// What a page address asks of the game: `?lang=ja|en`, `?device=phone|tablet|WxH`,
// `?seed=N` and `?clock=UNIX` mirror the desktop command line; any other lower-case name
// is a setting as in the desktop settings file (`login_server_url=...`). Values are
// URL-decoded. A value that cannot be used is reported in `problems` and left out.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/desktop/cli/CommandLine.h"

namespace tg::web {

struct PageOptions {
    std::optional<std::string> language;  // "en" or "ja"
    std::optional<desktop::DeviceSpec> device;
    std::optional<int64_t> seed;
    std::optional<int64_t> clock;          // Unix seconds the clock starts at
    std::map<std::string, std::string> settings;
    std::vector<std::string> problems;
};

// `query` is location.search, with or without its leading '?'.
PageOptions parsePageOptions(std::string_view query);

// "ja" when the browser's first language that is English or Japanese is Japanese, else
// "en". `languages` is navigator.languages joined by commas ("ja-JP,en-US").
std::string languageFromBrowser(std::string_view languages);

// The layout a window of this shape gets when no device is asked for: a tablet's when it
// is at least 3 wide to 4 high (a tablet held upright, or any landscape window), else a
// phone's. Sizes in device pixels.
desktop::DeviceSpec deviceForWindow(int widthPixels, int heightPixels);

}  // namespace tg::web
