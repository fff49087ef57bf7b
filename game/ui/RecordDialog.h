#pragma once
// The play-record dialog of the battle screen: two pages behind two tabs, the war's totals
// with the portraits of the latest victories, and the encyclopedia of the ten monster
// kinds. The battle scene owns the one instance, places getRoot() over everything, opens
// it with show() and calls update() every frame while isVisible(); its pages are built
// when it is first opened (most battles never open it) and then shown or hidden, never
// rebuilt. While it is on screen it holds the battle (ModalStack.h).
//
// The share button hands its request to the callback given at creation (the battle scene
// takes the screenshot); without one the request waits in takeShareRequest(). Every second
// opening shows a full-screen advertisement through Services::showNendInterstitial().
//
// Fails only when built twice; missing pictures or fonts are logged and leave gaps.
// Main thread only.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "game/core/ModalStack.h"
#include "game/ui/Encyclopedia.h"
#include "game/ui/RecordRows.h"

namespace tg {
class Label;
class Menu;
class MenuItem;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace tg

class RecordDialog {
public:
    using ShareRequest = std::function<void()>;

    static constexpr float kOpenSeconds = 0.5f;
    static constexpr float kEaseRate = 3;
    static constexpr int kPortraits = 10;

    // Built and hidden; null when init() fails.
    [[nodiscard]] static std::unique_ptr<RecordDialog> create(ModalStack& modal, ShareRequest onShare = {});

    explicit RecordDialog(ModalStack& modal, ShareRequest onShare = {});
    ~RecordDialog();  // takes the root off its parent
    RecordDialog(const RecordDialog&) = delete;
    RecordDialog& operator=(const RecordDialog&) = delete;

    // Makes the hidden root in the current language, holding nothing; the
    // pages follow at the first show() (or page button). False when called twice.
    [[nodiscard]] bool init();

    // What the battle scene adds at LAYER_PAUSE.
    tg::Node* getRoot() const { return root_.get(); }

    // Opens with the panel growing in, holding the battle; counts the opening (INTERSTITIAL_COUNT)
    // and shows the full-screen advertisement on every second one.
    void show();
    // Closes at once, letting go of its own hold only. Does nothing while the dialog is not
    // on screen.
    void hide();
    bool isVisible() const;
    // Per frame while visible: the nine rows and the portraits from the record and the
    // store's memory (no disk access).
    void update();

    // The share request when no callback was given: true once per press.
    [[nodiscard]] bool takeShareRequest();

    // Button handlers.
    void cancelBtnCallback(tg::Ref* sender);      // close: shrink, then hide
    void twitterBtnCallback(tg::Ref* sender);     // share
    void changeBatchBtnCallback(tg::Ref* sender);  // tab: the other page
    void bossBtnBtnCallback(tg::Ref* sender);     // portrait: its kind's encyclopedia page
    void nextBossBtnCallback(bool forward);       // previous / next page

    bool isClosed() const { return closed_; }
    int getMonsterPage() const { return monsterPage_; }
    bool isRecordPageShown() const;

    // The nodes the battle scene and tests reach (all owned by the root's tree; all null
    // until the pages are built, any may be null when its picture or font is missing).
    struct Portrait {
        tg::MenuItemImage* button = nullptr;
        tg::Label* date = nullptr;
        tg::Label* time = nullptr;
    };
    struct Nodes {
        tg::Node* panel = nullptr;  // scales in and out
        tg::MenuItem* closeButton = nullptr;
        tg::MenuItem* shareButton = nullptr;
        tg::Node* recordPage = nullptr;
        tg::Node* monsterPage = nullptr;
        tg::MenuItem* toMonsterTab = nullptr;  // on the record page
        tg::MenuItem* toRecordTab = nullptr;   // on the monster page
        std::array<tg::Label*, record::kRowCount> captions{};
        std::array<tg::Label*, record::kRowCount> values{};
        std::array<Portrait, kPortraits> portraits{};
        tg::MenuItem* previousButton = nullptr;
        tg::MenuItem* nextButton = nullptr;
        tg::Label* number = nullptr;
        tg::Label* name = nullptr;
        tg::Label* hitPoints = nullptr;
        tg::Label* regeneration = nullptr;
        std::array<tg::Label*, encyclopedia::kDescriptionLines> description{};
        std::array<tg::Sprite*, encyclopedia::kKinds> pictures{};
        tg::Sprite* lockedPicture = nullptr;
    };
    const Nodes& nodes() const { return nodes_; }

private:
    void buildPages();  // once
    void buildFrame();
    void buildRecordPage();
    void buildPortraits(tg::Node* page);
    void buildMonsterPage();
    void showPage(bool recordPage);
    void updateRecordData();
    void updatePortraits();
    void showMonsterPage();

    ModalStack& modal_;
    ModalHold hold_;
    ShareRequest onShare_;
    tg::RefPtr<tg::Node> root_;
    Nodes nodes_;
    bool japanese_ = false;
    bool closed_ = true;
    bool closing_ = false;
    bool shareRequested_ = false;
    int monsterPage_ = 1;
    // What each portrait slot shows now, so unchanged slots are left alone each frame.
    struct SlotShown {
        int level = 0;
        int kind = 0;
        std::string date, time;
    };
    std::array<SlotShown, kPortraits> shown_{};
};
