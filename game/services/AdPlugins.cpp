/*
 * Walks kNames and registers the placeholder maker under each name, leaving a plug-in that was
 * registered earlier in place.
 */
#include "game/services/AdPlugins.h"

#include "engine/plugin/PlaceholderAdsPlugin.h"
#include "engine/plugin/PluginManager.h"

namespace adplugins {

void registerStandIns() {
    tg::plugin::PluginManager& plugins = tg::plugin::PluginManager::getInstance();
    for (const char* name : kNames) plugins.registerIfAbsent(name, tg::plugin::PlaceholderAdsPlugin::maker());
}

}  // namespace adplugins
