/*
 * Posts the device's facts to the login server and turns the JSON reply into a saved device number
 * and ad settings on the AdvertisementManager. login() raises requestInFlight_ and sends;
 * onHttpRequestCompleted() lowers it, checks the transfer, parses the body and hands a JSON object
 * to applyReply(). House and dialog ads are each taken from the first acceptable of three
 * candidates, icons are packed into consecutive slots, and banner networks receive their keys and
 * weights. init() has to name the manager before the reply arrives, since without one just the
 * device number is kept.
 */
#include "game/services/ApplicationLogin.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/RedactAddress.h"
#include "game/core/DataManager.h"
#include "game/core/GameLanguage.h"
#include "game/core/GameSettings.h"
#include "game/core/SaveKeys.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/CommonFunction.h"
#include "game/services/LoginForm.h"
#include "game/services/ReplyNumbers.h"

namespace {

// The reply is logged (escaped) up to this size; a larger one is cut (the log stays readable).
constexpr size_t kLoggedReplyBytes = 1024;

// The order is the order of preference: applyReply() stops at the first entry that is accepted.
const char* const kHouseAdKeys[] = {"HOUSEAD", "HOUSEAD2", "HOUSEAD3"};
const char* const kDialogAdKeys[] = {"DIALOGAD", "DIALOGAD2", "DIALOGAD3"};

// A text member; missing gives nullopt, a member of another type is logged and skipped.
std::optional<std::string> textMember(const tg::Json& entry, const std::string& key) {
    const tg::Json* m = tg::json::member(entry, key);
    if (!m) return std::nullopt;
    if (!m->is_string()) {
        tg::log::warn("login: %s is not a text; ignored", key.c_str());
        return std::nullopt;
    }
    return m->get<std::string>();
}

bool isInstalled(const std::string& urlScheme) {
    return CommonFunction::getInstance()->isAppInstalled(urlScheme.c_str());
}

}  // namespace

ApplicationLogin::ApplicationLogin(tg::HttpClient& http) : http_(http) {}
ApplicationLogin::ApplicationLogin() : ApplicationLogin(tg::HttpClient::getInstance()) {}
ApplicationLogin::~ApplicationLogin() = default;

// Clearing both flags also lets a further login() be sent and its reply be applied.
void ApplicationLogin::init(AdvertisementManager* manager) {
    adManager_ = manager;
    requestInFlight_ = false;
    replyHandled_ = false;
}

void ApplicationLogin::login() {
    // A second send would replace the ticket in loginReply_, and the first request's reply would
    // be dropped with it.
    if (requestInFlight_) return;
    const GameSettings& settings = GameSettings::current();
    // Running without a server is a valid setup, hence the info level. The flag is not raised yet,
    // so a later call can still send.
    if (settings.loginServerUrl.empty()) {
        tg::log::info("login: no login server is set (login_server_url); no server ads this run");
        return;
    }
    // The two parts are joined as they are: a base ending in "/app" would give
    // "/appquask/post/post_android.php". The request is sent all the same.
    if (settings.loginServerUrl.back() != '/')
        tg::log::warn("login: login_server_url should end in '/' (the path %s is appended to it)", kLoginPath);
    if (settings.loginCredentials.empty()) tg::log::warn("login: no login credentials are set; sent without");
    requestInFlight_ = true;

    CommonFunction* host = CommonFunction::getInstance();
    const LoginFacts facts{host->getPackageName(), host->getPackageVersion(), host->getOSVersion(),
                           loginLanguage(GameLanguage::code()), host->getModelName()};
    // The number is 0 until a reply has brought a USERID; applyReply() saves that one and the next
    // login sends it.
    const std::string body = loginFormBody(facts, DataManager::loadData(SaveKey::device_id, 0));
    tg::log::info("%s", body.c_str());

    tg::HttpRequest request;
    request.method = tg::HttpMethod::Post;
    request.url = settings.loginServerUrl + kLoginPath;
    if (!settings.loginCredentials.empty()) request.setBasicAuth(settings.loginCredentials);
    request.setBody(body);
    request.tag = kTag;
    request.callback = [this](const tg::HttpResponse& response) { onHttpRequestCompleted(response); };
    // May answer at once (no network thread): the flag is already set, the callback clears it.
    loginReply_ = http_.send(std::move(request));
}

void ApplicationLogin::onHttpRequestCompleted(const tg::HttpResponse& response) {
    // Lowered before any return below, so a failed transfer does not block later logins.
    requestInFlight_ = false;
    if (response.succeeded) tg::log::info("QUASK login success!");
    // Once a reply has been handled, a later one changes neither the saved number nor the ads.
    if (replyHandled_) return;
    tg::log::info("response code: %ld", response.responseCode);
    // This return leaves replyHandled_ false, so after a failed transfer another login() can still
    // bring the settings.
    if (!response.succeeded) {
        tg::log::warn("response failed");
        tg::log::warn("error buffer: %s", tg::log::outside(response.errorText).c_str());
        return;
    }

    const std::string text = response.bodyText();
    // The reply's addresses may carry credentials of their own.
    tg::log::info("QUASK json: %s", tg::log::outside(tg::redactAddresses(text), kLoggedReplyBytes).c_str());

    std::string error;
    std::optional<tg::Json> reply = tg::parseJson(text, &error);
    if (!reply) {
        tg::log::warn("login: the reply is %s; nothing applied", tg::log::outside(error).c_str());
    } else if (!reply->is_object()) {
        tg::log::warn("login: the reply is no JSON object; nothing applied");
    } else {
        applyReply(*reply);
    }
    // Reached for an unreadable body or a non-object too: a completed transfer counts as the one
    // reply, even if nothing in it could be applied.
    replyHandled_ = true;
}

void ApplicationLogin::applyReply(const tg::Json& reply) {
    // Stands outside the manager check, so the number is saved even when no ads can be configured.
    // A USERID that yields no number leaves the saved one alone.
    if (std::optional<int> id = replyInt(tg::json::member(reply, "USERID"), "USERID"))
        DataManager::saveData(SaveKey::device_id, *id);

    if (adManager_) {
        // If the app of HOUSEAD is installed and HOUSEAD2 is accepted, HOUSEAD3 is not looked at.
        for (const char* key : kHouseAdKeys) {
            const tg::Json* entry = tg::json::member(reply, key);
            if (entry && getHouseAds(*entry)) break;
        }
        if (const tg::Json* icons = tg::json::member(reply, "ICONAD")) applyIconAds(*icons);
        // This flag follows the presence of the first key, whichever entry the loop below accepts,
        // if any. The manager's processDialogAds() goes by the stored frequency, not by this flag.
        if (tg::json::member(reply, kDialogAdKeys[0])) adManager_->setHasDialogAds(true);
        for (const char* key : kDialogAdKeys) {
            const tg::Json* entry = tg::json::member(reply, key);
            if (entry && getDialogAds(*entry)) break;
        }
    }

    tg::log::info("getApplicationLanguage:%s", CommonFunction::getInstance()->getApplicationLanguage().c_str());

    if (adManager_) {
        if (const tg::Json* ad = tg::json::member(reply, "AD")) applyBanners(*ad);
    }
}

bool ApplicationLogin::getHouseAds(const tg::Json& item) {
    if (!adManager_) return false;
    std::optional<std::string> scheme = textMember(item, "URL_SCHEME");
    // The scheme is required here: without one there is no telling whether the advertised app is
    // already installed, so the entry is refused and the caller tries the next.
    if (!scheme || isInstalled(*scheme)) return false;
    std::optional<std::string> link = textMember(item, "LINK_URL");
    std::optional<std::string> image = textMember(item, "IMG_URL");
    if (!link || !image) {
        tg::log::warn("login: a house ad without LINK_URL or IMG_URL; passed over");
        return false;
    }
    // setHouseAds() takes the picture before the link, while setDialogAds() takes the link before
    // the text. Both are strings, so a swap would compile unnoticed.
    adManager_->setHouseAds(*image, *link, replyFrequency(tg::json::member(item, "FREQUENCY"), "FREQUENCY"));
    return true;
}

bool ApplicationLogin::getDialogAds(const tg::Json& item) {
    if (!adManager_) return false;
    std::optional<std::string> scheme = textMember(item, "URL_SCHEME");
    if (!scheme || isInstalled(*scheme)) return false;
    std::optional<std::string> message = textMember(item, "TEXT");
    std::optional<std::string> link = textMember(item, "LINK_URL");
    if (!message || !link) {
        tg::log::warn("login: a dialog ad without TEXT or LINK_URL; passed over");
        return false;
    }
    adManager_->setDialogAds(*link, *message, replyFrequency(tg::json::member(item, "FREQUENCY"), "FREQUENCY"));
    return true;
}

void ApplicationLogin::applyIconAds(const tg::Json& icons) {
    // Accepted icons are numbered from 0 without gaps, whichever entries they came from.
    if (!icons.is_object()) tg::log::warn("login: ICONAD is no object; no icon ads");
    // If entries 1, 2 and 4 have pictures and the app of entry 2 is installed, entry 1 goes to
    // slot 0, entry 4 to slot 1, and the count is 2.
    int accepted = 0;
    for (int i = 1; i <= AdvertisementManager::kIconSlots; ++i) {
        const std::string n = std::to_string(i);
        const std::string image = textMember(icons, "IMG" + n + "_URL").value_or("");
        // A missing, empty or wrongly typed picture address all end up here as an empty text, and
        // the entry uses up no slot.
        if (image.empty()) continue;
        // Unlike a house ad, an icon without a scheme is not refused outright; the host is asked
        // about an empty one. A missing link is accepted as well.
        if (isInstalled(textMember(icons, "URL_SCHEME" + n).value_or(""))) continue;
        adManager_->setIconAds(accepted, image, textMember(icons, "LINK" + n + "_URL").value_or(""));
        ++accepted;
    }
    // Slots start at 0, so the count also marks the end of the filled range. It is set even when
    // it is 0.
    adManager_->setIconAdsCount(accepted);
}

// The two networks are handled independently, so one without its key does not hold back the other.
// Their ratios are relative weights and need not add up to 100: 30 and 10 as the sole banners win
// 30 and 10 of every 40 draws.
void ApplicationLogin::applyBanners(const tg::Json& ad) {
    if (const tg::Json* mediation = tg::json::member(ad, "ADMEDIATION")) {
        if (std::optional<std::string> key = textMember(*mediation, "KEY"))
            adManager_->setAdmediation(*key, replyRatio(tg::json::member(*mediation, "RATIO"), "ADMEDIATION RATIO"));
        else
            tg::log::warn("login: ADMEDIATION without a KEY; passed over");
    }
    if (const tg::Json* admob = tg::json::member(ad, "ADMOB")) {
        if (std::optional<std::string> id = textMember(*admob, "PUBLISHERID"))
            adManager_->setAdmob(*id, replyRatio(tg::json::member(*admob, "RATIO"), "ADMOB RATIO"));
        else
            tg::log::warn("login: ADMOB without a PUBLISHERID; passed over");
    }
}
