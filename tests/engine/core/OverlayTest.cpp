// The Director's overlay: drawn over whichever scene runs, after it, and kept across scene
// changes (the host's "progress is not being saved" strip must outlive every screen).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/node/RecordingRenderer.h"

using namespace tg;

namespace {

// Checks drawing order by having each marker node append its name to a list when drawn, so the
// list shows which nodes were drawn and in what order. The test steps the director with a
// recording renderer set, swaps the scene, then removes the overlay, clearing the list before each
// new step. Markers keep a pointer to the list, so it must outlive their last draw.
class Marker : public Node {
public:
    static RefPtr<Marker> make(std::string name, std::vector<std::string>& drawn) {
        auto m = RefPtr<Marker>::adopt(new Marker);
        m->name_ = std::move(name);
        m->drawn_ = &drawn;
        return m;
    }
    void draw(Renderer&, const Affine&) override { drawn_->push_back(name_); }

private:
    std::string name_;
    std::vector<std::string>* drawn_ = nullptr;
};

RefPtr<Scene> sceneWith(RefPtr<Marker> marker) {
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(marker);
    return scene;
}

}  // namespace

TEST(DirectorOverlay, IsDrawnOverEveryRunningSceneUntilRemoved) {
    Director::resetForTests();
    Director* d = Director::getInstance();
    test::RecordingRenderer renderer;
    d->setRenderer(&renderer);
    std::vector<std::string> drawn;
    d->runWithScene(sceneWith(Marker::make("first", drawn)));
    // The temporary RefPtr is gone after this statement, so the overlay lives on only through the
    // director's own reference.
    d->setOverlay(Marker::make("overlay", drawn).get());
    d->step(1.0f / 60);
    EXPECT_EQ(drawn, (std::vector<std::string>{"first", "overlay"}));

    drawn.clear();
    d->replaceScene(sceneWith(Marker::make("second", drawn)));
    d->step(1.0f / 60);
    EXPECT_EQ(drawn, (std::vector<std::string>{"second", "overlay"}));

    drawn.clear();
    d->setOverlay(nullptr);
    d->step(1.0f / 60);
    EXPECT_EQ(drawn, (std::vector<std::string>{"second"}));
    // The renderer is a local, so it is detached before it goes out of scope.
    d->setRenderer(nullptr);
    Director::resetForTests();
}
