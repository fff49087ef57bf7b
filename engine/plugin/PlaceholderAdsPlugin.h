#pragma once
// A stand-in banner network for hosts without real ones (the desktop, tests): it logs
// every call and keeps whether it is shown. A player has no ad network, so by default it
// draws nothing; for people testing the ads (setDrawsStrips) it draws, while shown, a grey
// strip labelled with its name over the running scene (bottom edge, or top edge for the top
// position codes 1-3). Showing again moves the strip to the scene that runs now.
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/plugin/AdsPlugin.h"

namespace tg {
class Node;
}

namespace tg::plugin {

class PlaceholderAdsPlugin : public AdsPlugin {
public:
    static constexpr int kStripZOrder = 30000;  // over every layer of every screen
    static constexpr float kStripHeight = 100;

    explicit PlaceholderAdsPlugin(std::string name);
    ~PlaceholderAdsPlugin() override;

    // A maker for PluginManager that makes one of these under the asked name.
    static std::function<std::unique_ptr<AdsPlugin>(const std::string&)> maker();
    // The font of every strip's label from now on (no label while none can be read).
    static void setLabelFont(const std::string& fontFile);
    // Whether shown banners draw their labelled strip from the next show on (off at first).
    static void setDrawsStrips(bool on);
    static bool drawsStrips();

    const std::string& getPluginName() const override { return name_; }
    void configDeveloperInfo(const StringMap& developerInfo) override;
    void setAdsListener(AdsListener* listener) override { listener_ = listener; }
    void showAds(const StringMap& adInfo, int position) override;
    void hideAds(const StringMap& adInfo) override;
    void spendPoints(int points) override;
    bool callBoolFuncWithParam(const std::string& name) override;
    void callFuncWithParam(const std::string& name, const StringMap& param) override;

    // Shown (between a show and a hide), whether or not a strip is drawn.
    bool isShowing() const { return showing_; }
    // The strip drawn while shown; null while none is (strips off, or never shown).
    Node* getStrip() const { return strip_.get(); }
    int showCount() const { return shows_; }

private:
    void buildStrip();

    std::string name_;
    AdsListener* listener_ = nullptr;
    RefPtr<Node> strip_;
    int shows_ = 0;
    bool showing_ = false;
};

}  // namespace tg::plugin
