// The headless script: any text parses or is refused with a short message; a parsed script
// keeps its limits, and a short one plays to its end.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "host/desktop/script/ScriptPlayer.h"

namespace {

struct NoSink : tg::desktop::ScriptSink {
    void touchBegan(int, tg::Vec2) override {}
    void touchMoved(int, tg::Vec2) override {}
    void touchEnded(int, tg::Vec2) override {}
    void key(tg::KeyCode, bool) override {}
    void away(double) override {}
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tg::log::setQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tg::desktop;
    auto parsed = parseScript(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.script) {
        if (parsed.error.empty() || parsed.error.size() > 300) __builtin_trap();  // words are cut
        return 0;
    }
    const double end = parsed.script->endTime();
    if (!std::isfinite(end) || end > 2 * kMaxScriptSeconds + 1) __builtin_trap();
    if (end > 5) return 0;  // longer plays prove nothing more
    ScriptPlayer player(std::move(*parsed.script));
    NoSink sink;
    for (int frame = 0; frame <= int(end * 60) + 2; ++frame) player.advanceTo(frame / 60.0, sink);
    if (!player.finished()) __builtin_trap();
    return 0;
}
