/*
 * Builds the monster pages from two sources: the texts in kTexts and the battle numbers from the
 * boss tables. The ten entries are put together on the first call of entry() and kept from then
 * on. page() clamps the requested number, checks it against the opened categories and then either
 * fills in the entry or leaves a "No Data" page. turnPage() supplies the next number to ask for
 * and wraps at both ends.
 */
#include "game/ui/Encyclopedia.h"

#include <algorithm>

#include "game/battle/BossStats.h"
#include "game/core/NumberText.h"
#include "game/core/Tenths.h"

namespace encyclopedia {
namespace {

// The position in kTexts decides the kind: the first element is kind 1. Give all four lines of
// both languages, using empty text for an unused one, because an omitted line would be a null
// pointer and page() builds a std::string from each.
struct Text {
    const char* japaneseName;
    std::array<const char*, kDescriptionLines> english;
    std::array<const char*, kDescriptionLines> japanese;
};

// The English lines are the game's own wording, kept as written.
const std::array<Text, kKinds> kTexts{{
    {"ツインテイル",
     {"A cat-alike monster that does not have much power. Twin",
      "Tail is somehow sensitive to human males. Since 90% of",
      "soldiers in Terraguard Corps are male, it is drawn",
      "towards us quickly. The tails serve as its antenna."},
     {"力はそれほど強くない、猫のようなモンスター。",
      "なぜか人間の男性に敏感で、テラガード部隊の",
      "兵士の9割が男性であるため、すぐに引き寄せられる。",
      "2本のしっぽはアンテナの役割を果たしている。"}},
    {"クラウンフェイス",
     {"A monster that likes to do stunts. Scientists are showing",
      "deep interest in finding out how Clown Face's detached",
      "head communicates and controls the body, and try to",
      "transfer this ability to human beings."},
     {"曲芸が好きなモンスター。切り離された頭が",
      "どうやって体と通じ合い、操っているのか、",
      "科学者たちは強い関心を寄せており、その力を",
      "人間に応用しようと研究を続けている。"}},
    {"オストリッピード",
     {"A monster which is composed of several body segments,",
      "with a pair of wings and long legs on each segment, like",
      "an orstrich-centipede hybrid. Since its legs are highly",
      "agile, the first two legs usually serves as its hands."},
     {"いくつもの体節からなるモンスター。各体節に",
      "一対の翼と長い脚があり、ダチョウとムカデを",
      "掛け合わせたような姿。脚はとても器用で、",
      "前の2本はふだん手として使われている。"}},
    {"アングラーベイビィ",
     {"A mermaid of anglerfish. A mermaid is meant to be ",
      "beautiful, but an anglerfish is not. Aware of this conflict,",
      "the monster put heavy makeup on its face. Turns out this",
      "actually scares more people off."},
     {"チョウチンアンコウの人魚。人魚は美しいものだが、",
      "アンコウはそうではない。この矛盾に気づいた",
      "モンスターは顔に厚化粧をほどこした。結果、",
      "かえって人々をますます怖がらせている。"}},
    {"ウィグラー",
     {"A monster in the form of a tree, but not a plant. Its",
      "body is composed of strong muscle tissues, so its",
      "branches can throw the seeds far away. When the seeds",
      "land, they will grow quickly into new individuals."},
     {"木の姿をしているが、植物ではないモンスター。",
      "体は強い筋肉組織でできており、枝で種を",
      "遠くまで投げ飛ばす。落ちた種はすぐに育ち、",
      "新しい個体となる。"}},
    {"フェイスバディ",
     {"After several defeats, the monster started to mimmick",
      "its archenemy: Human. Interesting enough, it does not",
      "have a head. Persumably the head was merged into the",
      "body for a larger space to hold its brain."},
     {"何度かの敗北の後、宿敵である人間の姿を",
      "まねし始めたモンスター。興味深いことに頭がない。",
      "脳を収める場所を広げるため、頭が体と",
      "一体化したものと考えられている。"}},
    {"ポピプオトシ",
     {"The monster had split into four, and stacked up like a",
      "tower. The monster is making a reference to a",
      "traditional Japanese game 'Daruma Otoshi', in order to",
      "let people losen up their guard and lure them to get closer."},
     {"4つに分かれ、塔のように積み重なったモンスター。",
      "日本の伝統的な遊び「だるま落とし」をまねて",
      "人々の警戒心を解き、近くへおびき寄せようと",
      "している。"}},
    {"フェニックピード",
     {"The Ostrichpede had evolved to the next level. The wings",
      "are now fully developed and are strong enough to fly.",
      "Its body is extremely hot, and can heat up the",
      "surroundings up to 1000 degree celcius."},
     {"オストリッピードがさらに進化した姿。翼は",
      "完全に発達し、空を飛べるほど強くなった。",
      "体はきわめて高温で、周囲を摂氏1000度まで",
      "熱することができる。"}},
    {"ゴールデン・フェイスバディ",
     {"Due to its golden body and the god-like power, some of",
      "our soldiers started to believe this monster is actually",
      "the saviour of the world. This belief even started to",
      "cause some morale problems among the troops."},
     {"黄金の体と神のような力のため、一部の兵士は",
      "このモンスターこそ世界の救世主だと信じ始めた。",
      "この信仰は、部隊の士気にまで問題を",
      "引き起こし始めている。"}},
    {"ゴリニャゴン",
     {"The ultimate form of Vidoda's evolution. The strongest",
      "monster ever recorded. Upon rough estimation, the",
      "energy level inside its body is even greater than 100",
      "nuclear reactor cores."},
     {"ポピプの進化の最終形態。記録上最強の",
      "モンスター。大まかな見積もりでは、体内の",
      "エネルギーは原子炉100基分をも上回る。",
      ""}},
}};

// Names, hit points and regeneration are the monster's own numbers at the level where the
// kind first appears (level k for kind k).
std::array<Entry, kKinds> buildEntries() {
    std::array<Entry, kKinds> entries{};
    for (int kind = 1; kind <= kKinds; ++kind) {
        // Kinds count from 1 and the arrays from 0, so kind 10 reads and writes element 9.
        const Text& t = kTexts[size_t(kind - 1)];
        const boss::LevelStats stats = boss::levelStats(kind);
        // The braces fill Entry in the order of its fields, so reordering Entry means reordering
        // this list. The hit points come in tenths and are stored as points; the regeneration is
        // stored as it comes.
        entries[size_t(kind - 1)] = {kind,        boss::typeInfo(kind).name, t.japaneseName, Tenths(stats.maxHpTenths).points(),
                                     stats.regeneration, t.english,            t.japanese};
    }
    return entries;
}

// Keeps an index built from a page number inside the arrays: 0 becomes 1 and 11 becomes 10.
int intoRange(int page) { return std::clamp(page, 1, kKinds); }

}  // namespace

const Entry& entry(int kind) {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. A kind out of range gives the nearest entry instead of failing.
    static const std::array<Entry, kKinds> entries = buildEntries();
    return entries[size_t(intoRange(kind) - 1)];
}

int turnPage(int page, bool forward) {
    // The clamp allows one step outside the pages, so that 0 forward gives 1 and 11 backward gives
    // 10. From 10 forward the sum is 11 and wraps to 1; from 1 backward it is 0 and wraps to 10.
    page = std::clamp(page, 0, kKinds + 1) + (forward ? 1 : -1);
    if (page > kKinds) return 1;
    if (page < 1) return kKinds;
    return page;
}

std::string registrationNumber(int page) {
    page = intoRange(page);
    // The tens and the units are written separately to keep the leading zero: page 7 gives "#0",
    // "0", "7", and page 10 gives "#0", "1", "0".
    return "#0" + std::to_string(page / 10) + std::to_string(page % 10);
}

Page page(int pageNumber, int openedCategories, bool japanese) {
    Page p;
    // Clamped before anything else, so the number, the lock test and the entry all speak of the
    // same page; a request for 0 shows page 1.
    p.page = intoRange(pageNumber);
    p.number = registrationNumber(p.page);
    p.unlocked = isUnlocked(p.page, openedCategories);
    // With 2 opened categories, page 3 stops here. It keeps its registration number, but its
    // description lines stay empty, so no text of an unmet monster reaches the caller.
    if (!p.unlocked) {
        p.name = p.hitPoints = p.regeneration = "No Data";
        p.nameColour = p.valueColour = kNoDataColour;
        return p;
    }
    const Entry& e = entry(p.page);
    p.name = japanese ? e.japaneseName : e.englishName;
    p.nameColour = kNameColour;
    p.hitPoints = GetStringByComment(e.totalHp);
    p.regeneration = GetStringByComment(e.regenerationRate);
    p.valueColour = kValueColour;
    for (int i = 0; i < kDescriptionLines; ++i)
        p.description[size_t(i)] = japanese ? e.japanese[size_t(i)] : e.english[size_t(i)];
    return p;
}

const char* numberCaption(bool japanese) { return japanese ? "登録No." : "Registration No.:"; }
// The parameter is unnamed because this caption is the same in both languages.
const char* hitPointsCaption(bool) { return "Total HP:"; }
const char* regenerationCaption(bool japanese) { return japanese ? "Heal Rate:" : "Regeneration Rate:"; }

}  // namespace encyclopedia
