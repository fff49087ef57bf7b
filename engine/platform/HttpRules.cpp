/*
 * Text checks on addresses and headers, plus helpers for method names and Basic authentication,
 * none of which touch the network. HttpClient's transfer code uses the checks to refuse a request
 * before anything is sent. setBasicAuth() writes the header that carriesCredentials() looks for,
 * so the two must agree on its name.
 */
#include "engine/platform/HttpRules.h"

#include <cctype>
#include <cstdio>
#include <string_view>

#include "engine/platform/Base64.h"
#include "engine/platform/HttpClient.h"

namespace tg {
namespace http {

// Expects a lower-case host without a port, with IPv6 in brackets.
bool isLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    // Dotted IPv4 in 127.0.0.0/8 (the address parser has already normalised shorter forms).
    unsigned parts[4];
    char tail = 0;
    if (std::sscanf(host.c_str(), "%u.%u.%u.%u%c", &parts[0], &parts[1], &parts[2], &parts[3], &tail) != 4)
        return false;
    // %u also accepts signs and leading blanks, which this rules out.
    if (host.find_first_not_of("0123456789.") != std::string::npos) return false;
    return parts[0] == 127 && parts[1] <= 255 && parts[2] <= 255 && parts[3] <= 255;
}

bool carriesCredentials(const std::vector<std::string>& headers) {
    // The colon belongs to the match, so a longer name such as Authorization-Extra does not count.
    static constexpr std::string_view kName = "authorization:";
    for (const std::string& h : headers) {
        if (h.size() < kName.size()) continue;
        bool same = true;
        for (size_t i = 0; i < kName.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(h[i])) == kName[i];
        if (same) return true;
    }
    return false;
}

bool hasWebScheme(const std::string& url) {
    auto starts = [&](const char* prefix) {
        size_t n = std::char_traits<char>::length(prefix);
        if (url.size() < n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

}  // namespace http

const char* httpMethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get: return "GET";
        case HttpMethod::Post: return "POST";
        case HttpMethod::Put: return "PUT";
        case HttpMethod::Delete: return "DELETE";
    }
    return "?";
}

void HttpRequest::setBasicAuth(std::string_view user, std::string_view password) {
    std::string joined;
    joined.reserve(user.size() + 1 + password.size());
    joined.append(user).append(":").append(password);
    setBasicAuth(joined);
}

void HttpRequest::setBasicAuth(std::string_view userColonPassword) {
    headers.push_back("Authorization: Basic " + base64::encode(userColonPassword));
}

}  // namespace tg
