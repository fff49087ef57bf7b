#pragma once
// The game's application: owns the Game record for the life of the process and runs the
// launch sequence and the background / foreground moves the host reports.
#include <functional>
#include <memory>

#include "engine/core/Application.h"

class Game;

class AppDelegate : public tg::Application {
public:
    AppDelegate();  // creates the Game record (defaults only)
    ~AppDelegate() override;

    // The live delegate, or null.
    static AppDelegate* getInstance();
    Game* getGame() const { return game_.get(); }

    // Design resolution, search path "hd", resolution policy, frame interval, Game::init,
    // host loading and notification reset, then the splash scene. Always true.
    bool applicationDidFinishLaunching() override;
    // Stops animation, saves the record, pauses sound, stops the host's ad loading.
    void applicationDidEnterBackground() override;
    // Restarts animation, re-arms the away credit, resumes sound, runs the foreground hook
    // (the battle scene asks for its music again), restarts the host's ad loading and
    // refreshes the trusted time.
    void applicationWillEnterForeground() override;

    // The battle scene's part of the return to the foreground. `owner` marks whose hook it
    // is: clearing with another owner leaves it (a new battle scene may have set its own).
    void setForegroundHook(const void* owner, std::function<void()> hook);
    void clearForegroundHook(const void* owner);

private:
    static AppDelegate* instance_;
    std::unique_ptr<Game> game_;
    const void* foregroundOwner_ = nullptr;
    std::function<void()> foregroundHook_;
};

// The running game's record, owned by the live delegate (which must exist). Main thread only.
Game& game();
