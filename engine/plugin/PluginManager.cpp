/*
 * Maps plug-in names to maker functions and calls the matching one on each load. The registry
 * keeps only the makers; a loaded plug-in belongs to the caller, so unregistering a name leaves
 * plug-ins already made alone.
 */
#include "engine/plugin/PluginManager.h"

#include "engine/base/Log.h"

namespace tg::plugin {

PluginManager& PluginManager::getInstance() {
    static PluginManager instance;
    return instance;
}

void PluginManager::registerPlugin(const std::string& name, Maker maker) { makers_[name] = std::move(maker); }

void PluginManager::registerIfAbsent(const std::string& name, Maker maker) {
    if (!isRegistered(name)) registerPlugin(name, std::move(maker));
}

void PluginManager::unregisterPlugin(const std::string& name) { makers_.erase(name); }

void PluginManager::unregisterAll() { makers_.clear(); }

bool PluginManager::isRegistered(const std::string& name) const { return makers_.count(name) > 0; }

std::unique_ptr<AdsPlugin> PluginManager::loadPlugin(const std::string& name) const {
    auto it = makers_.find(name);
    // A name can be registered with an empty maker, and calling an empty std::function throws, so
    // it is treated like an unknown name.
    if (it == makers_.end() || !it->second) {
        log::warn("plugin: no plug-in named %s", name.c_str());
        return nullptr;
    }
    std::unique_ptr<AdsPlugin> plugin = it->second(name);
    if (!plugin) log::warn("plugin: %s could not be made", name.c_str());
    return plugin;
}

}  // namespace tg::plugin
