/*
 * Copies a text and cuts the secrets out of each address in it. redactAddresses looks for "://",
 * copies what stands before it unchanged, uses endsAddress to find where the address stops and
 * passes the part after the scheme to redactRest.
 */
#include "engine/platform/RedactAddress.h"

namespace tg {
namespace {

// Where an address written inside a text ends.
bool endsAddress(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '"' || c == '\'' || c == '<' || c == '>';
}

// `rest` is what follows "scheme://".
std::string redactRest(std::string_view rest) {
    std::string out;
    size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    size_t at = authority.rfind('@');
    if (at == std::string_view::npos && authority.find(':') != std::string_view::npos &&
        authorityEnd != std::string_view::npos && rest.find('@', authorityEnd) != std::string_view::npos)
        at = rest.rfind('@');  // "user:pa/ss@host": the credentials run to the last '@'
    if (at != std::string_view::npos) {
        out += "<redacted>@";
        rest.remove_prefix(at + 1);
    }
    // Searched after the credentials are gone, so a '?' in a password is not taken for the query:
    // "u:p@host/a?t=1" becomes "<redacted>@host/a?<redacted>".
    size_t secret = rest.find_first_of("?#");
    out += rest.substr(0, secret);
    if (secret != std::string_view::npos) out += rest[secret] == '?' ? "?<redacted>" : "#<redacted>";
    return out;
}

}  // namespace

std::string redactAddresses(std::string_view text) {
    std::string out;
    size_t done = 0;
    for (size_t mark = text.find("://"); mark != std::string_view::npos; mark = text.find("://", mark + 3)) {
        size_t end = mark + 3;
        while (end < text.size() && !endsAddress(text[end])) ++end;
        out += text.substr(done, mark + 3 - done);
        out += redactRest(text.substr(mark + 3, end - mark - 3));
        done = end;
        // The loop step adds 3, so the next search starts at `end`.
        mark = end > 3 ? end - 3 : 0;
    }
    out += text.substr(done);
    return out;
}

}  // namespace tg
