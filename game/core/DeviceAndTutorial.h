#pragma once
// Two facts many battlefield parts read fresh each time: the stored tutorial status
// (TutorialStatus.h) and whether the host is a tablet (which shifts several layouts).
#include "game/core/TutorialStatus.h"

bool isTablet();
