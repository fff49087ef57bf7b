// The settings file: any text gives settings and problems, never a crash; the dump never
// shows a value stored under a secret name.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "host/desktop/settings/Settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tg::log::setQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using tg::desktop::Settings;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    Settings s = Settings::fromText(text, "settings.json", {{"TERRAGUARD_LOGIN_PASSWORD", "zq-env-secret-77"}}, problems);
    const std::string dump = s.redactedDump({"login_password", "play_games_key"});
    if (dump.find("zq-env-secret-77") != std::string::npos && text.find("zq-env-secret-77") == std::string::npos)
        __builtin_trap();
    if (s.get("login_password") != "zq-env-secret-77") __builtin_trap();  // the environment wins
    return 0;
}
