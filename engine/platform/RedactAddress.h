#pragma once
// The one way an address reaches a log line: every "scheme://..." in a text keeps its
// scheme, host, port and path; credentials written into it become "<redacted>@", and a query
// or fragment (where tokens travel) becomes "?<redacted>" / "#<redacted>". A password may
// hold '/', '?', '#' or '@' unescaped: when the host part carries a ':' and an '@' follows,
// everything up to the last '@' is taken as credentials. Pure; never fails.
#include <string>
#include <string_view>

namespace tg {

std::string redactAddresses(std::string_view text);

}  // namespace tg
