/*
 * Tests put replies under paths, point the manager at the server's addresses, then call settle()
 * to bring the pictures in and tick() to let the manager act on them. AdsTest builds these parts
 * in SetUp and undoes them in TearDown, where the order matters because the manager uses the
 * client, the scene and the bridge. AdsBridge turns host calls into strings that tests count. The
 * reply map is shared by the tests and the server's handler, so both take the mutex.
 */
#pragma once
// The advertisement manager on the headless engine: a running scene with one layer that the
// ads are added to, a real store and writable folder in a temp dir, a fixed clock, the
// stand-in banner plug-ins, and a real HTTP server on 127.0.0.1 serving pictures by path
// to a client whose replies run in the Director's frame.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/plugin/PlaceholderAdsPlugin.h"
#include "engine/plugin/PluginManager.h"
#include "engine/scene/Layer.h"
#include "engine/scene/PictureLoader.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "game/services/AdPlugins.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/CommonFunction.h"
#include "tests/support/HeadlessGameTest.h"
#include "tests/support/LoopbackHttpServer.h"

namespace adstest {

using Server = tg::test::LoopbackHttpServer;
using namespace std::chrono_literals;
inline constexpr float kFrame = 1.0f / 60.0f;

// Records the host calls the ads make.
class AdsBridge : public CommonFunction {
public:
    std::vector<std::string> calls;
    bool tablet = false;
    // Compares whole strings, so a call recorded with arguments must be asked for with them:
    // setWebViewGravity(3) is found as "setWebViewGravity(3)", not by its bare name.
    int count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }
    bool isTablet() override { return tablet; }
    std::string getPackageName() override { return "com.example.terraguard"; }
    void OpenURL(const char* url, bool flag) override {
        calls.push_back(std::string("OpenURL(") + url + "," + (flag ? "true" : "false") + ")");
    }
    void showDialogAds(const char* title, const char* message, const char* cancel, const char* install,
                       const char* url) override {
        calls.push_back(std::string("showDialogAds(") + title + "," + message + "," + cancel + "," + install + "," + url +
                        ")");
    }
    void initWebViewIcon() override { calls.push_back("initWebViewIcon"); }
    void showWebViewIcon() override { calls.push_back("showWebViewIcon"); }
    void hideWebViewIcon() override { calls.push_back("hideWebViewIcon"); }
    void setWebViewGravity(int g) override { calls.push_back("setWebViewGravity(" + std::to_string(g) + ")"); }
    // The arguments are dropped here, so count("initSmartMad") finds the call whatever ids were
    // passed.
    void initSmartMad(const char*, const char*, bool) override { calls.push_back("initSmartMad"); }
    void showSmartMad() override { calls.push_back("showSmartMad"); }
    void hideSmartMad() override { calls.push_back("hideSmartMad"); }
};

class AdsTest : public tg::test::HeadlessGameTest {
protected:
    void SetUp() override {
        auto fake = std::make_unique<AdsBridge>();
        // Taken before the move, which leaves fake empty. The pointer doesn't own the bridge and
        // must not be used once TearDown has installed nullptr.
        bridge = fake.get();
        CommonFunction::install(std::move(fake));
        ASSERT_NO_FATAL_FAILURE(startHeadless({.contentDir = TG_CONTENT_DIR}));
        http.setMainThreadQueue(tg::Director::getInstance()->getMainThreadQueue());
        tg::plugin::PluginManager::getInstance().unregisterAll();
        adplugins::registerStandIns();
        tg::plugin::PlaceholderAdsPlugin::setLabelFont("fonts/AGENCYR.TTF");
        scene = tg::Scene::create();
        layer = tg::Layer::create();
        scene->addChild(layer);
        tg::Director::getInstance()->runWithScene(scene);
        tg::Director::getInstance()->step(0);
        // A path nobody served gets a 404, so a test that forgets serve() sees a failed download
        // rather than a hang.
        server.setHandler([this](const Server::Request& r) {
            std::lock_guard lock(mutex);
            auto it = pictures.find(r.target);
            return it == pictures.end() ? Server::Reply::text(404, "no such picture") : it->second;
        });
        ads = newManager();
    }
    // The manager is released first, while the client, scene and bridge still exist; the nodes go
    // before the engine stops. The plug-in settings are static and would otherwise carry over into
    // the next test, for example strips switched on by a drawing test.
    void TearDown() override {
        ads.reset();
        http.shutdown();
        layer.reset();
        scene.reset();
        stopHeadless();
        tg::plugin::PluginManager::getInstance().unregisterAll();
        tg::plugin::PlaceholderAdsPlugin::setLabelFont("");
        tg::plugin::PlaceholderAdsPlugin::setDrawsStrips(false);
        CommonFunction::install(nullptr);
    }

    // Works on the fixture's one client and leaves ads alone, so a second manager can stand beside
    // the first or replace it. The writable folder stays, so a replacement meets what the earlier
    // one saved.
    tg::RefPtr<AdvertisementManager> newManager() { return tg::makeRef<AdvertisementManager>(http); }

    // Serving a path again replaces its reply, which lets a loop reuse one address for many cases.
    void serve(const std::string& path, Server::Reply reply) {
        std::lock_guard lock(mutex);
        pictures[path] = std::move(reply);
    }
    void servePng(const std::string& path, int w, int h, tg::Color4B colour) {
        serve(path, Server::Reply::bytes(png(w, h, colour), "image/png"));
    }
    // Every request sent so far answered and its reply run in a frame; every picture it
    // brought decoded and handed back.
    void settle() {
        // The order matters: until the frame has run the replies, the picture loader has nothing
        // to do and would count as idle at once. A request that a reply starts during that frame
        // is not waited for; call settle() again for it. A failed ASSERT leaves only this
        // function, not the calling test.
        ASSERT_TRUE(http.waitUntilIdle(30s));
        tg::Director::getInstance()->step(kFrame);
        ASSERT_TRUE(tg::PictureLoader::getInstance().waitUntilIdle(30s));
        tg::Director::getInstance()->getMainThreadQueue()->drain();
    }
    // Calls the manager directly without stepping the Director, so queued replies don't run here.
    void tick(float dt = kFrame) { ads->tick(dt, layer.get()); }
    std::vector<std::string> requestedPaths() const {
        std::vector<std::string> out;
        for (const auto& r : server.requests()) out.push_back(r.method + " " + r.target);
        return out;
    }

    // A real PNG of one colour, made by the engine.
    static std::vector<uint8_t> png(int w, int h, tg::Color4B c) {
        // Nothing is drawn between begin and end, so the clear colour fills the picture. It needs
        // the running engine, so call it only after startHeadless.
        auto rt = tg::RenderTexture::create(w, h);
        rt->beginWithClear(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
        rt->end();
        const std::string name = "fixture-picture.png";
        EXPECT_TRUE(rt->saveToFile(name, tg::RenderTexture::Format::PNG));
        const std::string path = tg::FileUtils::getInstance().getWritablePath() + name;
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Removed once read, so the helper's own file doesn't turn up in filesWritten().
        std::filesystem::remove(path);
        return bytes;
    }
    static bool savedFile(const std::string& name) {
        return std::filesystem::exists(tg::FileUtils::getInstance().getWritablePath() + name);
    }
    // Every file under the temp dir, relative to it (what the run wrote, wherever).
    std::vector<std::string> filesWritten() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
            if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), dir.path()).string());
        // Directory iteration has no fixed order; sorting lets tests compare the list exactly.
        std::sort(out.begin(), out.end());
        return out;
    }

    AdsBridge* bridge = nullptr;
    Server server;
    tg::HttpClient http;
    std::mutex mutex;
    std::map<std::string, Server::Reply> pictures;
    tg::RefPtr<tg::Scene> scene;
    tg::RefPtr<tg::Layer> layer;
    tg::RefPtr<AdvertisementManager> ads;
};

}  // namespace adstest
