#pragma once
// Shared set-up for the online-service tests: a real store in a fresh folder, a fixed
// clock the device reads through the bridge, a real HTTP server on 127.0.0.1 with the
// login and time protocols scripted per test, and an HTTP client whose replies run in the
// Director's frame (Director::step), as in the game.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>

#include "engine/core/Director.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Clock.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Store.h"
#include "engine/scene/PictureLoader.h"
#include "game/core/GameLanguage.h"
#include "game/core/GameSettings.h"
#include "game/services/CommonFunction.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"

namespace servicestest {

using Server = tg::test::LoopbackHttpServer;
using namespace std::chrono_literals;

inline constexpr int64_t kNow = 1'700'000'000;  // the device clock at the start of each test
inline constexpr char kLoginCredentials[] = "logind:pass12";   // test values only
inline constexpr char kTimeCredentials[] = "timeuser:time-password-0123";
inline constexpr char kLoginPath[] = "/quask/post/post_android.php";
inline constexpr char kTimePath[] = "/mossyharbor/getCurrentTime.php";

// The device facts and answers the services ask the host for.
class FakeHost : public CommonFunction {
public:
    std::string packageName = "com.example.terraguard";
    std::string packageVersion = "1.2.0";
    std::string osVersion = "14";
    std::string model = "Pixel 8";
    std::string languageName = "English";
    std::set<std::string> installed;  // URL schemes of installed applications
    std::vector<std::string> installQueries;

    std::string getPackageName() override { return packageName; }
    std::string getPackageVersion() override { return packageVersion; }
    std::string getOSVersion() override { return osVersion; }
    std::string getModelName() override { return model; }
    std::string getApplicationLanguage() override { return languageName; }
    int getCurrentTime() override { return static_cast<int>(tg::clock::now()); }
    bool isAppInstalled(const char* scheme) override {
        installQueries.emplace_back(scheme ? scheme : "");
        return installed.count(scheme ? scheme : "") > 0;
    }
};

// Holds a handler until released (or until the fixture ends).
class Gate {
public:
    ~Gate() { release(); }
    void wait() {
        std::unique_lock lock(mutex_);
        waiting_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_; });
    }
    void release() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // True once a request is held at the gate.
    bool holding() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 20s, [&] { return waiting_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    bool waiting_ = false;
};

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tg::Store::getInstance().open(dir.path()));
        tg::clock::setFixed(double(kNow));
        tg::Director::resetForTests();
        GameLanguage::setCode(GameLanguage::kEnglish);
        GameSettings settings;
        settings.loginServerUrl = server.url("/");
        settings.loginCredentials = kLoginCredentials;
        settings.timeServerUrl = server.url("/mossyharbor/");
        settings.timeCredentials = kTimeCredentials;
        GameSettings::install(settings);
        auto fake = std::make_unique<FakeHost>();
        host = fake.get();
        CommonFunction::install(std::move(fake));
        server.setHandler([this](const Server::Request& r) { return route(r); });
    }
    void TearDown() override {
        http.shutdown();
        CommonFunction::install(nullptr);
        GameSettings::install({});
        tg::Director::resetForTests();
        tg::Store::getInstance().clear();
        tg::Store::getInstance().close();
        tg::clock::useSystemTime();
    }

    // What the scripted servers answer; a test replaces either.
    virtual Server::Reply route(const Server::Request& r) {
        if (r.target == kLoginPath) return loginReply(r);
        if (r.target == kTimePath) return timeReply(r);
        return Server::Reply::text(404, "no");
    }
    std::function<Server::Reply(const Server::Request&)> loginReply = [](const Server::Request&) {
        return Server::Reply::text(200, "{}");
    };
    std::function<Server::Reply(const Server::Request&)> timeReply = [this](const Server::Request&) {
        return Server::Reply::text(200, R"({"timeInString":")" + std::to_string(serverNow.load()) + "\"}");
    };

    // One frame of the game: replies that have arrived run here.
    static void frame() { tg::Director::getInstance()->step(1.0f / 60); }
    // Lets every request sent so far finish on the network, then runs one frame.
    void settle() {
        ASSERT_TRUE(http.waitUntilIdle(30s));
        frame();
        // Pictures the replies brought are decoded off the frame; their results run now.
        ASSERT_TRUE(tg::PictureLoader::getInstance().waitUntilIdle(30s));
        tg::Director::getInstance()->getMainThreadQueue()->drain();
    }
    std::vector<Server::Request> requestsTo(const std::string& path) const {
        std::vector<Server::Request> out;
        for (auto& r : server.requests())
            if (r.target == path) out.push_back(r);
        return out;
    }
    static std::string basic(const char* credentials) { return "Basic " + tg::base64::encode(credentials); }

    tg::test::LogCapture logs;
    tg::test::TempDir dir;
    Server server;
    Gate gate;  // released before the server stops (declared after it)
    std::atomic<int64_t> serverNow{kNow};
    tg::HttpClient http{tg::Director::getInstance()->getMainThreadQueue()};
    FakeHost* host = nullptr;
};

}  // namespace servicestest
