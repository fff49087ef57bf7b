#include "host/web/page/PageOptions.h"

#include <cctype>

#include "host/desktop/cli/TextNumbers.h"
#include "host/desktop/settings/Settings.h"

namespace tg::web {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// application/x-www-form-urlencoded: '+' is a space, %XX a byte; a broken escape stays as is.
std::string decode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

void take(PageOptions& o, const std::string& name, const std::string& value) {
    if (name == "lang") {
        if (value == "en" || value == "ja") o.language = value;
        else o.problems.push_back("page: lang must be en or ja; using the browser's");
    } else if (name == "device") {
        if (auto d = desktop::DeviceSpec::parse(value)) o.device = *d;
        else o.problems.push_back("page: device must be phone, tablet or WIDTHxHEIGHT; using the window's shape");
    } else if (name == "seed" || name == "clock") {
        auto n = desktop::parseWholeNumber(value);
        if (!n) o.problems.push_back("page: " + name + " must be a whole number; ignored");
        else (name == "seed" ? o.seed : o.clock) = *n;
    } else if (desktop::isSettingName(name)) {
        o.settings[name] = value;
    } else {
        o.problems.push_back("page: unknown parameter \"" + name + "\" ignored");
    }
}

}  // namespace

PageOptions parsePageOptions(std::string_view query) {
    PageOptions o;
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    while (!query.empty()) {
        const size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        const std::string name = decode(pair.substr(0, eq));
        const std::string value = eq == std::string_view::npos ? std::string() : decode(pair.substr(eq + 1));
        take(o, name, value);
    }
    return o;
}

std::string languageFromBrowser(std::string_view languages) {
    while (!languages.empty()) {
        const size_t comma = languages.find(',');
        std::string_view tag = languages.substr(0, comma);
        languages = comma == std::string_view::npos ? std::string_view() : languages.substr(comma + 1);
        while (!tag.empty() && tag.front() == ' ') tag.remove_prefix(1);
        std::string primary;
        for (char c : tag.substr(0, tag.find_first_of("-_"))) primary += char(std::tolower(static_cast<unsigned char>(c)));
        if (primary == "ja" || primary == "en") return primary;
    }
    return "en";
}

desktop::DeviceSpec deviceForWindow(int widthPixels, int heightPixels) {
    using Kind = desktop::DeviceSpec::Kind;
    const int w = widthPixels > 0 ? widthPixels : 1, h = heightPixels > 0 ? heightPixels : 1;
    return {4 * w >= 3 * h ? Kind::Tablet : Kind::Phone, w, h};
}

}  // namespace tg::web
