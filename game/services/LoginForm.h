#pragma once
// The login request's form body (application/x-www-form-urlencoded). Pure functions.
// Every value is percent-encoded, so a device fact holding '&', '=' or '+' (a model name,
// say) stays one value and can neither add nor override a field.
#include <string>
#include <string_view>

struct LoginFacts {
    std::string packageName;     // pn
    std::string packageVersion;  // pv
    std::string osVersion;       // ov
    std::string language;        // lang: "ja" or "en"
    std::string model;           // model
};

// Unreserved bytes (A-Z a-z 0-9 - . _ ~) as they are, every other byte as %XX.
std::string formEncode(std::string_view value);

// "pn=..&pv=..&ov=..&lang=..&model=..&json=1", followed by "&id=<n>" when deviceId >= 1.
std::string loginFormBody(const LoginFacts& facts, int deviceId);

// "ja" for the engine's Japanese language code, "en" for every other.
const char* loginLanguage(int engineLanguageCode);
