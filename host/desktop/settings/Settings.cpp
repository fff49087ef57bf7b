/*
 * Collects settings in layers: entries of the JSON file first, then environment variables over
 * them, with built-in defaults used only at lookup. load reads the file and passes its text to
 * fromText, which stores each accepted entry through set() together with its origin. Anything
 * malformed adds a line to `problems` and is skipped, so the remaining entries still apply.
 * redactedDump merges the stored entries with the defaults for the log.
 */
#include "host/desktop/settings/Settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Json.h"
#include "engine/platform/RedactAddress.h"

#ifndef TG_VERSION
#define TG_VERSION "0.0.0"
#endif

// POSIX leaves the declaration of environ to the program.
extern char** environ;

namespace tg::desktop {
namespace {

constexpr std::string_view kEnvPrefix = "TERRAGUARD_";
// fromText stores this origin and load compares against it to find secrets that came from the
// file, so both must use the same text.
constexpr const char* kFileOrigin = "settings file";

// A name echoed in a problem line stays short and on its line, whatever the file holds.
std::string shortened(std::string_view text) { return log::outside(text, 60); }

struct KnownSetting {
    std::string_view name;
    std::string_view fallback;
};

// Names the desktop program itself reads, with their defaults; the game's names come
// from the caller of redactedDump.
constexpr std::array<KnownSetting, 11> kKnown{{
    {"package_name", "com.quillmoor.terraguard"},
    {"version", TG_VERSION},
    {"model", "Desktop"},
    {"language", ""},  // en or ja; empty: from the system locale
    {"device", "phone"},
    {"log_level", "info"},
    {"renderer", "auto"},  // auto, gpu or software: how the window is drawn
    {"share_dir", ""},  // empty: <data folder>/shares
    {"url_opener", "xdg-open"},
    {"headless_opens_urls", "false"},  // true: a headless run starts url_opener too
    {"ad_placeholders", "off"},  // on: stand-in banners draw a labelled strip (testing the ads)
}};

const KnownSetting* known(std::string_view name) {
    for (const KnownSetting& k : kKnown)
        if (k.name == name) return &k;
    return nullptr;
}

// The size test comes first because the unsigned subtraction would wrap for a string shorter than
// the tail.
bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

std::string lower(std::string_view s) {
    std::string out(s);
    // Goes through unsigned char because std::tolower is undefined for negative values other than
    // EOF.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

}  // namespace

bool isSettingName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// A word counts when it is the whole name or is set off by '_' at the start or end: "login_token"
// and "key_id" are secret, "keyboard" is not. "credential" counts anywhere, which also catches
// "credentials". Matching is case-sensitive, so names must already be in lower case.
bool Settings::isSecret(std::string_view name) {
    for (std::string_view word : {"password", "secret", "token", "key", "credential"}) {
        std::string tail = "_" + std::string(word);
        if (name == word || endsWith(name, tail) || name.find(std::string(word) + "_") == 0) return true;
    }
    return name.find("credential") != std::string_view::npos;
}

Settings::Environment Settings::processEnvironment() {
    Environment env;
    // environ itself can be null, for instance after clearenv().
    for (char** e = environ; e && *e; ++e) {
        std::string_view entry(*e);
        // Splits at the first '=', so a value may contain further ones.
        auto eq = entry.find('=');
        if (eq == std::string_view::npos || entry.substr(0, kEnvPrefix.size()) != kEnvPrefix) continue;
        env.emplace(std::string(entry.substr(0, eq)), std::string(entry.substr(eq + 1)));
    }
    return env;
}

// A failed read is reported but does not stop the load: the environment and the defaults still
// apply.
Settings Settings::load(const std::string& file, const Environment& environment, std::vector<std::string>& problems) {
    FileRead read = readRegularFile(file, kMaxFileBytes);
    if (read.status == FileRead::Status::Failed)
        problems.push_back("settings: " + read.error + "; its entries are ignored");
    Settings settings = fromText(read.text, file, environment, problems);
    bool holdsSecret = false;
    for (const auto& [name, entry] : settings.values_)
        holdsSecret = holdsSecret || (entry.origin == kFileOrigin && isSecret(name) && !entry.value.empty());
    struct stat st {};
    // 077 covers all permission bits of group and others: mode 0640 leaves 040 and is reported,
    // 0600 leaves 0. The message names the file, not the entry or its value.
    if (holdsSecret && ::stat(file.c_str(), &st) == 0 && (st.st_mode & 077) != 0)
        problems.push_back("settings: " + file + " holds credentials and can be read by other users; chmod 600 it");
    return settings;
}

Settings Settings::fromText(std::string_view text, const std::string& file, const Environment& environment,
                            std::vector<std::string>& problems) {
    Settings settings;
    // An empty string is not valid JSON, so it skips the parser and counts as a file without
    // entries.
    if (!text.empty()) {
        std::string why;
        auto doc = parseJson(text, &why);
        if (!doc || !doc->is_object()) {
            problems.push_back("settings: " + file + " is not a JSON object (" + (doc ? "wrong type" : why) +
                               "); its entries are ignored");
        } else {
            for (auto it = doc->begin(); it != doc->end(); ++it) {
                const std::string& name = it.key();
                const Json& v = it.value();
                if (!isSettingName(name)) {
                    problems.push_back("settings: '" + shortened(name) + "' in " + file +
                                       " is not a setting name (lower case, digits, _); ignored");
                    continue;
                }
                // Every value is kept as text: true becomes "true", and a number becomes its JSON
                // form. A null is passed over without a problem line, which leaves the default in
                // force.
                std::string value;
                if (v.is_string()) value = v.get<std::string>();
                else if (v.is_boolean()) value = v.get<bool>() ? "true" : "false";
                else if (v.is_number()) value = json::dump(v);
                else if (v.is_null()) continue;
                else {
                    // The name has passed isSettingName, so it cannot break the line and is
                    // printed without shortened().
                    problems.push_back("settings: '" + name + "' in " + file +
                                       " must be text, a number or true/false; ignored");
                    continue;
                }
                settings.set(name, value, kFileOrigin);
            }
        }
    }
    // Runs after the file entries so that set() overwrites them. TERRAGUARD_LOG_LEVEL becomes
    // log_level; the bare prefix leaves an empty name and is reported.
    for (const auto& [variable, value] : environment) {
        if (variable.substr(0, kEnvPrefix.size()) != kEnvPrefix) continue;
        std::string name = lower(std::string_view(variable).substr(kEnvPrefix.size()));
        if (!isSettingName(name)) {
            problems.push_back("settings: environment variable " + shortened(variable) + " does not name a setting; ignored");
            continue;
        }
        settings.set(name, value, "environment");
    }
    return settings;
}

// An entry stored as "" is returned as "" and hides the default; only a name with no entry falls
// back.
std::string Settings::get(std::string_view name) const {
    if (auto it = values_.find(std::string(name)); it != values_.end()) return it->second.value;
    const KnownSetting* k = known(name);
    return k ? std::string(k->fallback) : std::string();
}

// Replaces value and origin together, so the last call for a name wins. The name is not checked
// here; fromText does that before calling.
void Settings::set(const std::string& name, const std::string& value, const std::string& origin) {
    values_[name] = {value, origin};
}

std::string Settings::redactedDump(const std::vector<std::string>& alsoShow) const {
    std::map<std::string, Entry> all = values_;
    // emplace does not touch a name already present, so stored entries win over defaults, and
    // defaults over the empty entries for `alsoShow`.
    for (const KnownSetting& k : kKnown) all.emplace(std::string(k.name), Entry{std::string(k.fallback), "default"});
    for (const std::string& name : alsoShow) all.emplace(name, Entry{"", "default"});
    std::string out;
    for (const auto& [name, entry] : all) {
        // Emptiness is tested before secrecy, so the dump shows whether a secret is set without
        // showing its value.
        std::string shown = entry.value.empty() ? "(empty)"
                            : isSecret(name)    ? "<redacted>"
                                                : log::outside(redactAddress(entry.value));
        out += name + " = " + shown + " (" + entry.origin + ")\n";
    }
    return out;
}

}  // namespace tg::desktop
