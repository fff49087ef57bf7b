#pragma once
// Opens web addresses with the desktop's opener program. Only plain http(s) addresses are
// accepted, and the program is started directly with the address as its one argument (no
// shell), so an address can never become a command.
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// True for "http://host..." or "https://host..." (scheme in any case) without control
// characters or spaces.
bool isOpenableUrl(std::string_view url);

class UrlOpener {
public:
    explicit UrlOpener(std::string program) : program_(std::move(program)) {}
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // Starts the opener for an openable address; false (logged) when refused or it cannot start.
    bool open(const std::string& url);
    // Waits until every opener started so far has ended (tests; the game never waits).
    void waitForAll();

private:
    void reapFinished();

    std::string program_;
    std::vector<pid_t> running_;
};
