#include "engine/platform/RedactAddress.h"

namespace tg {
namespace {

// Where an address written inside a text ends.
bool endsAddress(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '"' || c == '\'' || c == '<' || c == '>';
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSchemeChar(char c) { return isLetter(c) || isDigit(c) || c == '+' || c == '-' || c == '.'; }

bool isWebScheme(std::string_view name) {
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return lower == "http" || lower == "https" || lower == "ws" || lower == "wss" || lower == "ftp";
}

// Length of the "scheme:" that starts `text`, 0 when none does. Without a slash after it,
// only a web scheme counts: in "user:pass@host" the "user:" is part of the credentials.
size_t schemeLength(std::string_view text) {
    if (text.empty() || !isLetter(text[0])) return 0;
    size_t n = 1;
    while (n < text.size() && isSchemeChar(text[n])) ++n;
    if (n >= text.size() || text[n] != ':') return 0;
    if ((n + 1 < text.size() && text[n + 1] == '/') || isWebScheme(text.substr(0, n))) return n + 1;
    return 0;
}

// True when the part of an authority after its first ':' is no port: "user:pa" is a
// user and the start of a password, "host:8080" a host and its port.
bool holdsPassword(std::string_view authority) {
    const size_t colon = authority.find(':');
    if (colon == std::string_view::npos) return false;
    for (char c : authority.substr(colon + 1))
        if (!isDigit(c)) return true;
    return false;
}

// `rest` is what follows "scheme:" and its slashes. `loose` (no slashes: not well formed)
// takes everything up to the last '@' as credentials, wherever it stands.
std::string redactRest(std::string_view rest, bool loose) {
    std::string out;
    size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    size_t at = loose ? rest.rfind('@') : authority.rfind('@');
    if (at == std::string_view::npos && authority.find(':') != std::string_view::npos &&
        authorityEnd != std::string_view::npos && rest.find('@', authorityEnd) != std::string_view::npos)
        at = rest.rfind('@');  // "user:pa/ss@host": the credentials run to the last '@'
    if (at != std::string_view::npos) {
        out += "<redacted>@";
        rest.remove_prefix(at + 1);
    }
    size_t secret = rest.find_first_of("?#");
    out += rest.substr(0, secret);
    if (secret != std::string_view::npos) out += rest[secret] == '?' ? "?<redacted>" : "#<redacted>";
    return out;
}

size_t slashesAt(std::string_view text, size_t from) {
    size_t n = from;
    while (n < text.size() && text[n] == '/') ++n;
    return n - from;
}

}  // namespace

std::string redactAddress(std::string_view address) {
    const size_t scheme = schemeLength(address);
    if (scheme == 0 && address.find('@') == std::string_view::npos) return std::string(address);
    const size_t start = scheme + slashesAt(address, scheme);
    return std::string(address.substr(0, start)) + redactRest(address.substr(start), start == scheme);
}

std::string redactAddresses(std::string_view text) {
    std::string out;
    size_t done = 0;
    size_t i = 0;
    while (i < text.size()) {
        // A scheme starts at a word's first letter; "://" alone (no scheme) counts too.
        const bool wordStart = i == 0 || !isSchemeChar(text[i - 1]);
        size_t scheme = wordStart ? schemeLength(text.substr(i)) : 0;
        if (scheme == 0 && text.compare(i, 3, "://") == 0 && (i == 0 || !isSchemeChar(text[i - 1]))) scheme = 1;
        if (scheme == 0) {
            // "user:pass@host" with no scheme at all: the word up to its last '@' is credentials.
            size_t end = i;
            while (wordStart && end < text.size() && !endsAddress(text[end])) ++end;
            const std::string_view word = text.substr(i, end - i);
            const size_t colon = word.find(':'), at = word.rfind('@');
            bool user = colon != std::string_view::npos && at != std::string_view::npos && colon < at;
            for (size_t k = 0; user && k < colon; ++k) user = isSchemeChar(word[k]) || word[k] == '_';
            if (wordStart && isLetter(text[i]) && user) {
                out += text.substr(done, i - done);
                out += "<redacted>@" + redactRest(word.substr(at + 1), false);
                done = i = end;
                continue;
            }
            ++i;
            continue;
        }
        const size_t slashes = slashesAt(text, i + scheme);
        const size_t restStart = i + scheme + slashes;
        size_t end = restStart;
        while (end < text.size() && !endsAddress(text[end])) ++end;
        std::string_view rest = text.substr(restStart, end - restStart);
        const bool hasAt = rest.find('@') != std::string_view::npos;
        // "scheme:" without slashes is an address only when credentials show ("http:u:p@h").
        if (rest.empty() || (slashes == 0 && !hasAt)) {
            i = restStart > i + 1 ? restStart : i + 1;
            continue;
        }
        // A password holding a space: the credentials run on to the next '@' of the line.
        if (!hasAt && holdsPassword(rest.substr(0, rest.find_first_of("/?#")))) {
            const size_t lineEnd = text.find_first_of("\r\n", end);
            const size_t at = text.substr(0, lineEnd).find('@', end);
            const size_t nextAddress = text.find("://", end);
            if (at != std::string_view::npos && (nextAddress == std::string_view::npos || at < nextAddress)) {
                end = at;
                while (end < text.size() && !endsAddress(text[end])) ++end;
                rest = text.substr(restStart, end - restStart);
                out += text.substr(done, restStart - done);
                const size_t cut = rest.rfind('@');
                out += "<redacted>@" + redactRest(rest.substr(cut + 1), false);
                done = i = end;
                continue;
            }
        }
        out += text.substr(done, restStart - done);
        out += redactRest(rest, slashes == 0);
        done = i = end;
    }
    out += text.substr(done);
    return out;
}

}  // namespace tg
