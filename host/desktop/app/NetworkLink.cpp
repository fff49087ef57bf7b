/*
 * Ties the HTTP client to the Director's main-thread queue until close(), which shuts the client
 * down before taking the queue away and does nothing when repeated.
 */
#include "host/desktop/app/NetworkLink.h"

#include "engine/core/Director.h"
#include "engine/platform/HttpClient.h"

namespace tg::desktop {

NetworkLink::NetworkLink(Director& director) {
    HttpClient::getInstance().setMainThreadQueue(director.getMainThreadQueue());
}

void NetworkLink::close() {
    if (!open_) return;
    open_ = false;
    HttpClient& http = HttpClient::getInstance();
    http.shutdown();
    http.setMainThreadQueue(nullptr);
}

}  // namespace tg::desktop
