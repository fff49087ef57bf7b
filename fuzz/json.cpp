// The JSON layer every server reply and file goes through: parsing never throws, the
// lenient integer reader never overflows, and a parsed document survives a dump and a re-parse.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/Json.h"

namespace {

void visit(const tg::Json& value, int depth) {
    (void)tg::json::integerOf(value);
    if (depth > 64) return;
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            (void)tg::json::textOr(value, it.key());
            (void)tg::json::integerMember(value, it.key());
            visit(it.value(), depth + 1);
        }
    } else if (value.is_array()) {
        for (const auto& item : value) visit(item, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto doc = tg::parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!doc) return 0;
    visit(*doc, 0);
    const std::string dumped = tg::json::dump(*doc);
    auto again = tg::parseJson(dumped);
    if (!again) __builtin_trap();
    if (tg::json::dump(*again) != dumped) __builtin_trap();
    return 0;
}
