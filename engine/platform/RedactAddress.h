#pragma once
// The one way an address reaches a log line: an address keeps its scheme, host, port and
// path; credentials written into it become "<redacted>@", and a query or fragment (where
// tokens travel) becomes "?<redacted>" / "#<redacted>". Well formed or not: "http:/u:p@h/",
// "http:u:p@h" and "u:p@h" lose what stands before their '@' too. A password may hold '/',
// '?', '#' or '@' unescaped: when the host part carries a ':' and an '@' follows,
// everything up to the last '@' is taken as credentials. Pure; never fails.
#include <string>
#include <string_view>

namespace tg {

// The whole text is one address (a setting's value, a request's address), so a password
// holding a space is still covered. A text with neither a scheme nor an '@' comes back as it is.
std::string redactAddress(std::string_view address);

// Every address inside a text (a log line, a share message). An address ends at a space
// or a quote, except where a "user:pa" is followed on the same line by an '@': then the
// credentials run on to it (a password holding a space).
std::string redactAddresses(std::string_view text);

}  // namespace tg
