#include "host/desktop/app/PlaySession.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "engine/backend/sdl/Platform.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/Store.h"
#include "engine/plugin/PlaceholderAdsPlugin.h"
#include "game/core/GameLanguage.h"
#include "game/services/CommonFunction.h"
#include "host/desktop/app/ApplicationFactory.h"
#include "host/desktop/app/ContentFolder.h"
#include "host/desktop/app/FrameLoop.h"
#include "host/desktop/app/GameSettingsFromHost.h"
#include "host/desktop/app/Language.h"
#include "host/desktop/app/LogFile.h"
#include "host/desktop/app/NetworkLink.h"
#include "host/desktop/app/RendererChoice.h"
#include "host/desktop/app/QuitSignals.h"
#include "host/desktop/app/RunSchedule.h"
#include "host/desktop/app/SaveWatch.h"
#include "host/desktop/autoplay/AutoPlayer.h"
#include "host/desktop/script/ScriptPlayer.h"
#include "host/desktop/settings/Settings.h"
#include "host/desktop/settings/UserFolders.h"

#ifdef TG_HAVE_DESKTOP_BRIDGE
#include "host/desktop/bridge/DesktopCommonFunction.h"
#endif

namespace tg::desktop {
namespace {

namespace fs = std::filesystem;

// A window that fits an ordinary desktop screen while keeping the device's shape.
constexpr int kMaxWindowHeight = 960;

struct Environment {
    std::string dataDir;
    std::string contentDir;
    std::string language;
    DeviceSpec device;
    Settings settings;
    bool softwareRenderer = false;  // the window's; headless is always software
    bool adStrips = false;          // stand-in banners draw their labelled strip
};

// "debug", "info" (the default), "warn" or "error".
void applyLogLevel(const std::string& name) {
    struct Named { const char* name; log::Level level; };
    for (Named n : {Named{"debug", log::Level::Debug}, Named{"info", log::Level::Info}, Named{"warn", log::Level::Warn},
                    Named{"error", log::Level::Error}})
        if (name == n.name) return log::setMinimumLevel(n.level);
    log::warn("settings: log_level must be debug, info, warn or error; using info");
}

std::string dataFolderOf(const Options& options) {
    return options.dataDir.empty() ? defaultDataDir() : options.dataDir;
}

// One game per data folder: two would both play and both save, and one run's progress
// would silently overwrite the other's. False (told on stderr) when another game has it.
bool claimDataFolder(const std::string& dataDir, FolderLock& lock, std::string& problem) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    switch (lock.acquire(dataDir)) {
        case FolderLock::Result::Acquired: return true;
        case FolderLock::Result::Unavailable:
            problem = "host: the data folder cannot be locked (" + lock.problem() + "); playing on";
            return true;
        case FolderLock::Result::HeldElsewhere: break;
    }
    std::cerr << "terraguard: another terraguard"
              << (lock.holderPid().empty() ? std::string() : " (process " + lock.holderPid() + ")")
              << " is playing from the data folder " << dataDir
              << "; only one game at a time can use a save. Close it first, or give another --data-dir.\n";
    return false;
}

Environment prepareEnvironment(const Options& options, const std::string& programDir) {
    Environment env;
    env.dataDir = dataFolderOf(options);
    std::error_code ec;
    fs::create_directories(env.dataDir, ec);
    if (ec) log::error("host: cannot create the data folder %s: %s (the game runs without saving)", env.dataDir.c_str(),
                       ec.message().c_str());
    openLogFile(env.dataDir);

    std::vector<std::string> problems;
    const std::string settingsFile = defaultSettingsFile();
    env.settings = Settings::load(settingsFile, Settings::processEnvironment(), problems);
    for (const std::string& p : problems) log::warn("%s", p.c_str());
    applyLogLevel(env.settings.get("log_level"));
    log::debug("host: settings from %s:\n%s", settingsFile.c_str(),
               env.settings.redactedDump(gameSettingNames()).c_str());

    std::string problem;
    env.language = chooseLanguage(options.language, env.settings.get("language"), problem);
    if (!problem.empty()) log::warn("%s", problem.c_str());
    if (options.device) {
        env.device = *options.device;
    } else if (auto fromSettings = DeviceSpec::parse(env.settings.get("device"))) {
        env.device = *fromSettings;
    } else {
        log::warn("settings: device must be phone, tablet or WIDTHxHEIGHT; using phone");
        env.device = DeviceSpec::phone();
    }

    problem.clear();
    const GpuHints gpu = currentGpuHints();
    env.softwareRenderer = chooseSoftwareRenderer(env.settings.get("renderer"), gpu, problem);
    if (!problem.empty()) log::warn("%s", problem.c_str());
    if (!options.headless && env.softwareRenderer && env.settings.get("renderer") != "software")
        log::info("host: %s; the window uses the software renderer (setting renderer: gpu to change it)",
                  gpu.softwareForced ? "LIBGL_ALWAYS_SOFTWARE is set" : "no GPU device found");

    // A desktop player has no ad network: the stand-in banners draw nothing unless asked.
    const std::string strips = env.settings.get("ad_placeholders");
    env.adStrips = strips == "on";
    if (strips != "on" && strips != "off") log::warn("settings: ad_placeholders must be on or off; using off");

    env.contentDir = options.contentDir.empty() ? findContentFolder(programDir) : options.contentDir;
    if (env.contentDir.empty())
        log::warn("host: no content folder found (tried the build's hd/, <program>/hd, "
                  "<program>/../share/terraguard/hd); pictures will be missing");
    return env;
}

sdl::WindowOptions windowFor(const Options& options, const DeviceSpec& device, bool softwareRenderer) {
    sdl::WindowOptions w;
    w.headless = options.headless;
    w.softwareRenderer = softwareRenderer;
    w.width = device.width;
    w.height = device.height;
    // Headless pictures keep the device's full frame; a window of a preset device is
    // scaled down to fit the screen (a custom size is taken as asked).
    if (!options.headless && device.kind != DeviceSpec::Kind::Custom && w.height > kMaxWindowHeight) {
        w.width = device.width * kMaxWindowHeight / device.height;
        w.height = kMaxWindowHeight;
    }
    return w;
}

void installBridge(const Environment& env, bool headless) {
#ifdef TG_HAVE_DESKTOP_BRIDGE
    DesktopBridgeConfig config;
    config.packageName = env.settings.get("package_name");
    config.packageVersion = env.settings.get("version");
    config.modelName = env.settings.get("model");
    config.languageCode = env.language;
    config.languageName = languageDisplayName(env.language);
    config.isTablet = env.device.isTablet();
    config.dataDir = env.dataDir;
    config.resourceDir = env.contentDir;
    config.shareDir = env.settings.get("share_dir");
    config.urlOpener = env.settings.get("url_opener");
    // A run nobody watches (tests, autoplay, CI) starts no browser unless asked to.
    config.opensUrls = !headless || env.settings.get("headless_opens_urls") == "true";
    CommonFunction::install(std::make_unique<DesktopCommonFunction>(std::move(config)));
#else
    (void)env;
    (void)headless;
    log::warn("host: this build has no desktop bridge; host calls do nothing");
#endif
}

// What the game reads from its host before the launch hook: language and settings.
void installGameSettings(const Environment& env) {
    GameLanguage::setCode(engineLanguageCode(env.language));
    std::vector<std::string> problems;
    GameSettings::install(gameSettingsFrom(env.settings, problems));
    for (const std::string& p : problems) log::warn("%s", p.c_str());
}

std::optional<Script> loadScriptOrReport(const std::string& path) {
    ScriptParseResult parsed = loadScript(path);
    if (parsed.script) return parsed.script;
    if (parsed.errorLine > 0) std::cerr << "terraguard: " << path << ":" << parsed.errorLine << ": " << parsed.error << "\n";
    else std::cerr << "terraguard: " << path << ": " << parsed.error << "\n";
    return std::nullopt;
}

// Headless time is the run's own: it starts at the real time of launch (a save from real
// play stays consistent) or at --clock, and then moves only as the frame loop moves it.
// A window keeps the wall clock, shifted when --clock asks for another start. Returns
// the Unix time at game time 0.
double startClock(const Options& options) {
    const double real = tg::clock::nowSeconds();
    const double start = options.clock ? double(*options.clock) : real;
    if (options.headless) tg::clock::setFixed(start);
    else tg::clock::advance(start - real);
    return start;
}

}  // namespace

int runPlaySession(const Options& options, const std::string& programDir) {
    // A bad script is a bad command line: refuse it before anything starts.
    std::optional<Script> script;
    if (!options.scriptPath.empty()) {
        script = loadScriptOrReport(options.scriptPath);
        if (!script) return 2;
    }

    // A folder asked for by name must exist; the default search only warns.
    std::error_code ec;
    if (!options.contentDir.empty() && !fs::is_directory(options.contentDir, ec)) {
        std::cerr << "terraguard: --content-dir " << options.contentDir << " is not a folder\n";
        return 2;
    }

    // Before anything reads the clock.
    const double clockStart = startClock(options);

    FolderLock folderLock;
    std::string lockProblem;
    if (!claimDataFolder(dataFolderOf(options), folderLock, lockProblem)) return 1;
    // Before SDL starts, so these signals stay ours and every one of them saves.
    installQuitSignals();

    const Environment env = prepareEnvironment(options, programDir);
    if (!lockProblem.empty()) log::warn("%s", lockProblem.c_str());
    log::info("host: terraguard %s, %s, device %s, language %s, data %s, content %s", env.settings.get("version").c_str(),
              options.headless ? "headless" : "window", env.device.name().c_str(), env.language.c_str(),
              env.dataDir.c_str(), env.contentDir.c_str());

    auto platform = sdl::Platform::create(windowFor(options, env.device, env.softwareRenderer));
    if (!platform) {
        std::cerr << "terraguard: cannot open a " << (options.headless ? "headless surface" : "window")
                  << " (see the log); try --headless\n";
        return 1;
    }
    if (options.headless || options.clock)
        log::info("host: the clock starts at %.3f (Unix seconds)%s", clockStart,
                  options.headless ? " and moves with game time" : "");
    log::info("host: renderer %s, %.0f x %.0f pixels", platform->rendererName().c_str(), platform->pixelSize().width,
              platform->pixelSize().height);

    plugin::PlaceholderAdsPlugin::setDrawsStrips(env.adStrips);
    FileUtils& files = FileUtils::getInstance();
    files.setResourceRoot(env.contentDir);
    files.setWritablePath(env.dataDir);
    Store::getInstance().open(env.dataDir);
    Audio::getInstance().openOnFirstSound();
    installBridge(env, options.headless);
    installGameSettings(env);
    if (options.seed) random::seed(*options.seed);

    Director* director = Director::getInstance();
    director->setRenderer(&platform->renderer());
    NetworkLink network(*director);  // the launch hook sends the login and time requests
    std::unique_ptr<Application> app = createApplication(options.showcase);
    if (!app->applicationDidFinishLaunching()) {
        log::error("host: the application did not start");
        return 1;
    }
    // The launch hook seeds from the clock; a seed asked for wins over it.
    if (options.seed) random::seed(*options.seed);
    platform->applyResolutionPolicy();

    RunSchedule schedule(options, script ? &*script : nullptr);
    if (script && schedule.endSeconds())
        for (const ScriptEvent& e : script->events)
            if (e.at > *schedule.endSeconds()) {
                log::warn("host: the run ends at %.2f s, before line %d of the script (at %.2f s); it is not played",
                          *schedule.endSeconds(), e.line, e.at);
                break;
            }
    std::optional<ScriptPlayer> player;
    if (script) player.emplace(std::move(*script));
    SaveWatch saves(Store::getInstance());
    std::optional<AutoPlayer> autoPlayer;
    // Its own generator: the same seed and clock, the same times away (the game's draws untouched).
    if (options.autoplay && options.headless)
        autoPlayer.emplace(uint64_t(options.seed.value_or(0)) * 1000003u + uint64_t(int64_t(clockStart)));
    FrameLoopParts parts{*platform, *app, schedule, player ? &*player : nullptr, autoPlayer ? &*autoPlayer : nullptr,
                         &saves, clockStart};
    FrameLoopOutcome outcome = options.headless ? runHeadlessLoop(parts) : runWindowLoop(parts);

    if (autoPlayer)
        log::info("host: the automatic player tapped %llu times, dragged %llu times and left %llu times for %.0f s",
                  (unsigned long long)autoPlayer->taps(), (unsigned long long)autoPlayer->drags(),
                  (unsigned long long)autoPlayer->aways(), autoPlayer->secondsAway());
    network.close();
    app.reset();
    Audio::getInstance().shutdown();
    const std::string unsaved = saves.finish();
    int status = 0;
    const Store& store = Store::getInstance();
    if (!store.openNotice().empty()) std::cerr << "terraguard: " << store.openNotice() << "\n";
    if (!unsaved.empty()) {
        std::cerr << "terraguard: progress was not saved: " << unsaved << " (see the log)\n";
        status = 1;
    }
    if (!store.backupProblem().empty()) {
        std::cerr << "terraguard: backups were not kept: " << store.backupProblem() << " (see the log)\n";
        status = 1;
    }
    if (outcome.screenshotsFailed > 0) {
        std::cerr << "terraguard: " << outcome.screenshotsFailed << " screenshot(s) or layout dump(s) could not be saved (see the log)\n";
        status = 1;
    }
    return status;
}

}  // namespace tg::desktop
