/*
 * Builds the login body by joining fixed field names with values that have each passed through
 * formEncode().
 */
#include "game/services/LoginForm.h"

#include "game/core/GameLanguage.h"

std::string formEncode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (char ch : value) {
        // A plain char may be negative for bytes above 127, which would make the kHex index below
        // negative.
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            // High half first, then low: '&' is 0x26 and becomes "%26".
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string loginFormBody(const LoginFacts& facts, int deviceId) {
    std::string body = "pn=" + formEncode(facts.packageName) + "&pv=" + formEncode(facts.packageVersion) +
                       "&ov=" + formEncode(facts.osVersion) + "&lang=" + formEncode(facts.language) +
                       "&model=" + formEncode(facts.model) + "&json=1";
    // An id below 1 counts as none, and the field is left out altogether.
    if (deviceId >= 1) body += "&id=" + std::to_string(deviceId);
    return body;
}

const char* loginLanguage(int engineLanguageCode) {
    return engineLanguageCode == GameLanguage::kJapanese ? "ja" : "en";
}
