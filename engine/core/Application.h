#pragma once
// The application the game's delegate derives from; the host calls these hooks.
namespace tg {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one live application, or null.
    static Application* getInstance();

    // Builds the first scene; false aborts the start.
    virtual bool applicationDidFinishLaunching() = 0;
    // Minimised, closed or sent away: save here.
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace tg
