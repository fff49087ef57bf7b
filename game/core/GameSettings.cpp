/*
 * Keeps one settings record for the process; install overwrites it in place, so references from
 * current() stay valid.
 */
#include "game/core/GameSettings.h"

#include <utility>

namespace {
GameSettings& installed() {
    static GameSettings settings;
    return settings;
}
}  // namespace

const GameSettings& GameSettings::current() { return installed(); }
void GameSettings::install(GameSettings settings) { installed() = std::move(settings); }
