#include "game/services/CommonFunction.h"

#include <gtest/gtest.h>

namespace {
// A realisation that answers one fact, to see that install() puts it behind getInstance().
class TabletHost : public CommonFunction {
public:
    bool isTablet() override { return true; }
};
}  // namespace

TEST(CommonFunction, WithoutAHostEveryOperationAnswersItsDefault) {
    CommonFunction::install(nullptr);
    CommonFunction& bridge = *CommonFunction::getInstance();
    EXPECT_EQ(bridge.getPackageName(), "");
    EXPECT_EQ(bridge.getApplicationLanguage(), "");
    EXPECT_FALSE(bridge.isTablet());
    EXPECT_EQ(bridge.getCurrentTime(), 0);
    EXPECT_FALSE(bridge.GetShareHitsFlag());
    EXPECT_EQ(bridge.findFacebookFriendID(nullptr), 0);
    bridge.OpenURL(nullptr, false);  // null text must be harmless
    bridge.showDialogAds(nullptr, nullptr, nullptr, nullptr, nullptr);
}

TEST(CommonFunction, InstallReplacesTheRealisationAndNullRestoresTheDefault) {
    CommonFunction* noHost = CommonFunction::getInstance();
    CommonFunction::install(std::make_unique<TabletHost>());
    EXPECT_NE(CommonFunction::getInstance(), noHost);
    EXPECT_TRUE(CommonFunction::getInstance()->isTablet());
    CommonFunction::install(nullptr);
    EXPECT_EQ(CommonFunction::getInstance(), noHost);
    EXPECT_FALSE(CommonFunction::getInstance()->isTablet());
}
