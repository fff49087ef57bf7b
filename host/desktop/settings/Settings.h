#pragma once
// The desktop program's settings: identifiers, keys, share address, server addresses and
// credentials, language and device. Read from a JSON object file of "name": value pairs;
// an environment variable TERRAGUARD_<NAME> (the name in upper case) overrides an entry.
// Nothing secret is compiled in, and no secret value ever leaves through the log: the
// dump shows secrets as "<redacted>".
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tg::desktop {

class Settings {
public:
    // TERRAGUARD_* variables of a process, by variable name.
    using Environment = std::map<std::string, std::string>;
    static Environment processEnvironment();

    // Reads `file` (a missing file is no problem; a folder, a FIFO, a device or a file over
    // kMaxFileBytes is one, and is not read) and then `environment`. What is wrong is added
    // to `problems` (never with a value in it); the rest still applies.
    static Settings load(const std::string& file, const Environment& environment,
                         std::vector<std::string>& problems);
    // The same from the file's text (`file` names it in problems; empty text: no entries).
    static Settings fromText(std::string_view text, const std::string& file, const Environment& environment,
                             std::vector<std::string>& problems);
    static constexpr size_t kMaxFileBytes = 1 << 20;

    // The value, else the built-in default of a known name, else "".
    std::string get(std::string_view name) const;
    bool isSet(std::string_view name) const { return values_.count(std::string(name)) != 0; }
    void set(const std::string& name, const std::string& value, const std::string& origin);

    // Credentials and keys: passwords, secrets, tokens, keys and anything named so.
    static bool isSecret(std::string_view name);
    // "name = value (origin)" lines, sorted, secrets redacted: every entry, the program's
    // own names with their defaults, and `alsoShow` (names other parts read).
    std::string redactedDump(const std::vector<std::string>& alsoShow = {}) const;

private:
    struct Entry {
        std::string value;
        std::string origin;  // "settings file", "environment", "command line"
    };
    std::map<std::string, Entry> values_;
};

// Names are lower case letters, digits and '_' ("login_server_url").
bool isSettingName(std::string_view name);

}  // namespace tg::desktop
