/*
 * Turns a JSON field into an int without throwing or converting out of range. formOf() first sorts
 * the field into missing, number, text or other; numbers and texts then go through wholeValue() to
 * an int64 and through fitted() to an int. The public functions differ in how they report failure:
 * replyInt() returns an empty optional, the other two return 0.
 */
#include "game/services/ReplyNumbers.h"

#include <cmath>
#include <limits>

#include "engine/base/Log.h"

namespace {

enum class Form { Missing, Number, Text, Other };

Form formOf(const tg::Json* field) {
    if (!field || field->is_null()) return Form::Missing;
    if (field->is_number()) return Form::Number;
    if (field->is_string()) return Form::Text;
    return Form::Other;
}

// The whole value of a JSON number or digit text; nullopt when it has none or it lies
// beyond int64 (a float is range-checked before it is converted).
std::optional<int64_t> wholeValue(const tg::Json& field) {
    if (field.is_number_float()) {
        const double d = field.get<double>();
        // 2^63 itself is refused because int64 ends one below it, while -2^63 is the lowest int64
        // and passes. NaN and the infinities have no whole value, and converting them would be
        // undefined.
        if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0) return std::nullopt;
        return static_cast<int64_t>(std::trunc(d));
    }
    return tg::json::integerOf(field);
}

std::optional<int> fitted(const tg::Json& field, const char* what) {
    std::optional<int64_t> v = wholeValue(field);
    if (!v) {
        tg::log::warn("reply: %s %s is no whole number in range; ignored", what,
                      tg::log::outside(tg::json::dump(field), 40).c_str());
        return std::nullopt;
    }
    if (*v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) {
        tg::log::warn("reply: %s %lld is out of range; ignored", what, static_cast<long long>(*v));
        return std::nullopt;
    }
    return static_cast<int>(*v);
}

}  // namespace

std::optional<int> replyInt(const tg::Json* field, const char* what) {
    switch (formOf(field)) {
        case Form::Missing: return std::nullopt;
        case Form::Number:
        case Form::Text: return fitted(*field, what);
        case Form::Other: break;
    }
    tg::log::warn("reply: %s has the wrong type; ignored", what);
    return std::nullopt;
}

int replyFrequency(const tg::Json* field, const char* what) {
    const Form form = formOf(field);
    if (form == Form::Number) {
        std::optional<int> n = fitted(*field, what);
        // The fraction is cut before the test, so 0.9 becomes 0 and gives 0, as does a negative
        // number or one beyond int.
        return n && *n >= 1 ? *n : 0;  // a number below 1 has no text form to fall back on
    }
    if (form == Form::Text) return fitted(*field, what).value_or(0);
    if (form == Form::Other) tg::log::warn("reply: %s has the wrong type; using 0", what);
    return 0;
}

int replyRatio(const tg::Json* field, const char* what) {
    const Form form = formOf(field);
    // A negative value passes through here: -3 stays -3, while 0.7 is cut to 0.
    if (form == Form::Number || form == Form::Text) return fitted(*field, what).value_or(0);
    if (form == Form::Other) tg::log::warn("reply: %s has the wrong type; using 0", what);
    return 0;
}
