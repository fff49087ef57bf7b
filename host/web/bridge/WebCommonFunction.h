#pragma once
// The bridge in a browser page: device facts from the page, links opened in a new tab,
// notifications kept on a board and listed when the player comes back (a page cannot
// notify), the window's shape for the tablet question. The ad, share, social and Play
// games calls keep the do-nothing defaults: a page has none of those networks.
#include <string>

#include "game/services/CommonFunction.h"
#include "host/web/page/NoticeBoard.h"

namespace tg::web {

struct WebBridgeConfig {
    std::string packageName;
    std::string packageVersion;
    std::string osVersion;   // the browser's user agent
    std::string languageName;  // "English", "日本語"
    bool isTablet = false;
};

class WebCommonFunction final : public CommonFunction {
public:
    explicit WebCommonFunction(WebBridgeConfig config) : config_(std::move(config)) {}

    NoticeBoard& notices() { return notices_; }

    std::string getPackageName() override { return config_.packageName; }
    std::string getPackageVersion() override { return config_.packageVersion; }
    std::string getOSVersion() override { return config_.osVersion; }
    std::string getModelName() override { return "browser"; }
    std::string getApplicationLanguage() override { return config_.languageName; }
    // http and https addresses only, in a new tab with no way back to this page.
    void OpenURL(const char* url, bool flag) override;
    int getCurrentTime() override;
    bool isTablet() override { return config_.isTablet; }
    void showNotification(const char* text, int delaySeconds, bool flag) override;
    void resetNotification() override { notices_.clear(); }

private:
    WebBridgeConfig config_;
    NoticeBoard notices_;
};

}  // namespace tg::web
