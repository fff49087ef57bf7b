#pragma once
// What the opening and the ending share: five pictures fading in turn, two narration lines
// per page under the picture's left edge, a page turn when the upper line has faded out,
// and a skip button over the picture's top-right corner. The subclass times its pictures,
// gives its lines and says how it leaves; it leaves once only (`skipped`), however often
// skip is pressed or the last page ends. Missing pictures or fonts show nothing; the story
// still runs its course.
#include <array>

#include "engine/scene/Layer.h"
#include "game/scenes/StoryLines.h"

namespace tg {
class Label;
class MenuItem;
class Sprite;
}  // namespace tg

class StoryScene : public tg::Layer {
public:
    static constexpr int kPages = StoryLines::kPages;
    static constexpr float kPageSeconds = 9.3f;
    static constexpr float kFadeSeconds = 1.5f;
    static constexpr float kUpperWait = 1.8f;
    static constexpr float kLowerWait = 3.3f;
    static constexpr float kUpperStay = 4.5f;
    static constexpr float kLowerStay = 3.0f;
    static constexpr float kSkipFadeSeconds = 0.2f;
    static constexpr int kFontSizeJapanese = 22;
    static constexpr int kFontSize = 32;
    static constexpr char kSystemFont[] = "fonts/Arial.ttf";

    // The skip button, also run when the last page ends.
    virtual void SkipBtnCallback(tg::Ref* sender) = 0;
    // Leaves the story.
    virtual void gotoMain() = 0;
    // Turns to the next page once the upper line has faded out.
    void NextCallback(tg::Ref* sender);
    // (Re)creates the two labels, empty and transparent.
    void createTxtLabel();

    int getPage() const { return page; }
    bool isSkipped() const { return skipped; }
    int getFontSize() const { return fontSize; }
    const StoryLines& getLines() const { return lines; }
    tg::Label* getUpperLabel() const { return upperLabel; }
    tg::Label* getLowerLabel() const { return lowerLabel; }
    tg::Sprite* getStoryImage(int i) const { return storyImages[size_t(i)]; }
    tg::MenuItem* getSkipButton() const { return skipButton; }

protected:
    StoryScene() = default;

    // Fills `lines` and `fontSize` for the language.
    void setDesc(StoryLines text);
    // The five pictures "<folder>/0%d.jpg" at the centre, transparent, z-order 0.
    void addPictures(const char* folder);
    // Sets the current page's lines and runs their fades; the upper line ends in the page
    // turn, or in skip on the last page.
    void showPage();
    // The language's skip button, fading in.
    void addSkipButton();
    // Marks the story as being left; false when it already was.
    bool beginLeaving();

    std::array<tg::Sprite*, kPages> storyImages{};  // children (or null)
    tg::Label* upperLabel = nullptr;                // children (or null)
    tg::Label* lowerLabel = nullptr;
    tg::MenuItem* skipButton = nullptr;
    StoryLines lines;
    int page = 0;
    bool skipped = false;
    int fontSize = kFontSize;

private:
    // Waits of the current page's lines (the opening shortens its last page).
    virtual float upperWaitFor(int pageIndex) const;
    virtual float lowerWaitFor(int pageIndex) const;
    tg::Size pictureSize() const;
    void fitUnderPicture(tg::Label* label) const;
};
