#pragma once
// The ad plug-in framework's registry: hosts register a maker per plug-in name; the game
// loads plug-ins by name. Loading an unknown name logs and gives null, so the caller's
// slot stays empty. Process-wide, main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/plugin/AdsPlugin.h"

namespace tg::plugin {

class PluginManager {
public:
    using Maker = std::function<std::unique_ptr<AdsPlugin>(const std::string& name)>;

    static PluginManager& getInstance();

    // Replaces any maker under that name.
    void registerPlugin(const std::string& name, Maker maker);
    // Keeps a maker already registered (a host's real network wins over a stand-in).
    void registerIfAbsent(const std::string& name, Maker maker);
    void unregisterPlugin(const std::string& name);
    void unregisterAll();
    bool isRegistered(const std::string& name) const;

    // A new plug-in from the maker of that name; null (logged) when none is registered or
    // the maker fails.
    std::unique_ptr<AdsPlugin> loadPlugin(const std::string& name) const;

private:
    std::map<std::string, Maker> makers_;
};

}  // namespace tg::plugin
