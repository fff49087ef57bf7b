#pragma once
// Downloaded ad pictures on disk: checked, written under a fixed name in the writable
// folder, and decoded off the frame (PictureLoader) to be sure before anything shows them.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ticket.h"

namespace adpicture {

// Full path of `fileName` in the writable folder.
std::string pathOf(const std::string& fileName);

// Checks the bytes (size, PNG header, sides) and writes them to the writable folder under
// `fileName` (a plain name the manager chose, never one taken from an address), then has
// them decoded off the frame. `ready` runs on the main thread with the full path once the
// picture decoded and is cached; on any failure the reason is logged, no file is left
// behind and `ready` never runs. `ready` runs only while the returned ticket lives.
[[nodiscard]] tg::Ticket save(const std::vector<uint8_t>& bytes, const std::string& fileName,
                              std::function<void(const std::string&)> ready);

// True when the stored picture exists and decodes now (the decoded picture is cached
// fresh, replacing what an older file under the same name left). On the main thread: the
// decoder reads no further than a picture's rows, so a stored picture costs what its size does.
bool decodes(const std::string& fullPath);

}  // namespace adpicture
