/*
 * Converts floats to their shortest round-trip text and parses text that must be a number from end
 * to end. The public functions use <charconv> where __cpp_lib_to_chars is defined and otherwise go
 * through the portable versions. Portable parsing first checks the grammar by hand and only then
 * calls strtof or strtod, which accept more forms than from_chars. Portable writing searches for
 * the fewest digits, then builds fixed and scientific forms and picks one.
 */
#include "engine/base/FloatText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tg::text {
namespace {

// `word` must be lower case, as only `text` is folded. The cast keeps bytes above 127 from
// reaching tolower as negative values.
bool startsWithNoCase(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return true;
}

// Length of the longest prefix std::from_chars (general format) would read; 0 when none.
size_t numberLength(std::string_view t) {
    size_t i = 0;
    if (i < t.size() && t[i] == '-') ++i;
    std::string_view rest = t.substr(i);
    // Tested before "inf", which would match first and leave "inity" unread.
    if (startsWithNoCase(rest, "infinity")) return i + 8;
    if (startsWithNoCase(rest, "inf")) return i + 3;
    if (startsWithNoCase(rest, "nan")) {
        size_t j = i + 3;
        if (j < t.size() && t[j] == '(') {
            size_t k = j + 1;
            while (k < t.size() && (std::isalnum(static_cast<unsigned char>(t[k])) || t[k] == '_')) ++k;
            // A bracketed suffix counts only when closed; otherwise the length ends after "nan"
            // and whole-text parsing fails.
            if (k < t.size() && t[k] == ')') return k + 1;
        }
        return j;
    }
    // Counts digits on both sides of the point, so "5." and ".5" pass while "." does not.
    size_t digits = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        size_t expDigits = 0;
        while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) ++j, ++expDigits;
        // An exponent without digits is left unread: "1e" has length 1.
        if (expDigits > 0) i = j;
    }
    return i;
}

template <class T>
std::optional<T> parsePortable(std::string_view text) {
    // Keeps out what strtof would take but from_chars does not: leading space, '+' and
    // hexadecimal. For "0x10" the length is 1, not 4.
    if (text.empty() || numberLength(text) != text.size()) return std::nullopt;
    // strtof needs a terminating zero, which a string_view need not have.
    std::string copy(text);
    // strtof sets errno on a range error but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    T value;
    if constexpr (sizeof(T) == sizeof(float)) value = std::strtof(copy.c_str(), &end);
    else value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    // Overflow, and underflow to zero or a denormal, are out of range for from_chars too.
    if (errno == ERANGE) return std::nullopt;
    return value;
}

template <class T>
std::optional<T> parseStandard(std::string_view text) {
#if defined(__cpp_lib_to_chars)
    T value{};
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops quietly at the first character it cannot use, so "1.5x" is caught by
    // comparing `p` with the end.
    if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
    return value;
#else
    return parsePortable<T>(text);
#endif
}

}  // namespace

namespace portable {

std::string floatText(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // Negative zero equals 0, so only signbit can tell them apart.
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    // The fewest significant digits that read back to the same float.
    char sci[32];
    int precision = 1;
    // Nine significant digits are enough to tell any two floats apart, so the search succeeds by
    // then. "%e" counts digits after the point, hence precision - 1.
    for (; precision <= 9; ++precision) {
        std::snprintf(sci, sizeof sci, "%.*e", precision - 1, double(value));
        if (std::strtof(sci, nullptr) == value) break;
    }
    // sci is "[-]d[.ddd]e[+-]XX": split into sign, digits and exponent.
    std::string_view s(sci);
    std::string sign;
    if (s.front() == '-') sign = "-", s.remove_prefix(1);
    const size_t e = s.find('e');
    std::string digits;
    for (char c : s.substr(0, e))
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int exponent = std::atoi(std::string(s.substr(e + 1)).c_str());
    const int n = int(digits.size());

    std::string scientific = digits.substr(0, 1);
    if (n > 1) scientific += "." + digits.substr(1);
    char expText[16];
    std::snprintf(expText, sizeof expText, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += expText;

    // Digits "25" with exponent -4 give "0.00025", which ties with "2.5e-04" and stays fixed;
    // 0.0001 is longer than "1e-04" and becomes scientific.
    std::string fixed;
    // A whole number in fixed form shows all its digits exactly, as printf's %.0f does.
    if (exponent >= n - 1) {
        // For 1073741824 the shortest digits are 10737418; padding them with zeros would give
        // 1073741800, so the value itself is printed. The largest float has 39 digits and fits.
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(double(value)));
        fixed = whole;
    }
    else if (exponent >= 0) fixed = digits.substr(0, size_t(exponent + 1)) + "." + digits.substr(size_t(exponent + 1));
    else fixed = "0." + std::string(size_t(-exponent - 1), '0') + digits;
    // The shorter of the two; fixed on a tie.
    return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

std::optional<float> parseFloat(std::string_view text) { return parsePortable<float>(text); }
std::optional<double> parseDouble(std::string_view text) { return parsePortable<double>(text); }

}  // namespace portable

std::string floatText(float value) {
#if defined(__cpp_lib_to_chars)
    char buf[64];
    // Without a format argument to_chars picks the shortest text that reads back to the same
    // value.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
#else
    return portable::floatText(value);
#endif
}

std::optional<float> parseFloat(std::string_view text) { return parseStandard<float>(text); }
std::optional<double> parseDouble(std::string_view text) { return parseStandard<double>(text); }

}  // namespace tg::text
