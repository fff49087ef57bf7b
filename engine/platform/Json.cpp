/*
 * Turns JSON text into a document and picks fields out of it, reporting a wrong shape as null,
 * nullopt or a fallback. Text goes through parseJson first; the field readers then look a key up
 * through member, so a value that is no object behaves like one that lacks the key. No state is
 * kept between calls, and member returns a pointer into the caller's document, which must outlive
 * it.
 */
#include "engine/platform/Json.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tg {

std::optional<Json> parseJson(std::string_view text, std::string* error) {
    // With the exceptions switched off a syntax error comes back as a discarded value, so it has
    // to be tested before the document is used.
    Json doc = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        if (error) *error = "not valid JSON";
        return std::nullopt;
    }
    return doc;
}

namespace json {

const Json* member(const Json& value, std::string_view key) {
    if (!value.is_object()) return nullptr;
    auto it = value.find(key);
    return it == value.end() ? nullptr : &*it;
}

std::string textOr(const Json& object, std::string_view key, const std::string& fallback) {
    const Json* m = member(object, key);
    return m && m->is_string() ? m->get<std::string>() : fallback;
}

std::optional<int64_t> integerOf(const Json& value) {
    // Unsigned first: is_number_integer() holds for unsigned numbers too, and reading one
    // above INT64_MAX as int64 would wrap it negative.
    if (value.is_number_unsigned()) {
        auto u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_number_float()) {
        double d = value.get<double>();
        // 2^63 is exactly representable; anything at or beyond it does not fit.
        if (!std::isfinite(d) || d != std::trunc(d) || d >= 9223372036854775808.0 ||
            d < -9223372036854775808.0)
            return std::nullopt;
        // The checks above make this cast defined: 3.0 gives 3, while 3.5 and 1e19 have been
        // turned away.
        return static_cast<int64_t>(d);
    }
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        size_t b = s.find_first_not_of(" \t");
        size_t e = s.find_last_not_of(" \t");
        if (b == std::string::npos) return std::nullopt;
        std::string digits = s.substr(b, e - b + 1);
        size_t start = (digits[0] == '-' || digits[0] == '+') ? 1 : 0;
        if (start == digits.size() || digits.find_first_not_of("0123456789", start) != std::string::npos)
            return std::nullopt;
        // strtoll reports overflow through errno and does not clear it on success, so it is zeroed
        // first; "9223372036854775808" then sets ERANGE.
        errno = 0;
        long long v = std::strtoll(digits.c_str(), nullptr, 10);
        if (errno == ERANGE) return std::nullopt;
        return static_cast<int64_t>(v);
    }
    return std::nullopt;
}

std::optional<int64_t> integerMember(const Json& object, std::string_view key) {
    const Json* m = member(object, key);
    return m ? integerOf(*m) : std::nullopt;
}

std::string dump(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace json
}  // namespace tg
