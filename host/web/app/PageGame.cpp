#include "host/web/app/PageGame.h"

#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "engine/backend/sdl/Platform.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Store.h"
#include "game/core/AppDelegate.h"
#include "game/core/GameLanguage.h"
#include "game/services/CommonFunction.h"
#include "host/desktop/app/GameSettingsFromHost.h"
#include "host/desktop/app/Language.h"
#include "host/desktop/app/NetworkLink.h"
#include "host/desktop/app/SaveWatch.h"
#include "host/desktop/settings/Settings.h"
#include "host/web/app/PageCalls.h"
#include "host/web/app/SaveJournal.h"
#include "host/web/app/SaveMirror.h"
#include "host/web/bridge/WebCommonFunction.h"
#include "host/web/page/PageOptions.h"
#include "host/web/page/RendererName.h"

namespace tg::web {
namespace {

// Where the page's content is packed (the build's hd/ folder).
constexpr const char* kContentFolder = "/hd";
// Longest step the loop passes on: a stalled tab must not turn into one huge step.
constexpr double kMaxFrameSeconds = 0.1;

// Everything the running page holds; lives until the tab closes.
struct PageState {
    std::unique_ptr<sdl::Platform> platform;
    std::unique_ptr<desktop::NetworkLink> network;
    std::unique_ptr<Application> app;
    std::unique_ptr<desktop::SaveWatch> saves;
    std::unique_ptr<SaveMirror> mirror;
    SaveJournal journal;
    WebCommonFunction* bridge = nullptr;  // owned by CommonFunction
    bool movableClock = false;
    bool background = false;
    bool stopped = false;  // an import is being copied; the page reloads next
    bool firstFrameTold = false;
    double lastFrame = 0;   // emscripten_get_now() ms
    double gameSeconds = 0;
};

PageState* g_page = nullptr;

// Closing is noticed as going hidden: nothing else reaches the page.
class PageEvents : public sdl::EventSink {};

void frame() {
    PageState& p = *g_page;
    PageEvents events;
    p.platform->pollEvents(events);
    if (p.background || p.stopped) return;  // hidden: nothing ticks, as on a phone
    const double now = emscripten_get_now();
    const double dt = std::clamp((now - p.lastFrame) / 1000.0, 0.0, kMaxFrameSeconds);
    p.lastFrame = now;
    p.saves->setOutsideProblem(p.mirror->problem());
    p.saves->tick(p.gameSeconds + dt);
    Director::getInstance()->step(float(dt));
    p.platform->present();
    p.gameSeconds += dt;
    p.mirror->tick();
    if (!p.firstFrameTold) {
        p.firstFrameTold = true;
        page::firstFrameDrawn();
    }
}

desktop::Settings settingsFrom(const PageOptions& options) {
    std::vector<std::string> problems;
    desktop::Settings settings = desktop::Settings::fromText("", "page", {}, problems);
    for (const auto& [name, value] : options.settings) settings.set(name, value, "page address");
    return settings;
}

// As on the desktop: `renderer` auto (the default) draws with SDL's own renderer when the
// browser's WebGL is itself drawn in software (no GPU: its rasteriser's threads compete
// with everything else, and the busiest field drops to a third of the frame rate on a
// busy machine), else with WebGL; gpu and software choose. SDL's renderer draws one pixel per CSS pixel.
bool useSoftwareRenderer(const std::string& setting) {
    if (setting == "software") return true;
    if (setting == "gpu") return false;
    if (!setting.empty() && setting != "auto") log::warn("page: renderer must be auto, gpu or software; using auto");
    const std::string webgl = page::webglRenderer();
    const bool software = webgl.empty() || softwareWebgl(webgl);
    if (software)
        log::info("host: %s; the page uses SDL's software renderer (renderer=gpu to change it)",
                  webgl.empty() ? "the browser has no WebGL" : ("WebGL is drawn in software (" + webgl + ")").c_str());
    return software;
}

}  // namespace

int startPageGame() {
    const PageOptions options = parsePageOptions(page::query());
    for (const std::string& problem : options.problems) log::warn("%s", problem.c_str());

    g_page = new PageState;
    PageState& p = *g_page;
    // The page keeps the wall clock, shifted when ?clock= asks for another start; that
    // clock can then be moved by a test.
    if (options.clock) {
        tg::clock::advance(double(*options.clock) - tg::clock::nowSeconds());
        p.movableClock = true;
    }

    const std::string language = options.language ? *options.language : languageFromBrowser(page::languages());
    const page::WindowSize window = page::windowSize();
    const desktop::DeviceSpec device =
        options.device ? *options.device : deviceForWindow(int(window.cssWidth * window.pixelRatio),
                                                           int(window.cssHeight * window.pixelRatio));
    const desktop::Settings settings = settingsFrom(options);
    log::info("host: terraguard %s in a page, device %s, language %s, window %.0f x %.0f at %.2fx",
              settings.get("version").c_str(), device.name().c_str(), language.c_str(), window.cssWidth,
              window.cssHeight, window.pixelRatio);

    sdl::WindowOptions w;
    // The canvas fills the window; SDL scales its pixels by the device pixel ratio.
    w.width = int(window.cssWidth);
    w.height = int(window.cssHeight);
    w.resizable = true;
    w.softwareRenderer = useSoftwareRenderer(settings.get("renderer"));
    // SDL's software renderer fills a canvas of one pixel per CSS pixel only.
    w.highDpi = !w.softwareRenderer;
    p.platform = sdl::Platform::create(w);
    if (!p.platform) {
        log::error("host: cannot make the canvas (see above)");
        return 1;
    }
    log::info("host: renderer %s, %.0f x %.0f pixels", p.platform->rendererName().c_str(),
              p.platform->pixelSize().width, p.platform->pixelSize().height);

    FileUtils& files = FileUtils::getInstance();
    files.setResourceRoot(kContentFolder);
    files.setWritablePath(kSaveFolder);
    Store& store = Store::getInstance();
    store.open(kSaveFolder);
    if (SaveJournal::restoreInto(store)) p.journal.restoredAtStart();
    Audio::getInstance().openOnFirstSound();

    WebBridgeConfig bridge;
    bridge.packageName = settings.get("package_name");
    bridge.packageVersion = settings.get("version");
    bridge.osVersion = page::userAgent();
    bridge.languageName = desktop::languageDisplayName(language);
    bridge.isTablet = device.isTablet();
    auto realisation = std::make_unique<WebCommonFunction>(std::move(bridge));
    p.bridge = realisation.get();
    CommonFunction::install(std::move(realisation));

    GameLanguage::setCode(desktop::engineLanguageCode(language));
    std::vector<std::string> problems;
    GameSettings::install(desktop::gameSettingsFrom(settings, problems));
    for (const std::string& problem : problems) log::warn("%s", problem.c_str());
    // The one seeding of the game's generator: the seed asked for, else the clock.
    random::seed(options.seed.value_or(int64_t(tg::clock::nowSeconds())));

    Director* director = Director::getInstance();
    director->setRenderer(&p.platform->renderer());
    p.network = std::make_unique<desktop::NetworkLink>(*director);
    p.app = std::make_unique<AppDelegate>();
    if (!p.app->applicationDidFinishLaunching()) {
        log::error("host: the game did not start");
        return 1;
    }
    p.platform->applyResolutionPolicy();

    p.saves = std::make_unique<desktop::SaveWatch>(store);
    p.mirror = std::make_unique<SaveMirror>(store);
    p.lastFrame = emscripten_get_now();
    page::listenToThePage();
    // One frame per animation frame of the browser; main returns and the page goes on.
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}

void pageVisibility(bool hidden) {
    if (!g_page || g_page->stopped || hidden == g_page->background) return;
    PageState& p = *g_page;
    p.background = hidden;
    if (hidden) {
        log::info("host: the page is hidden; entering the background");
        p.app->applicationDidEnterBackground();
        Store::getInstance().backup();
        // A hidden tab may be closed without another word: the journal is kept at once, the
        // copy to IndexedDB may not get to its end.
        p.journal.write(Store::getInstance(), p.mirror->copiesStarted());
        p.mirror->copyNow();
        return;
    }
    log::info("host: the page is visible again");
    p.app->applicationWillEnterForeground();
    p.lastFrame = emscripten_get_now();
    page::showNotices(p.bridge->notices().takeDue(tg::clock::nowSeconds()));
}

std::string pageExportSave() { return Store::getInstance().exportJson(); }

bool pageImportSave(const std::string& text, std::string& error) {
    if (!g_page) {
        error = "the game has not started";
        return false;
    }
    if (!Store::checkExport(text, error)) return false;
    PageState& p = *g_page;
    // From here nothing of the running game may write over the imported save: no frame,
    // no leaving hook (the reload hides the page).
    p.stopped = true;
    if (!Store::getInstance().importJson(text, error)) {
        p.stopped = false;
        return false;
    }
    p.journal.drop();
    p.mirror->copyNow();
    return true;
}

bool pageAdvanceClock(double seconds) {
    if (!g_page || !g_page->movableClock) return false;
    tg::clock::advance(seconds);
    return true;
}

void pageWriteBackDone(bool ok, const std::string& error) {
    if (!g_page) return;
    g_page->mirror->done(ok, error);
    if (ok && !g_page->mirror->copying()) g_page->journal.copied(g_page->mirror->copiesStarted());
    if (g_page->stopped && !g_page->mirror->copying()) page::reload(ok);
}

}  // namespace tg::web
