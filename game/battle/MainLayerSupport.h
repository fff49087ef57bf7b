#pragma once
// What the mother base's two source files share: level clamping and the
// names of its pictures.
#include <algorithm>
#include <cstdio>
#include <string>

#include "game/core/AppDelegate.h"
#include "game/core/SaveRecord.h"

namespace motherbase {

inline constexpr char kDetectPicture[] = "MotherBase/mother_base_detect.png";
inline constexpr int kTopLevel = 4;

inline int clampLevel(int type) { return std::clamp(type, 1, kTopLevel); }

// "MotherBase/mother_base0<type>_<kind><frame as two digits>.png", kind "idle" or "open".
inline std::string basePicture(int type, const char* kind, int frame) {
    char name[64];
    std::snprintf(name, sizeof name, "MotherBase/mother_base0%d_%s%d%d.png", type, kind, frame / 10, frame % 10);
    return name;
}

inline std::string lightPicture(int type) {
    char name[64];
    std::snprintf(name, sizeof name, "MotherBase/mother_base0%d_light.png", type);
    return name;
}

}  // namespace motherbase
