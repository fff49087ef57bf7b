#pragma once
// Small pieces the monster's source files share: the game record, pictures that never come
// back null, frame animations that degrade to a wait, stored counters.
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/scene/Sprite.h"
#include "game/core/AppDelegate.h"
#include "game/core/DeviceAndTutorial.h"

struct SaveRecord;

namespace bossai {

// The running game's record (the delegate owns it for the whole process).
using ::game;

// The stored tutorial status.
using ::tutorialStatus;
using ::storeTutorialStatus;

// The picture, or an empty sprite when it is missing (the error is logged by the engine),
// so a missing file shows nothing instead of taking the battle down.
tg::RefPtr<tg::Sprite> spriteOrEmpty(const std::string& fileName);

// Plays `files` once, `delay` seconds each; a plain wait of the same length when a picture
// is missing. `restore` puts the sprite's previous picture back at the end.
tg::RefPtr<tg::ActionInterval> framesOrWait(const std::vector<std::string>& files, float delay, bool restore);

// Adds 1 to a stored int64-text counter.
void countUp(const char* key);

}  // namespace bossai
