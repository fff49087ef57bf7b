#pragma once
// Battle screens composed from hd/ pictures with the game's placement rules (a visual check of sizes).

#include <string>

namespace tg::content {

void renderMockScreens(const std::string& hdDir, const std::string& outDir);

}  // namespace tg::content
