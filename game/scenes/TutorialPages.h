#pragma once
// The tutorial dialog's pages as data: for each page 0-23 the assistant's picture, the help
// picture, whether the assistant and the box fade in, whether it is an action page (it
// moves the tutorial on, hides the dialog and ignores taps), and its four text lines in
// both languages. Pure; the dialog (TutorialDialog) turns a page into nodes and actions.
#include <array>
#include <string>

namespace tutorial {

inline constexpr int kLastPage = 23;
inline constexpr int kLinesPerPage = 4;
inline constexpr int kTextPages = 23;  // pages 0-22 have text slots

struct Page {
    int assistant = 0;     // assistant0N.png; 0 keeps the picture shown
    int help = kKeepHelp;  // help0N; kNoHelp hides it; kKeepHelp leaves it as it is
    bool fadeIn = false;   // the assistant and the box fade in (a page after a hidden dialog)
    bool action = false;   // moves the tutorial on and hides; taps are ignored
    static constexpr int kNoHelp = 0;
    static constexpr int kKeepHelp = -1;
};

// Pages outside 0-23 read as an action page that does nothing (as page 20).
const Page& page(int number);
bool ignoresTaps(int number);

using Lines = std::array<const char*, kLinesPerPage>;
// The four lines of a page ("" for an empty slot and for pages without text).
const Lines& lines(int number, bool japanese);

std::string assistantPicture(int k);                 // "UI/assistant/assistant0K.png"
std::string helpPicture(int k, bool japanese);       // "UI/assistant/help0K" + "_jp" + ".png"

}  // namespace tutorial
