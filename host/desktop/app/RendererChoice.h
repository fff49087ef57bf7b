#pragma once
// How the window is drawn: the GPU renderer (OpenGL) or SDL's own software renderer. The
// `renderer` setting says "gpu", "software" or "auto" (the default): software when the
// machine has no GPU to give, because the only OpenGL there is a software one (Mesa's
// llvmpipe under a virtual display) that holds ~110 MiB more than the software renderer,
// uses more CPU and draws the same pictures. Headless is always software.
#include <string>

namespace tg::desktop {

// What the machine tells about its GPU before any GL is loaded.
struct GpuHints {
    bool deviceFound = true;      // a GPU device node (Linux: /dev/dri/card* or renderD*)
    bool softwareForced = false;  // LIBGL_ALWAYS_SOFTWARE asks Mesa for its software GL
};

// True for the software renderer. A setting other than auto/gpu/software is reported in
// `problem` and taken as auto.
bool chooseSoftwareRenderer(const std::string& setting, const GpuHints& hints, std::string& problem);

// This machine's hints (systems other than desktop Linux always report a device).
GpuHints currentGpuHints();

}  // namespace tg::desktop
