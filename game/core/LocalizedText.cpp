#include "game/core/LocalizedText.h"

#include <string_view>

#include "engine/platform/FileUtils.h"
#include "game/core/GameLanguage.h"

namespace {

std::map<std::string, std::string>& cache() {
    static std::map<std::string, std::string> table;
    return table;
}

std::string_view trimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

std::string_view stripLeading(std::string_view s, char c) {
    while (!s.empty() && s.front() == c) s.remove_prefix(1);
    return s;
}

std::string_view stripTrailing(std::string_view s, char c) {
    while (!s.empty() && s.back() == c) s.remove_suffix(1);
    return s;
}

std::string expandLineFeeds(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool hasCommentMarker(std::string_view line) {
    return line.find("/*") != std::string_view::npos || line.find("//") != std::string_view::npos ||
           line.find("*/") != std::string_view::npos;
}

}  // namespace

namespace LocalizedTable {

std::map<std::string, std::string> parse(const std::string& text) {
    std::map<std::string, std::string> table;
    std::string_view rest(text);
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        // A file saved with CR LF line ends reads the same as one with LF.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        if (hasCommentMarker(line)) continue;
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) continue;

        // The character just before the first "=" is always dropped (normally the key's
        // closing quote or a blank).
        std::string_view key = trimBlanks(line.substr(0, eq == 0 ? 0 : eq - 1));
        key = stripTrailing(stripLeading(key, '"'), '"');
        std::string_view value = trimBlanks(line.substr(eq + 1));
        value = stripTrailing(stripTrailing(stripLeading(value, '"'), ';'), '"');

        table.emplace(std::string(key), expandLineFeeds(value));  // the first occurrence stays
    }
    return table;
}

const char* fileName() { return GameLanguage::isJapanese() ? "Localized_ja" : "Localized_en"; }

void resetCache() { cache().clear(); }

}  // namespace LocalizedTable

const char* LocalizedText(const char* key, const char* /*comment*/) {
    if (!key) return "";
    auto& table = cache();
    if (table.empty()) {
        // A missing or empty file is tried again on the next call (FileUtils logs a missing
        // one once).
        table = LocalizedTable::parse(tg::FileUtils::getInstance().getStringFromFile(LocalizedTable::fileName()));
    }
    const auto found = table.find(key);
    return found == table.end() ? key : found->second.c_str();
}
