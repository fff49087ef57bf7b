#pragma once
// Short texts looked up by key in the language table ("Localized_ja" in Japanese,
// "Localized_en" otherwise), read once per process through the resource search path.
// A key the table lacks (or a missing table) gives the key itself back.
#include <map>
#include <string>

// The value for `key`, or `key` when there is none. The pointer stays valid for the
// process (values never move). `comment` is not used.
const char* LocalizedText(const char* key, const char* comment);

namespace LocalizedTable {

// One line per pair: a line holding "/*", "//" or "*/" anywhere, or no "=", is skipped;
// the key is what stands before the character preceding the first "=", the value what
// follows it; both trimmed of blanks, the key stripped of quotes, the value of leading
// quotes, trailing semicolons and then trailing quotes; "\n" in the value is a line feed.
// The first occurrence of a key wins.
std::map<std::string, std::string> parse(const std::string& text);

// "Localized_ja" or "Localized_en" for the current language.
const char* fileName();

// Forgets the cached table (tests; a language switch would need a restart otherwise).
void resetCache();

}  // namespace LocalizedTable
