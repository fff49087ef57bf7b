#include "host/web/page/RendererName.h"

#include <array>
#include <cctype>
#include <string>

namespace tg::web {

bool softwareWebgl(std::string_view rendererName) {
    std::string lower;
    for (char c : rendererName) lower += char(std::tolower(static_cast<unsigned char>(c)));
    static constexpr std::array<std::string_view, 5> kSoftware{"swiftshader", "llvmpipe", "softpipe",
                                                               "software rasterizer", "microsoft basic render"};
    for (std::string_view name : kSoftware)
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

}  // namespace tg::web
