#pragma once
// The ad plug-in framework's contract: a banner network behind a plug-in, driven only by
// string-to-string maps (developer info once, ad info on every show and hide) and a
// listener for what it reports. A plug-in is made by name through PluginManager; what it
// does with the maps is its own business. Main thread only.
#include <map>
#include <memory>
#include <string>

namespace tg::plugin {

using StringMap = std::map<std::string, std::string>;

class AdsPlugin;

// Receives the plug-ins' reports. Results are informational; points are what a network
// credits the player with.
class AdsListener {
public:
    virtual ~AdsListener() = default;
    virtual void onAdsResult(int code, const std::string& message) = 0;
    virtual void onPlayerGetPoints(AdsPlugin* plugin, int points) = 0;
};

class AdsPlugin {
public:
    virtual ~AdsPlugin() = default;

    virtual const std::string& getPluginName() const = 0;
    virtual void configDeveloperInfo(const StringMap& developerInfo) = 0;
    // Not owned; null detaches. The listener must outlive the plug-in or be detached.
    virtual void setAdsListener(AdsListener* listener) = 0;
    // `position` is the framework's position code (4: bottom centre).
    virtual void showAds(const StringMap& adInfo, int position) = 0;
    virtual void hideAds(const StringMap& adInfo) = 0;
    virtual void spendPoints(int points) = 0;
    // Named extra functions; an unknown name answers false / does nothing.
    virtual bool callBoolFuncWithParam(const std::string& name) = 0;
    virtual void callFuncWithParam(const std::string& name, const StringMap& param) = 0;
};

}  // namespace tg::plugin
