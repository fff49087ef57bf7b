#pragma once
// The result screen after each monster kill, pushed over the battle scene with a picture of
// the battlefield. It shows that picture under a shade, slides in the title banner and the
// record panel of the battle just won (six rows), offers a share of its own screenshot, and
// on leaving stores the totals the next record starts from, pops back to the battle and,
// after the tenth monster, pushes the ending. It leaves once only, however often the close
// button or a completed share asks. A missing picture or font shows nothing; the screen
// still works.
//
// It has no battle of its own: it reads and holds the modal stack of the battle scene it is
// pushed over (ModalStack.h), which lies paused beneath it and outlives it. Its screenshot
// holds that stack while the capture runs, and leaving shows the web-view icon ads only
// while nothing holds it. Main thread only.
#include <array>
#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/core/ModalStack.h"
#include "game/scenes/BattleRecord.h"

namespace tg {
class MenuItem;
class RenderTexture;
class Sprite;
class Texture;
}  // namespace tg

class AdvertisementManager;
struct BattleEvents;

class KillBossScene : public tg::Layer {
public:
    static constexpr char kShareFile[] = "captureScene.png";
    static constexpr int kEndingLevel = 11;      // the level counted up by the tenth kill
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kTitleDropDelay = 0.2f;
    static constexpr float kTitleDropSeconds = 0.3f;
    static constexpr float kMainDelay = 1.0f;
    static constexpr float kSlideEaseRate = 3.0f;
    static constexpr float kSlideTravel = -930;  // both groups come this far from the right
    static constexpr float kTitleStartDrop = -200;

    // A scene holding one KillBossScene that shows `texture` (stored upside down, as render
    // textures are). Null texture: the screen shows without the picture.
    // `battleModal` is the modal stack of the battle scene below. `battle` is the events of
    // the battle below (it outlives this scene): leaving asks there for the battle music, a
    // share for its bonus. Null: no battle below, nothing is asked.
    [[nodiscard]] static tg::RefPtr<tg::Scene> scene(tg::Texture* texture, ModalStack& battleModal,
                                                     BattleEvents* battle);
    [[nodiscard]] static tg::RefPtr<KillBossScene> create(ModalStack& battleModal);
    ~KillBossScene() override;

    bool init() override;
    // Makes the battle picture and lays the screen out.
    void loadSp(tg::Texture* texture);
    // A completed share leaves (and asks the battle for the share reward); ticks the ads.
    void update(float dt) override;
    // Leaves for the battle (and the ending after the tenth monster); once only.
    void gotoMain();

    void cancelBtnCallback(tg::Ref* sender);
    void captureBtnCallback(tg::Ref* sender);
    // PNG for ".png", JPEG for ".jpg"; any other name is refused (logged). The screen is
    // drawn into a texture and saved into the writable folder; saveFileComplete follows.
    void saveScreenshot(const std::string& fileName);
    // Shares the saved file (a failed save shares nothing) and gives the battle back its touches.
    void saveFileComplete(tg::RenderTexture* texture, const std::string& fullPath);

    // What the screen shows, for tests and the layout.
    const BattleRecord& getRecord() const { return record; }
    const std::array<const char*, BattleRecord::kRows>& getCaptions() const { return *captions; }
    tg::Sprite* getScreenshotSprite() const { return screenshotSprite; }
    tg::Node* getTitleGroup() const { return titleGroup; }
    tg::Node* getMainGroup() const { return mainGroup; }
    tg::Node* getTitle() const { return title; }
    tg::Node* getMainPanel() const { return mainPanel; }
    tg::MenuItem* getCloseButton() const { return closeButton; }
    tg::MenuItem* getShareButton() const { return shareButton; }
    tg::Node* getBadge() const { return badge; }
    bool isLeaving() const { return leaving; }
    int64_t getBattleCasualties() const { return record.casualties; }

protected:
    template <class T, class... Args>
    friend tg::RefPtr<T> tg::createWithInit(Args&&... args);
    KillBossScene();

private:
    void startSound();
    void adsWhileShown();
    void adsAfterLeaving();
    void initDesc();
    void initScene();
    void buildTitleGroup();
    void buildMainGroup();
    void buildRows(tg::Vec2 panelCentre, tg::Size panel);
    void slideIn();

    BattleRecord record;
    const std::array<const char*, BattleRecord::kRows>* captions;  // set by the language
    AdvertisementManager* adManager = nullptr;  // the services', not owned
    tg::Sprite* screenshotSprite = nullptr;     // children of this layer (or null)
    tg::Node* titleGroup = nullptr;
    tg::Node* mainGroup = nullptr;
    tg::Node* title = nullptr;
    tg::Node* mainPanel = nullptr;
    tg::MenuItem* closeButton = nullptr;
    tg::MenuItem* shareButton = nullptr;
    tg::Node* badge = nullptr;
    bool leaving = false;
    ModalStack* modal = nullptr;  // the battle's; set before init()
    ModalHold captureHold;
    BattleEvents* battle = nullptr;
};
