#pragma once
// Connects the process-wide HTTP client to the Director's main-thread queue for one play
// session, so replies run inside the frame, and shuts the client down when the session
// ends (close(), or the destructor on an early return): a reply still on the network then
// never runs into a game that is being torn down.
namespace tg {
class Director;
}

namespace tg::desktop {

class NetworkLink {
public:
    explicit NetworkLink(Director& director);
    ~NetworkLink() { close(); }
    NetworkLink(const NetworkLink&) = delete;
    NetworkLink& operator=(const NetworkLink&) = delete;

    // Aborts the transfer under way and drops every pending reply. Idempotent.
    void close();

private:
    bool open_ = true;
};

}  // namespace tg::desktop
