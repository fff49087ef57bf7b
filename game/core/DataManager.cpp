#include "game/core/DataManager.h"

#include <cctype>
#include <limits>

#include "engine/platform/Store.h"

namespace {
tg::Store& store() { return tg::Store::getInstance(); }

// The store looks keys up as std::string: one kept buffer spares the frame's many reads
// (the tutorial status, the soldiers' moods) an allocation each.
const std::string& keyText(const char* key) {
    thread_local std::string text;
    text.assign(key);
    return text;
}
}  // namespace

// Every Store set is one committed transaction, so a value is on disk when it returns.
void DataManager::saveData(const char* key, const char* text) { store().setStringForKey(key, text ? text : ""); }
void DataManager::saveData(const char* key, int value) { store().setIntegerForKey(key, value); }
void DataManager::saveData(const char* key, bool value) { store().setBoolForKey(key, value); }
void DataManager::saveData(const char* key, float value) { store().setFloatForKey(key, value); }

std::string DataManager::loadData(const char* key, const char* fallback) {
    return store().getStringForKey(keyText(key), fallback ? fallback : "");
}
int DataManager::loadData(const char* key, int defaultValue) { return store().getIntegerForKey(keyText(key), defaultValue); }
bool DataManager::loadData(const char* key, bool defaultValue) { return store().getBoolForKey(keyText(key), defaultValue); }
float DataManager::loadData(const char* key, float defaultValue) {
    return store().getFloatForKey(keyText(key), defaultValue);
}

void DataManager::saveInt64(const char* key, int64_t value) { saveData(key, int64Text(value)); }

int64_t DataManager::loadInt64(const char* key, int64_t defaultValue) {
    if (!store().hasKey(keyText(key))) return defaultValue;
    return parseInt64Text(loadData(key, "0"));
}

int64_t parseInt64Text(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    // At most one sign is consumed, so "--5" stops at the second "-" and gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    // Accumulate as a negative number so that the int64 minimum fits too.
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    int64_t value = 0;
    bool saturated = false;
    // For "12" the value runs 0, -1, -12, and the sign is turned at the end.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        const int digit = text[i] - '0';
        // Tested before multiplying, so the step below cannot overflow. At -922337203685477580 a
        // next digit 8 still fits and gives exactly the minimum, while a 9 saturates.
        if (value < (kMin + digit) / 10) {
            saturated = true;
            break;
        }
        value = value * 10 - digit;
    }
    if (saturated) return negative ? kMin : std::numeric_limits<int64_t>::max();
    if (negative) return value;
    // The minimum has no positive counterpart in int64, so negating it would overflow; unsigned
    // text for 2^63 gives the maximum instead.
    return value == kMin ? std::numeric_limits<int64_t>::max() : -value;
}

std::string int64Text(int64_t value) { return std::to_string(value); }
