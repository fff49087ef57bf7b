#pragma once
// The rules every HTTP back end applies the same way (libcurl on the desktop, the browser's
// fetch in a page): which addresses are followed, which requests carry credentials and where
// a host counts as loopback. Internal to the engine's HTTP clients.
#include <string>
#include <vector>

namespace tg::http {

// localhost, [::1] or dotted IPv4 in 127.0.0.0/8 (a host already lower-cased and normalised).
bool isLoopbackHost(const std::string& host);
// True when one of the "Name: value" headers is an Authorization header (any case).
bool carriesCredentials(const std::vector<std::string>& headers);
// True for an http:// or https:// address (any case).
bool hasWebScheme(const std::string& url);

}  // namespace tg::http
