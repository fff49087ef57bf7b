#pragma once
// The start-up login with the maker's server: one POST (form body, HTTP Basic
// authentication) whose JSON reply gives this device's number for next time and the ad
// configuration of this run, handed to the AdvertisementManager.
//
// Owned by Services for the whole process; main thread only (the exchange runs on
// the HTTP client's network thread, the reply callback on the main thread). Nothing waits
// for it. A failed exchange is logged, stores and sets nothing, and is not retried; only
// the first successful reply is applied. A reply arriving after this object is gone is
// dropped. Server address and credentials come from GameSettings; the credentials are
// never logged and travel only over https or to a loopback address.
#include <memory>

#include "engine/base/Ref.h"
#include "engine/base/Ticket.h"
#include "engine/platform/Json.h"

namespace tg {
class HttpClient;
struct HttpResponse;
}  // namespace tg

class AdvertisementManager;

class ApplicationLogin : public tg::Ref {
public:
    static constexpr char kLoginPath[] = "quask/post/post_android.php";  // after the base address
    static constexpr char kTag[] = "QUASK";

    explicit ApplicationLogin(tg::HttpClient& http);
    ApplicationLogin();  // the process-wide HTTP client
    ~ApplicationLogin() override;

    // Remembers the manager that the reply configures (not owned), clears both flags.
    void init(AdvertisementManager* manager);
    // Sends the request; nothing while one is in flight.
    virtual void login();
    // The HTTP client's reply callback.
    void onHttpRequestCompleted(const tg::HttpResponse& response);

    // Apply one house-ad or dialog-ad entry of the reply; true when it was accepted.
    bool getHouseAds(const tg::Json& item);
    bool getDialogAds(const tg::Json& item);

    bool isRequestInFlight() const { return requestInFlight_; }
    bool isReplyHandled() const { return replyHandled_; }

protected:
    void applyReply(const tg::Json& reply);
    void applyIconAds(const tg::Json& icons);
    void applyBanners(const tg::Json& ad);

    tg::HttpClient& http_;
    AdvertisementManager* adManager_ = nullptr;
    bool requestInFlight_ = false;
    bool replyHandled_ = false;
    tg::Ticket loginReply_;  // the login in flight; a reply after this object is gone is dropped
};
