#pragma once
// Non-picture files: copied fonts and licences, and the two language tables.

#include "../manifest/Manifest.h"

#include <string>

namespace tg::content {

bool writeTextFile(const Entry& e, const std::string& outPath);
bool copyFile(const std::string& from, const std::string& to);

}  // namespace tg::content
