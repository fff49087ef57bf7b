#pragma once
// What the game asks of the page around it (JavaScript, in PageCalls.cpp): the address,
// the browser's languages and window, and the page's own hooks in index.html (first frame,
// the notices list, reloading after an import).
#include <string>
#include <vector>

namespace tg::web::page {

std::string query();      // location.search
std::string languages();  // navigator.languages joined by commas
std::string userAgent();

struct WindowSize {
    double cssWidth = 640, cssHeight = 960;
    double pixelRatio = 1;
};
WindowSize windowSize();
// What draws the browser's WebGL ("" when the page has no WebGL at all), as the browser
// names it ("ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device ...))").
std::string webglRenderer();

// Tells the page when it is hidden or shown again (pageVisibility) from now on.
void listenToThePage();
// The first frame is on the canvas (the page takes its loading screen away).
void firstFrameDrawn();
// The notices that fell due while the page was hidden, as a list the player can close.
void showNotices(const std::vector<std::string>& notices);
// After an import was copied to the browser's storage (or failed to be): start again.
void reload(bool saved);

}  // namespace tg::web::page
