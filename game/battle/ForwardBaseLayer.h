#pragma once
// One forward-base band of the battlefield (categories 1..9): the wall with up to 30
// buildings in front of it, the unbuilt / built information panel with its add and upgrade
// buttons, the open/close button, and the damage look with its repair banner. It reports the
// category's attack per second and where its soldiers appear. The nine bands share this one
// implementation; ForwardBaseConstants.h holds what differs. Not a node: it builds its nodes
// on the battle layer it is given and takes them off again when destroyed.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BandWall.h"

namespace tg {
class Event;
class Label;
class Layer;
class Touch;
}  // namespace tg

struct BattleState;
struct ForwardBaseConstants;

class ForwardBaseLayer {
public:
    static constexpr int kBuildingSlots = 30;
    static constexpr int kUpgrades = 3;
    static constexpr float kStripeSpeed = 1;  // damage stripes: units per frame at 60 frames a second

    // The category comes from init(); `battle` is the battlefield's state (its requests go there).
    explicit ForwardBaseLayer(BattleState& battle) : battle(battle) {}
    // A layer that insists on `category` (init with another one fails).
    ForwardBaseLayer(int category, BattleState& battle) : battle(battle), expectedCategory(category) {}
    virtual ~ForwardBaseLayer();
    ForwardBaseLayer(const ForwardBaseLayer&) = delete;
    ForwardBaseLayer& operator=(const ForwardBaseLayer&) = delete;

    // Builds category N's band on `layer` and restores it from the saved record. False
    // (logged) for a category outside 1..9, a null layer, or a second init.
    bool init(tg::Layer* layer, int N);

    // quantity × base power × highest bought upgrade's multiplier; 0 while damaged. Also
    // refreshes the bought / locked marks and the attack label (which keeps the undamaged
    // value).
    int64_t getAttackBySecond();
    // Visible buildings, 0..30.
    int GetEnableForward() const;
    // In front of a random visible building: its spot moved 2 left and dy down.
    tg::Vec2 GetCharCreatePoint() const;
    // Built panel instead of the unbuilt one once the category has a base.
    void isBuild();
    // After a purchase: a finished repair, the wall below closing, new buildings fading in,
    // the quantity label.
    void BuildForward();
    // Every frame: starts the damage look when the stored damage flag has become set; `dt`
    // (the frame's seconds, 0 at set-up) scrolls the stripes.
    void disableCategory(bool withSound, float dt);
    // Every frame while damaged: stripes scroll by `dt` seconds; the panel is kept open.
    void updateDamage(float dt);
    bool isDisableCategory() const { return damaged; }
    // Wall shown when level >= N; then EnableBtnByLv.
    void setVisableByEnableLevel(int level);
    // Open/close button shown when level > N.
    void EnableBtnByLv(int level);
    // Panels slide in (open) or out.
    void setEnableMenu(bool open);
    // The band's touch switch.
    void setTouchEnable(bool on);
    void ChangeForwardByZ();

    // Taps on the damage banner; scrollY is the scroll view's content offset y.
    bool onTouchBegan(tg::Touch* touch, tg::Event* event, float scrollY);
    void onTouchMoved(tg::Touch* touch, tg::Event* event, float scrollY);
    void onTouchEnded(tg::Touch* touch, tg::Event* event, float scrollY);
    void onTouchCancelled(tg::Touch* touch, tg::Event* event, float scrollY);

    // Button handlers.
    void updatebtnCallback();       // build, add, banner tap
    void ItemBtnCallback(int k);    // upgrade k = 0..2
    void EnableMenubtnCallback();   // open/close
    void EnableMenuFinishCallback();
    // Effect handlers: a smoke's endless rise, a fire's endless flicker.
    void SmokeAnCallback(tg::Sprite* smoke);
    void FireAnCallback(tg::Sprite* fire, int kind);

    // The panels' texts fade out as they scroll up under the head-up display, whose lower edge
    // stands at `ceiling` on the screen: a line cut by its frames is no text to read.
    void fadeTextAbove(float ceiling);

    // Read access for the battlefield, the camera and tests.
    int getCategory() const { return category; }
    bool isPanelCollapsed() const { return panelCollapsed; }
    tg::Node* getBandNode() const { return wall.getBandNode(); }
    const BandWall& getWall() const { return wall; }
    tg::Node* getUnbuiltPanel() const { return unbuiltPanel.get(); }
    tg::Node* getBuiltPanel() const { return builtPanel.get(); }
    tg::Menu* getToggleMenu() const { return toggleMenu.get(); }
    tg::MenuItem* getToggleButton() const { return toggleButton; }
    tg::Node* getDamageNode() const { return damageNode; }
    tg::Sprite* getDamageBanner() const { return damageBanner; }
    tg::Sprite* getBuilding(int slot) const;
    tg::Vec2 getSpawnPoint(int slot) const;
    tg::Sprite* getBoughtMark(int k) const;
    tg::Sprite* getLockedMark(int k) const;
    tg::Label* getAttackLabel() const { return attackLabel; }
    tg::Label* getQuantityLabel() const { return quantityLabel; }
    const std::vector<tg::Sprite*>& getStripes() const { return stripes; }
    tg::MenuItem* getBuildButton() const { return buildButton; }
    tg::MenuItem* getAddButton() const { return addButton; }
    tg::MenuItem* getUpgradeButton(int k) const;
    float wallY() const { return wall.wallY(); }

private:
    void buildBuildings();
    void buildUnbuiltPanel();
    void buildBuiltPanel();
    void buildToggleButton();
    void restoreFromRecord();
    void clearDamageEffects();
    void addExplosions(bool withSound);
    void addFires();
    void addBannerAndStripes();
    void addRepairSign(const tg::Sprite& banner);
    bool toggleMenuEnabled() const;
    float bandEffectsY() const;  // wallY + 125 + half the open/close button

    BattleState& battle;
    int expectedCategory = 0;
    int category = 0;
    const ForwardBaseConstants* constants = nullptr;
    // What ChangeForwardByZ last sorted for (none yet).
    struct SortedFor {
        int opened;
        float wallY;
    };
    std::optional<SortedFor> depthsSortedFor;
    tg::Layer* battleLayer = nullptr;  // the battlefield's; outlives this band's nodes' use

    tg::RefPtr<tg::Menu> toggleMenu;
    BandWall wall;  // bandNode, leftWall, rightWall, railNode, wallSprite
    tg::RefPtr<tg::Node> unbuiltPanel;
    tg::RefPtr<tg::Node> builtPanel;
    bool panelCollapsed = false;
    tg::MenuItem* toggleButton = nullptr;  // child of toggleMenu
    float toggleOpenY = 0;                 // the button's place while the panel is open
    tg::Node* damageNode = nullptr;        // child of bandNode
    std::array<tg::RefPtr<tg::Sprite>, kBuildingSlots> buildings;  // on battleLayer
    std::array<tg::Vec2, kBuildingSlots> spawnPoints{};
    bool touchStarted = false;
    tg::Vec2 touchStart;
    tg::Sprite* damageBanner = nullptr;  // child of damageNode while damaged
    std::array<tg::Sprite*, kUpgrades> boughtMarks{};
    std::array<tg::Sprite*, kUpgrades> lockedMarks{};
    tg::Label* attackLabel = nullptr;    // children of builtPanel (null without fonts)
    std::vector<tg::Label*> panelTexts;  // the panels' names, descriptions and attack power
    int64_t shownPower = -1;             // the attack power attackLabel shows
    tg::Label* quantityLabel = nullptr;
    std::vector<tg::Sprite*> stripes;    // inside the damage node's clipping node
    bool damaged = false;

    tg::MenuItem* buildButton = nullptr;
    tg::MenuItem* addButton = nullptr;
    std::array<tg::MenuItem*, kUpgrades> upgradeButtons{};
};

// Category N's band as its own type; LayerManager holds them as ForwardBaseLayer.
template <int N>
class ForwardBaseLayerOf final : public ForwardBaseLayer {
    static_assert(N >= 1 && N <= 9, "forward-base categories are 1..9");

public:
    static constexpr int kCategory = N;
    explicit ForwardBaseLayerOf(BattleState& battle) : ForwardBaseLayer(N, battle) {}
    using ForwardBaseLayer::init;
    bool init(tg::Layer* layer) { return ForwardBaseLayer::init(layer, N); }
};

using Level1 = ForwardBaseLayerOf<1>;
using Level2 = ForwardBaseLayerOf<2>;
using Level3 = ForwardBaseLayerOf<3>;
using Level4 = ForwardBaseLayerOf<4>;
using Level5 = ForwardBaseLayerOf<5>;
using Level6 = ForwardBaseLayerOf<6>;
using Level7 = ForwardBaseLayerOf<7>;
using Level8 = ForwardBaseLayerOf<8>;
using Level9 = ForwardBaseLayerOf<9>;

// Level1 … Level9 by number (null outside 1..9), not yet initialised.
std::unique_ptr<ForwardBaseLayer> createForwardBaseLayer(int category, BattleState& battle);
