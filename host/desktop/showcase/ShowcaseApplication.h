#pragma once
// An application that shows the engine showcase scene: launches it with the same design
// resolution and policy rule as the game (fixed height on tablets, fixed width on phones)
// and saves its tap count when it leaves.
#include "engine/core/Application.h"

namespace tg::desktop {

class ShowcaseScene;

class ShowcaseApplication : public Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    ShowcaseScene* scene_ = nullptr;  // owned by the Director
};

}  // namespace tg::desktop
