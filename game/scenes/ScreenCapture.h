#pragma once
// The screenshot that a share posts: the running scene drawn into a picture as large as
// the visible area and saved in the writable folder. Shared by the battle and result screens.
#include <string>

#include "engine/scene/RenderTexture.h"

namespace screencapture {

// The format a share screenshot's name asks for: ".png" or ".jpg" at its end; false for any
// other name.
bool formatOf(const std::string& fileName, tg::RenderTexture::Format& format);

// Draws the running scene over transparent black and saves it as `fileName` in `format`;
// `done` runs on a later frame with the full path ("" when the file was not written).
// False (logged, `done` never runs) when nothing runs or no picture can be made.
bool captureRunningScene(const std::string& fileName, tg::RenderTexture::Format format,
                         tg::RenderTexture::SaveCallback done);

}  // namespace screencapture
