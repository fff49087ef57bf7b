#pragma once
// The battle scene's camera onto the battlefield: a vertical scroll view over the tall
// column of bands (mother base at the bottom, the monster on top), the static background,
// the red warning bars along the screen edges while a fireball flies, the camera moves
// (top, bottom, toward a fireball), the pinning during the special unit and the tutorial,
// and the next monster after a kill. It creates and drives the battlefield manager. Not a
// node itself: the battle scene adds getRoot() (the field) under its head-up display and
// getOverlay() (the warning bars) over it. It gets the battle scene's modal stack
// (ModalStack.h), which it hands to the manager, and holds it from a kill until the next
// monster is placed.
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/ScrollView.h"
#include "game/battle/BattleEvents.h"
#include "game/core/ModalStack.h"

namespace tg {
class Event;
class Layer;
class Node;
class RenderTexture;
class Sprite;
class Touch;
}  // namespace tg

class LayerManager;

class GameNode : public tg::ScrollViewDelegate {
public:
    static constexpr float kBandHeight = 250;
    static constexpr float kContentExtra = 905;    // content height = (opened + 1) × 250 + 905
    static constexpr float kScrollBusySeconds = 0.5f;
    static constexpr float kEnemyScrollUnit = 5;   // per frame: step × 5 units
    static constexpr int kEnemyScrollFirstStep = 6;
    static constexpr float kWarningBarSpeed = 3;   // units per frame at 60 frames a second
    static constexpr float kNextMonsterDelay = 1.0f;

    explicit GameNode(ModalStack& modal);
    ~GameNode() override;
    GameNode(const GameNode&) = delete;
    GameNode& operator=(const GameNode&) = delete;

    // Builds the manager, background, warning bars and scroll view. False (logged) when
    // the manager cannot be built or on a second call.
    bool init();
    // Once per frame, from the battle scene, with the dialog request it drained.
    void update(float dt, const std::optional<DialogRequest>& asked = std::nullopt);

    // Touches from the battle scene, passed on with the scroll offset.
    bool onTouchBegan(tg::Touch* touch, tg::Event* event);
    void onTouchMoved(tg::Touch* touch, tg::Event* event);
    void onTouchEnded(tg::Touch* touch, tg::Event* event);
    void onTouchCancelled(tg::Touch* touch, tg::Event* event);

    float GetOffsetY() const;
    float GetMinOffsetY() const;
    // Scroll touches and the bands' touches follow `on` (set only when it changes).
    void setTouchEnable(bool on);
    // Warning bars shown and blinking while `on`.
    void setWarningEnable(bool on);

    // Camera moves; top and bottom are refused for 0.5 s after one starts, and every move
    // is refused while the special unit fights.
    void moveToTop();
    void moveToBottom();
    // The battle takes no touches until the next monster is placed (after a kill).
    void holdUntilNextMonster();
    void movetoEmemy();
    void isPressMoveBtnCallback();

    void show();
    void hide();

    // Screenshot of the running scene, saved into the writable folder, then the result
    // scene pushed over the battle with it.
    void captureAndSdImg();
    // One frame of the accelerating scroll toward the incoming fireball.
    void MoveToEnemyAction();
    // (Re)builds the two columns of warning bars, hidden.
    void addWarningEffect();

    // Scroll-view notifications: nothing to do.
    void scrollViewDidScroll(tg::ScrollView* view) override;
    void scrollViewDidZoom(tg::ScrollView* view) override;

    // What the battle scene and tests reach.
    tg::Node* getRoot() const { return gameRoot.get(); }
    tg::Node* getOverlay() const { return overlayRoot.get(); }
    tg::ScrollView* getScrollView() const { return scrollView.get(); }
    tg::Layer* getContentLayer() const { return contentLayer.get(); }
    LayerManager* getLayerManager() const { return layerManager.get(); }
    bool isScrollBusy() const { return scrollBusy; }
    bool isWarningOn() const { return warningOn; }
    int getEnemyScrollMode() const { return enemyScrollMode; }
    const std::vector<tg::Sprite*>& getUpBars() const { return upBars; }
    const std::vector<tg::Sprite*>& getDownBars() const { return downBars; }
    // Where the last capture was written ("" before the first).
    const std::string& getLastCapturePath() const { return lastCapturePath; }
    tg::RenderTexture* getLastCapture() const { return lastCapture.get(); }
    int getCaptureCount() const { return captureCount; }
    // A kill's capture of the screen is due (between the kill and the next monster).
    bool captureComing() const { return capturePending; }

    // Content height for `openedCategories` bands.
    static float contentHeightFor(int openedCategories);
    // View size: the visible width by the visible height minus the top bar (100 − 5).
    static tg::Size viewSize();

private:
    void buildBackground();
    void buildScrollView();
    void afterKill();
    void nextMonsterReady();
    void moveWarningBars(float dt);
    // The animated move of moveToTop / moveToBottom, refused while one is under way.
    void scrollToEnd(float offsetY);
    void pinForSpecialUnit();
    void pinForTutorial();
    bool specialUnitInUse() const;
    void setScrollTouch(bool on);

    ModalStack& modal;
    ModalHold nextMonsterHold;
    tg::RefPtr<LayerManager> layerManager;
    tg::RefPtr<tg::Node> gameRoot;
    tg::RefPtr<tg::Node> overlayRoot;  // the warning bars; shown and hidden with gameRoot
    tg::RefPtr<tg::ScrollView> scrollView;
    tg::RefPtr<tg::Layer> contentLayer;     // the field, in design coordinates; the screen shake moves it
    tg::RefPtr<tg::Layer> scrollContainer;  // the scroll view's container holding contentLayer
    bool warningOn = false;
    bool scrollBusy = false;
    std::vector<tg::Sprite*> upBars;    // children of overlayRoot
    std::vector<tg::Sprite*> downBars;  // children of overlayRoot
    float barHeight = 0;
    int enemyScrollMode = 0;
    int enemyScrollStep = 0;
    tg::RefPtr<tg::RenderTexture> lastCapture;  // kept for the result scene
    std::string lastCapturePath;
    int captureCount = 0;
    bool capturePending = false;
};
