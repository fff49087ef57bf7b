#pragma once
// Downloaded ad pictures on disk: checked, written under a fixed name in the writable
// folder, and decoded once to be sure before anything shows them. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

namespace adpicture {

// Full path of `fileName` in the writable folder.
std::string pathOf(const std::string& fileName);

// Checks the bytes (size, PNG header, sides), writes them to the writable folder under
// `fileName` (a plain name the manager chose, never one taken from an address) and makes
// sure they decode. On any failure the reason is logged, no file is left behind and ""
// comes back; otherwise the full path.
std::string save(const std::vector<uint8_t>& bytes, const std::string& fileName);

// True when the stored picture exists and decodes now (the decoded picture is cached
// fresh, replacing what an older file under the same name left).
bool decodes(const std::string& fullPath);

}  // namespace adpicture
