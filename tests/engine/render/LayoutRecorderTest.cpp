// What a frame drew, node by node, as the layout dump lists it: drawing order, boxes on the
// screen, opacity as drawn, pictures and laid-out text, and what is left out.
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LayoutRecorder.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace tg::test {
namespace {

using LayoutRecorderTest = RenderTest;

RefPtr<Sprite> placed(const char* file, Vec2 at, Node* parent, int z = 0) {
    auto s = Sprite::create(file);
    s->setAnchorPoint({0, 0});
    s->setPosition(at);
    parent->addChild(s, z);
    return s;
}

TEST_F(LayoutRecorderTest, ListsWhatTheFrameDrewInOrderWithBoxesOpacityPicturesAndLines) {
    std::filesystem::create_directories(dir.file("hd/ui"));
    writeSolid("ui/plate.png", 100, 50, {0, 0, 255, 255});
    writeSolid("ui/button.png", 80, 40, {0, 255, 0, 255});
    Director* director = Director::getInstance();
    const Size screen = director->getVisibleSize();

    auto scene = Scene::create();
    auto plate = placed("ui/plate.png", {10, 20}, scene.get());
    placed("ui/plate.png", {10, 300}, plate.get(), -1);  // behind its parent: drawn first
    auto label = Label::createWithTTF("one two three four", kJapaneseFont, 20, {90, 0}, TextHAlignment::Center);
    label->setAnchorPoint({0, 0});
    label->setPosition(5, 5);
    plate->addChild(label);

    // A fading group passes its opacity down; a plain parent's own opacity does not.
    auto fading = Node::create();
    fading->setCascadeOpacityEnabled(true);
    fading->setOpacity(128);
    scene->addChild(fading);
    placed("ui/plate.png", {300, 20}, fading.get());
    auto unseen = placed("ui/plate.png", {300, 100}, scene.get());
    unseen->setOpacity(0);  // left out, but its child is drawn in full
    placed("ui/plate.png", {0, 60}, unseen.get());

    auto hidden = placed("ui/plate.png", {300, 400}, scene.get());
    hidden->setVisible(false);
    placed("ui/plate.png", {0, 0}, hidden.get());               // under a hidden parent
    placed("ui/plate.png", {screen.width + 5, 10}, scene.get());  // off the screen

    auto item = MenuItemImage::create("ui/button.png", "", [](Ref*) {});
    item->setPosition(500, 500);
    auto menu = Menu::create(item);
    menu->setPosition(0, 0);
    scene->addChild(menu);

    // A clip cuts what is drawn in it; a node wholly outside the clip is left out.
    auto stencil = LayerColor::create({255, 255, 255, 255}, 50, 50);
    stencil->setPosition(200, 600);
    auto clip = ClippingNode::create(stencil);
    scene->addChild(clip);
    placed("ui/plate.png", {180, 610}, clip.get());
    placed("ui/plate.png", {400, 610}, clip.get());

    director->runWithScene(scene);
    director->step(0);
    LayoutRecorder recorder;
    director->drawFrame();
    // Drawn into a picture, not the screen: left out.
    auto elsewhere = Sprite::create("ui/plate.png");
    drawIntoTexture(elsewhere.get(), 100, 50);
    recorder.stop();
    director->drawFrame();  // after stop: nothing more

    struct Expected {
        DrawnNode::Kind kind;
        Rect box;
        float opacity;
        const char* picture;
        int parent;
    };
    using K = DrawnNode::Kind;
    const Expected expected[] = {
        {K::Sprite, {20, 320, 100, 50}, 1, "ui/plate.png", -1},   // the child behind its parent
        {K::Sprite, {10, 20, 100, 50}, 1, "ui/plate.png", -1},    // the plate
        {K::Label, {15, 25, 90, label->getContentSize().height}, 1, "", 1},
        {K::Sprite, {300, 20, 100, 50}, 128 / 255.0f, "ui/plate.png", -1},
        {K::Sprite, {300, 160, 100, 50}, 1, "ui/plate.png", -1},
        {K::Button, {460, 480, 80, 40}, 1, "", -1},
        {K::Sprite, {460, 480, 80, 40}, 1, "ui/button.png", 5},
        {K::Sprite, {200, 610, 50, 40}, 1, "ui/plate.png", -1},
    };
    const auto& nodes = recorder.nodes();
    ASSERT_EQ(nodes.size(), std::size(expected));
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Expected& e = expected[i];
        EXPECT_EQ(nodes[i].kind, e.kind) << i;
        EXPECT_EQ(nodes[i].box, e.box) << i;
        EXPECT_NEAR(nodes[i].opacity, e.opacity, 0.01) << i;
        EXPECT_EQ(nodes[i].picture, e.picture) << i;
        EXPECT_EQ(nodes[i].parent, e.parent) << i;
    }
    EXPECT_EQ(nodes[2].text, "one two three four");
    EXPECT_GE(nodes[2].lines.size(), 2u) << "wrapped in its 90-wide box";
    std::string joined;
    for (const auto& l : nodes[2].lines) joined += (joined.empty() ? "" : " ") + l;
    EXPECT_EQ(joined, "one two three four");
    // The ink is inside the box, centred, as high as the lines.
    const Rect ink = nodes[2].ink;
    EXPECT_GE(ink.minX(), nodes[2].box.minX());
    EXPECT_LE(ink.maxX(), nodes[2].box.maxX());
    EXPECT_NEAR(ink.midX(), nodes[2].box.midX(), 1);
    EXPECT_NEAR(ink.size.height, nodes[2].box.size.height, 1);

    const Json dump = recorder.toJson();
    EXPECT_EQ(dump["screen"][0].get<double>(), std::round(screen.width * 10) / 10);
    EXPECT_EQ(dump["nodes"].size(), nodes.size());
    EXPECT_EQ(dump["nodes"][2]["kind"], "label");
    EXPECT_EQ(dump["nodes"][5]["kind"], "button");
    EXPECT_EQ(dump["nodes"][1]["box"], Json::parse("[10.0, 20.0, 110.0, 70.0]"));
    EXPECT_EQ(parseJson(recorder.toText()), dump);
}

// A label the clip cuts through says so; one inside the clip does not.
TEST_F(LayoutRecorderTest, ALabelCutByItsClipIsMarked) {
    auto stencil = LayerColor::create({255, 255, 255, 255}, 100, 100);
    stencil->setPosition(100, 100);
    auto clip = ClippingNode::create(stencil);
    struct Case {
        Vec2 at;
        bool cut;
    };
    const Case cases[] = {{{120, 150}, false}, {{170, 150}, true}, {{120, 190}, true}};
    std::vector<Label*> labels;
    for (const Case& c : cases) {
        auto label = Label::createWithTTF("1,234", kJapaneseFont, 20);
        label->setAnchorPoint({0, 0});
        label->setPosition(c.at);
        clip->addChild(label);
        labels.push_back(label.get());
    }
    auto scene = Scene::create();
    scene->addChild(clip);
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->step(0);
    LayoutRecorder recorder;
    Director::getInstance()->drawFrame();
    recorder.stop();
    ASSERT_EQ(recorder.nodes().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(recorder.nodes()[i].inkCut, cases[i].cut) << i;
        EXPECT_LE(recorder.nodes()[i].ink.maxX(), 200.5f) << i << ": the shown part only";
        EXPECT_EQ(recorder.toJson()["nodes"][i]["cut"], cases[i].cut) << i;
    }
}

// A label whose box is too small for its text: the ink says how far the lines reach.
TEST_F(LayoutRecorderTest, TheInkOfTextCutByItsBoxReachesPastTheBox) {
    struct Case {
        const char* text;
        Size box;
        TextVAlignment v;
        bool past;
    };
    const Case cases[] = {
        {"fits", {200, 60}, TextVAlignment::Center, false},
        {"one two three four five six seven", {60, 30}, TextVAlignment::Top, true},
        {"one two three four five six seven", {60, 30}, TextVAlignment::Center, true},
        {"基地を守れ。モンスターを倒せ。", {60, 30}, TextVAlignment::Bottom, true},
    };
    for (const Case& c : cases) {
        auto label = Label::createWithTTF(c.text, kJapaneseFont, 20, c.box, TextHAlignment::Left, c.v);
        ASSERT_TRUE(label);
        const Rect ink = label->textRect();
        const bool past = ink.minY() < -0.5f || ink.maxY() > c.box.height + 0.5f;
        EXPECT_EQ(past, c.past) << c.text << " ink " << ink.minY() << ".." << ink.maxY();
        if (!c.past) {
            EXPECT_NEAR(ink.midY(), c.box.height / 2, 1) << c.text;
        }
    }
}

}  // namespace
}  // namespace tg::test
