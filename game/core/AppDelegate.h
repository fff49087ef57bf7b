#pragma once
// The game's application: owns the saved record and the services for the life of the
// process and runs the launch sequence and the background / foreground moves the host reports.
#include <functional>
#include <memory>

#include "engine/core/Application.h"

struct SaveRecord;
class Services;

class AppDelegate : public tg::Application {
public:
    AppDelegate();  // creates the record (defaults only) and the services (none started)
    ~AppDelegate() override;

    // The live delegate, or null.
    static AppDelegate* getInstance();
    SaveRecord* getRecord() const { return game_.get(); }
    Services* getServices() const { return services_.get(); }

    // Design resolution, search path "hd", resolution policy, frame interval, the services
    // started, the record loaded, the launch sounds, host loading and notification reset,
    // then the splash scene. Always true.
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
    // The game's part of the launch: Util, the services, the stored record, the placeholder
    // ads' font and the launch sounds.
    void launch();

    static AppDelegate* instance_;
    std::unique_ptr<SaveRecord> game_;
    std::unique_ptr<Services> services_;
    const void* foregroundOwner_ = nullptr;
    std::function<void()> foregroundHook_;
};

// The running game's saved record, owned by the live delegate (which must exist). Main
// thread only.
SaveRecord& game();
// The running game's services, owned by the live delegate (which must exist). Main thread only.
Services& services();
