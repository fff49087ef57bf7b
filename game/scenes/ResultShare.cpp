/*
 * Builds the share's texts from localized strings and the caller's figures, then passes them to
 * the host, which must have them before its share flow is opened.
 */
#include "game/scenes/ResultShare.h"

#include "game/core/LocalizedText.h"
#include "game/services/CommonFunction.h"

std::string shareLink(const std::string& address) {
    const size_t scheme = address.find("://");
    const std::string rest = scheme == std::string::npos ? address : address.substr(scheme + 3);
    return "https://" + rest;
}

ResultShareInfo resultShareInfo(int64_t battleCasualties, const std::string& imagePath) {
    // "%lld %s": the count, a blank, the text.
    const std::string text = std::to_string(battleCasualties) + " " + LocalizedText("SHARE_DESC", "");
    return {LocalizedText("APP_NAME", ""), text, shareLink(LocalizedText("SHARE_URL_AND", "")), imagePath};
}

void shareWithHost(const ResultShareInfo& info, bool rewardBearing) {
    CommonFunction* host = CommonFunction::getInstance();
    // The pointers belong to the strings in info and are valid only as long as it is.
    host->setGameShareInfo(info.title.c_str(), info.text.c_str(), info.link.c_str(), info.imagePath.c_str());
    host->gettwitter();
    if (rewardBearing) host->PressShareHits();
}
