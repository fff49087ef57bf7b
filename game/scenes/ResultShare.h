#pragma once
// What the result screen's share posts: the title, the text with the battle's soldiers
// lost, the store address and the saved screenshot. The address is always given as https;
// the localized "SHARE_URL_AND" holds it without a scheme.
#include <cstdint>
#include <string>

struct ResultShareInfo {
    std::string title;
    std::string text;
    std::string link;
    std::string imagePath;
};

// From the localized "APP_NAME", "SHARE_DESC" and "SHARE_URL_AND".
ResultShareInfo resultShareInfo(int64_t battleCasualties, const std::string& imagePath);

// "https://" + address; an address that already names a scheme keeps only what follows it.
std::string shareLink(const std::string& addressWithoutScheme);

// Hands the info to the host and opens its share flow (setGameShareInfo, gettwitter); a
// reward-bearing share also tells the host so (PressShareHits). Every share from the result
// screen is reward-bearing; the battle screen's only while its cooldown has run out.
void shareWithHost(const ResultShareInfo& info, bool rewardBearing = true);
