#pragma once
// Single values in and out of the engine's persistent store. Every write is durable when
// the call returns. A missing key reads as the caller's default.
#include <cstdint>
#include <string>

class DataManager {
public:
    static void saveData(const char* key, const char* text);
    static void saveData(const char* key, const std::string& text) { saveData(key, text.c_str()); }
    static void saveData(const char* key, int value);
    static void saveData(const char* key, bool value);
    static void saveData(const char* key, float value);

    static std::string loadData(const char* key, const char* fallback);
    static int loadData(const char* key, int defaultValue);
    static bool loadData(const char* key, bool defaultValue);
    static float loadData(const char* key, float defaultValue);

    // 64-bit numbers travel as their "%lld" text.
    static void saveInt64(const char* key, int64_t value);
    // parseInt64Text of the stored text, or `defaultValue` when the key is missing.
    static int64_t loadInt64(const char* key, int64_t defaultValue = 0);

    // std::string keys (indexed keys are built as strings).
    template <class T>
    static void saveData(const std::string& key, T value) { saveData(key.c_str(), value); }
    template <class T>
    static auto loadData(const std::string& key, T fallback) { return loadData(key.c_str(), fallback); }
    static void saveInt64(const std::string& key, int64_t value) { saveInt64(key.c_str(), value); }
    static int64_t loadInt64(const std::string& key, int64_t defaultValue = 0) {
        return loadInt64(key.c_str(), defaultValue);
    }
};

// The decimal parse of an int64-text value: optional blanks, an optional sign, then the
// leading digits; anything that is not a number gives 0. A value beyond the int64 range
// saturates at the nearest limit instead of overflowing.
int64_t parseInt64Text(const std::string& text);
std::string int64Text(int64_t value);  // "%lld"
