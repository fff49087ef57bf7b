#pragma once
// Band 0 of the battlefield: the mother base with its blinking light, the mega cannon that
// the player charges by tapping the base (20 taps of 5, decaying 3 s after the last tap),
// opens, fires a shell (levels 1-2) or a beam (levels 3-4) at the monster and closes again,
// the six soldier exits, and the panel with the level, attack power, missile stock and the
// level-up, missile and open/close buttons. Not a node: it builds its nodes on the battle
// layer it is given and takes them off again when destroyed.
#include <array>
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace tg {
class Label;
class Layer;
class Menu;
class MenuItem;
class MenuItemImage;
class Node;
class ProgressTimer;
class Sprite;
}  // namespace tg

class ModalStack;
class ScrollMenu;
struct BattleState;

class MainLayer {
public:
    static constexpr int kLevels = 4;
    static constexpr int kExits = 6;
    static constexpr int kFullCharge = 100;
    static constexpr int kChargePerTap = 5;

    // Cannon states.
    static constexpr int kIdle = 0;
    static constexpr int kOpening = 1;
    static constexpr int kFired = 2;
    static constexpr int kClosing = 3;
    static constexpr int kHeldOpen = 4;

    // Its buttons take no press while `modal` is held; `battle` is the battlefield's state:
    // the cannon's signals and the dialog requests go there.
    MainLayer(const ModalStack& modal, BattleState& battle);
    ~MainLayer();
    MainLayer(const MainLayer&) = delete;
    MainLayer& operator=(const MainLayer&) = delete;

    // Builds band 0 on `layer` (band must be 0) and restores the stored level. False
    // (logged) for a null layer, another band or a second init.
    bool init(tg::Layer* layer, int band);

    // Attack per second of the current level: 1, 500, 33,333 or 2,500,000.
    int64_t getAttackBySecond() const;
    // Switches to level `type` (clamped to 1..4) and stores it.
    void ChangeCannon(int type);
    // Panel pictures and attack label for `type`; "LEVEL MAX" at 4.
    void ChangeCannonSp(int type);
    // Builds the panel (from init).
    void Upgrade();
    // Fills the exits (from init).
    void SetAIPos();
    // Exit i (0..5, clamped).
    tg::Vec2 GetAIVec2(int i) const;
    float GetCannonSizeW() const;
    float GetCannonSizeH() const;

    // Per frame, first thing of the battlefield's update.
    void update(float dt);
    // Panel slides in (open) or out.
    void setEnableMenu(bool open);
    // Touch switch by tutorial status.
    void setTouchEnable(bool on);

    // Handlers.
    void CannonbtnCallback();
    void setLoopCannonCourtCallback();
    void setFireCallback(bool again);
    void AddCannonFire();
    void DisableCannonCallback();
    void IdleCannonCallback();
    void AutoDefenseBtnCallback();
    void UpgradeBtnCallback();
    void EnableMenubtnCallback();
    void EnableMenuFinishCallback();
    void RemoveSpriteCallback(tg::Node* sprite);

    // Read access for the battlefield, the camera and tests.
    int getCharge() const { return charge; }
    int getCannonState() const { return cannonState; }
    int getCannonType() const { return cannonType; }
    int getShotsThisCycle() const { return shotsThisCycle; }
    bool isFullChargePending() const { return fullChargePending; }
    bool isPanelCollapsed() const { return panelCollapsed; }
    tg::Node* getPanelNode() const { return panelNode.get(); }
    tg::Node* getChargeFrame() const { return chargeFrame.get(); }
    tg::Node* getEffectsNode() const { return effectsNode.get(); }
    tg::Node* getBaseNode() const { return baseNode.get(); }
    tg::Sprite* getBaseSprite() const { return baseSprite; }
    tg::Sprite* getLightSprite() const { return lightSprite; }
    tg::Sprite* getFullBarSprite() const { return fullBarSprite; }
    tg::Sprite* getChargeFrameSprite() const { return chargeFrameSprite; }
    tg::ProgressTimer* getChargeBar() const { return chargeBar; }
    tg::Sprite* getCurrentOutline() const { return currentOutline; }
    tg::Sprite* getNextOutline() const { return nextOutline; }
    ScrollMenu* getCannonMenu() const { return cannonMenu.get(); }
    tg::MenuItem* getCannonButton() const { return cannonButton; }
    tg::Menu* getToggleMenu() const { return toggleMenu.get(); }
    tg::MenuItem* getToggleButton() const { return toggleButton; }
    tg::MenuItem* getLevelUpButton() const { return levelUpButton; }
    tg::MenuItem* getAddMissileButton() const { return addMissileButton; }
    tg::Label* getLevelLabel() const { return levelLabel; }
    tg::Label* getAttackLabel() const { return attackLabel; }
    tg::Label* getMissileLabel() const { return missileLabel; }
    tg::Label* getLevelMaxLabel() const { return levelMaxLabel; }

private:
    const ModalStack& modal;
    void buildBase();
    void buildChargeFrame();
    // The missile count, title and description; the description fills the plate's corner
    // between the add button, the level-up button, `plateRight` and `plateBottom`.
    void buildMissileSection(tg::Node* parent, tg::Vec2 textAt, float plateRight, float plateBottom);
    void placeBaseSprite();
    void shakeBase();
    void scheduleDecay();
    void startOpening();
    void playCloseAnimation();
    void playBaseFrames(int from, int to);
    void fireShell(float cx, float muzzleY);
    void fireBeam(float cx, float muzzleY);
    tg::Sprite* addEffect(const std::string& picture, tg::Vec2 at);
    void addExplosion(float delay);
    void refreshAttackLabel();
    int levelIndex() const { return cannonType - 1; }

    // State of the base and its cannon.
    BattleState& battle;
    int charge = 0;
    bool fullChargePending = false;
    tg::Layer* battleLayer = nullptr;  // the battlefield's; outlives this band
    tg::Sprite* lightSprite = nullptr;     // child of baseNode
    tg::Sprite* nextOutline = nullptr;     // children of panelNode
    tg::Sprite* currentOutline = nullptr;
    tg::Sprite* fullBarSprite = nullptr;   // children of chargeFrame
    tg::ProgressTimer* chargeBar = nullptr;
    std::array<tg::Vec2, kExits> exits{};
    std::array<float, kLevels> heightTrim{10, 10, 10, 10};
    bool panelCollapsed = false;
    tg::RefPtr<tg::Node> panelNode;    // on battleLayer
    tg::RefPtr<tg::Node> chargeFrame;  // on battleLayer
    tg::RefPtr<tg::Node> effectsNode;  // on battleLayer
    tg::RefPtr<tg::Node> baseNode;     // on battleLayer
    tg::RefPtr<ScrollMenu> cannonMenu;  // child of baseNode
    tg::MenuItem* cannonButton = nullptr;   // child of cannonMenu
    tg::MenuItem* toggleButton = nullptr;   // child of toggleMenu
    tg::Sprite* chargeFrameSprite = nullptr;  // child of chargeFrame
    tg::Sprite* baseSprite = nullptr;         // child of baseNode
    tg::MenuItem* levelUpButton = nullptr;    // children of the panel's menu
    int cannonState = kIdle;
    int shotsThisCycle = 0;
    tg::RefPtr<tg::Menu> toggleMenu;  // on battleLayer
    int cannonType = 1;
    std::array<int, kLevels> openFrames{};  // from the catalogue
    std::array<tg::Vec2, kLevels> idleOffset{{{0, 72}, {0, 61}, {0, 2}, {0, 30}}};
    std::array<tg::Vec2, kLevels> muzzleOffset{{{0, 162}, {0, 62}, {0, 162}, {0, 168}}};
    std::array<int64_t, kLevels> attackShown{};
    std::array<int64_t, kLevels> attackPerSecond{};
    tg::Label* missileLabel = nullptr;  // children of panelNode (null without fonts)
    tg::Label* levelLabel = nullptr;
    tg::Label* attackLabel = nullptr;

    // Ours.
    tg::MenuItem* addMissileButton = nullptr;
    tg::Label* levelMaxLabel = nullptr;
    tg::Sprite* panelBackground = nullptr;
    tg::RefPtr<tg::Node> cannonTimer;  // child of baseNode: the cannon's timing, independent of pictures
    tg::Vec2 idlePosition;             // baseSprite's place while idle
    tg::Vec2 toggleOpenPosition;
    bool built = false;
};
