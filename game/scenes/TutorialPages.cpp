/*
 * Keeps the tutorial as constant tables, page setup apart from text, and hands out references into
 * them by page number. The setup table has 24 rows and each language's text table 23, so page 23
 * has a setup but no lines. A number outside a table gets a shared fallback instead of a read past
 * the end: a page that ignores taps, or four empty lines. The tap test goes through the same setup
 * lookup, so it follows the table without a list of its own.
 */
#include "game/scenes/TutorialPages.h"

namespace tutorial {
namespace {

constexpr int kNo = Page::kNoHelp;
// As 0 hides the help and -1 keeps it, picture numbers in the help column start at 1.
constexpr int kKeep = Page::kKeepHelp;

// assistant, help, fadeIn, action
const std::array<Page, kLastPage + 1> kPages{{
    {3, kNo, true, false},     // 0
    {1, kKeep, false, false},  // 1
    {0, kKeep, false, true},   // 2
    {3, kNo, true, false},     // 3
    {2, 1, false, false},      // 4
    {2, 2, false, false},      // 5
    {0, kKeep, false, true},   // 6
    {3, 3, true, false},       // 7
    {0, kKeep, false, true},   // 8
    {2, kNo, true, false},     // 9
    {6, 4, false, false},      // 10
    {0, kKeep, false, true},   // 11
    {5, 5, true, false},       // 12
    {0, kKeep, false, true},   // 13
    {2, 6, true, false},       // 14
    {0, kKeep, false, true},   // 15
    {2, 7, true, false},       // 16
    {6, 8, false, false},      // 17
    {3, kNo, false, false},    // 18
    {0, kKeep, false, true},   // 19
    {0, kKeep, false, true},   // 20
    {5, kNo, true, false},     // 21
    {4, kNo, false, false},    // 22
    {0, kKeep, false, true},   // 23
}};

// Marked as an action page so that taps are ignored: a dialog that ends up on a number outside the
// table cannot be tapped on to the next one.
const Page kNothing{0, kKeep, false, true};

// Rows are found by page number, so action pages keep a row of empty strings; dropping one would
// shift the text of all later pages. Sentences are split by hand over the four slots.
const std::array<Lines, kTextPages> kEnglish{{
    {"Welcome to the warzone, commader!", "I am your assistant and will guide you to",
     "command over the war against the monsters.", ""},
    {"The mother base will automatically send", "troops to attack the monster. ", "Just wait and see.", ""},
    {"", "", "", ""},
    {"Haha! See how they exploded? It's fun! ", "One soldier is weak, so we need trillions", "of them! ",
     "We will recruit more soldiers later."},
    {"Now, let me introduce our secret weapon:", "The Mega Cannon! ", "It can deal great damage to the monster!", ""},
    {"It is also essential to use the Mega Cannon", "to give the final blow to kill the monster,",
     "or it will have time to recover!", ""},
    {"", "", "", ""},
    {"Congratulations on defeating the first monster!", "Since we have gained some ground,",
     "why not build a new forward base?", ""},
    {"", "", "", ""},
    {"Building forward bases can increase our", "attack power, which means we can push ",
     "more soldiers towards the frontline to ", "explode! More fun!"},
    {"The monster will regenerate over time! If our", "attack power is too low, we will never",
     "defeat the monster!", ""},
    {"", "", "", ""},
    {"Watch out! The monster is attacking our ", "forward base! We are losing attack power! ",
     "Hurry and repair the base!", ""},
    {"", "", "", ""},
    {"It is attacking again! ", "Let's use anti-air missiles to counter the", "bomb!", ""},
    {"", "", "", ""},
    {"Here's one more tip. As a commander,", "you are an important figure among the",
     "soldiers! Try to stay here as long as", "possible and overwatch the war!"},
    {"If you must leave, you should also make", "sure you have enough stock of Auto",
     "Defense Missiles, or the monster will", "destroy our base!"},
    {"That's all!", "Wish you luck and defeat all monsters to", "save humanity!", ""},
    {"", "", "", ""},
    {"", "", "", ""},
    {"Oh no! Vidoda had started to self replicate!", "All previous forms of Vidoda are", "re-appearing!", ""},
    {"But don't lose hope! We are the", "Terraguard. If we keep fighting, we will", "eventually win!", ""},
}};

// Must keep the row order of kEnglish, while the split into lines is free: page 4 fills the fourth
// slot here and leaves it empty in English. A forgotten row would still compile and leave null
// pointers, which TutorialDialog::DescInfo() would then assign to strings.
const std::array<Lines, kTextPages> kJapanese{{
    {"ようこそ戦場へ、司令官!", "私はあなたの補佐官です。", "怪獣との戦いの指揮を", "ご案内します。"},
    {"本部基地は自動で兵士を", "怪獣へ送り出します。", "まずは見ていてください。", ""},
    {"", "", "", ""},
    {"ははっ!見ましたか、あの爆発!", "兵士ひとりは弱いので、", "何兆人もの兵士が必要です!",
     "兵士はあとで増やしましょう。"},
    {"では、秘密兵器を紹介します。", "メガキャノンです!", "怪獣に大きなダメージを", "与えることができます!"},
    {"怪獣にとどめを刺すには", "メガキャノンが欠かせません。", "撃たないと怪獣は", "回復してしまいます!"},
    {"", "", "", ""},
    {"最初の怪獣の撃破、", "おめでとうございます!", "陣地も広がったので、", "前線基地を建てましょう!"},
    {"", "", "", ""},
    {"前線基地を建てると攻撃力が", "上がり、もっと多くの兵士を", "前線へ送り出せます!", "もっと楽しい!"},
    {"怪獣は時間とともに回復します!", "攻撃力が低すぎると、", "いつまでも倒せません!", ""},
    {"", "", "", ""},
    {"気をつけて!怪獣が", "前線基地を攻撃しています!", "攻撃力が落ちています!", "急いで基地を修理して!"},
    {"", "", "", ""},
    {"また攻撃してきます!", "対空ミサイルで", "火の玉を迎え撃ちましょう!", ""},
    {"", "", "", ""},
    {"もうひとつ助言を。司令官は", "兵士たちにとって大切な存在!", "できるだけ長くここに留まり、",
     "戦いを見守ってください!"},
    {"離れるときは、自動防衛", "ミサイルを十分に備えて", "おきましょう。さもないと", "怪獣に基地を壊されます!"},
    {"以上です!", "すべての怪獣を倒して", "人類を救ってください!", ""},
    {"", "", "", ""},
    {"", "", "", ""},
    {"大変!ヴィドダが", "自己複製を始めました!", "これまでのヴィドダが", "再び現れています!"},
    {"でも希望を捨てないで!", "私たちはテラガード。", "戦い続ければ、", "いつか必ず勝てます!"},
}};

// Holds empty strings rather than null pointers, so callers can copy the lines without a check.
const Lines kEmpty{"", "", "", ""};

}  // namespace

const Page& page(int number) {
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
    // kLastPage itself is a valid row.
    if (number < 0 || number > kLastPage) return kNothing;
    return kPages[size_t(number)];
}

bool ignoresTaps(int number) { return page(number).action; }

const Lines& lines(int number, bool japanese) {
    // Unlike kLastPage, kTextPages is a count, so 22 is the last number that passes.
    if (number < 0 || number >= kTextPages) return kEmpty;
    return japanese ? kJapanese[size_t(number)] : kEnglish[size_t(number)];
}

// The 0 is a fixed character, not padding: 6 gives assistant06.png, but 10 would give
// assistant010.png.
std::string assistantPicture(int k) { return "UI/assistant/assistant0" + std::to_string(k) + ".png"; }

// For example, 4 in Japanese gives UI/assistant/help04_jp.png. The values for hiding and keeping
// the help name no picture; the dialog handles both before it asks for a path.
std::string helpPicture(int k, bool japanese) {
    return "UI/assistant/help0" + std::to_string(k) + (japanese ? "_jp" : "") + ".png";
}

}  // namespace tutorial
