/*
 * Holds the fixed texts, prices and powers of the nine categories in one constant table, and turns
 * a category number, with k for upgrades, into a row, a picture path or display lines. forwardBase
 * is the checked way into the table, and upgradeTextLines goes through it before it reads an
 * upgrade. The picture functions neither consult the table nor check their numbers, so callers
 * must pass valid ones. Nothing here changes at run time, so calls may come in any order.
 */
#include "game/battle/catalogue/ForwardBaseCatalogue.h"

namespace catalogue {
namespace {

// Texts are kept exactly as the game has always shown them, trailing blanks and typos included.
constexpr std::array<ForwardBaseInfo, 9> kForwardBases{{
    {1,
     {"Basic Forward Base", "前線基地"},
     "BASIC FORWARD BASE",
     {"A base built next to the frontline to save walking time.",
      "前線のすぐ近くに建てられ、移動時間を短縮する基地。"},
     {{{"A base built next to the frontline to save", "前線のすぐ近くに建てられ、"},
       {"walking time.", "移動時間を短縮する基地。"}}},
     1, 200, 40, 1.15f, 0.05,
     {{{{"Bedroll", "携帯用毛布"}, 990,
        {"Soldiers can have a place to sleep now.", ""},
        {"兵士たちにもやっと寝る場所ができた。", ""}},
       {{"The MRV Ration", "MRVレーション"}, 65552,
        {"MRV stands for 'Meals, Ready to Vomit'.", ""},
        {"MRVとは「すぐに吐ける食事」の略。", ""}},
       {{"Drill Instructors", "鬼教官"}, 71035974,
        {"Soldiers will never be lazy again.", ""},
        {"兵士たちはもう二度と怠けない。", ""}}}}},
    {2,
     {"Advanced Forward Base", "改良前線基地"},
     "ADVANCED FORWARD BASE",
     {"An improved base with air conditioner installed.", "エアコンを完備した改良型の基地。"},
     {{{"An improved base with air conditioner ", "エアコンを完備した"},
       {"installed.", "改良型の基地。"}}},
     5, 3400, 340, 1.15f, 0.06,
     {{{{"Vending machine", "自動販売機"}, 8415,
        {"Sells everything you need next to your bed.", ""},
        {"必要な物は何でもベッドの横で買える。", ""}},
       {{"60'' LED TV", "60型液晶TV"}, 557192,
        {"Watch the latest AA+ action hero movies.", ""},
        {"最新のAA+級アクション映画を観よう。", ""}},
       {{"Gamebox Station U", "Gamebox Station U"}, 603805781,
        {"Practice combat skills in video games.", ""},
        {"ビデオゲームで戦闘技術を磨こう。", ""}}}}},
    {3,
     {"Military Factory", "軍事工場"},
     "MILITARY FACTORY",
     {"Build everything on the field to increase efficiency.",
      "あらゆる物を戦場で作って効率アップ。"},
     {{{"Build everything on the field to increase ", "あらゆる物を戦場で作って"},
       {"efficiency.", "効率をアップ。"}}},
     22, 26010, 2601, 1.15f, 0.07,
     {{{{"Working Monkeys", "労働モンキー"}, 64377,
        {"Beats human workers. They don't ask for", "payments."},
        {"人間より働き者。しかも", "給料はいらない。"}},
       {{"Mechanic Arms", "メカニックアーム"}, 4262522,
        {"Machines work 24/7. They don't stop.", ""},
        {"機械は24時間365日休まない。", ""}},
       {{"Automatic Production Complex", "複合自動生産ライン"}, 4619114231,
        {"The machine takes over the whole industry.", ""},
        {"機械が産業のすべてを乗っ取る。", ""}}}}},
    {4,
     {"Underground Base", "地下戦略基地"},
     "UNDERGORUND BASE",
     {"Mysterious underground bases are just badass!", "謎の地下基地は、とにかくカッコいい！"},
     {{{"Mysterious underground bases are just ", "謎の地下基地は、"},
       {"badass!", "とにかくカッコいい！"}}},
     90, 280908, 18727, 1.15f, 0.08,
     {{{{"Recycling System", "リサイクルシステム"}, 463515,
        {"Turns organic wastes produced by the", "crews into food."},
        {"乗組員が出す有機廃棄物を", "食料に変える。"}},
       {{"Ventilation System", "機能的換気システム"}, 30690162,
        {"Pump in neural stimuli to keep crews awake.", ""},
        {"神経刺激を送り込み、乗組員を眠らせない。", ""}},
       {{"Security System", "高度セキュリティシステム"}, 33257622463,
        {"Prevents unwanted personnels from", "entering or leaving."},
        {"招かれざる者の", "出入りを防ぐ。"}}}}},
    {5,
     {"Propaganda Girl", "プロパガンダガール"},
     "PROPAGANDA GIRL",
     {"The most effective way to find new recruits.", "新兵を集める最も効果的な方法。"},
     {{{"The most effective way to find new recruits.", "新兵を集める最も効果的な方法。"},
       {"", ""}}},
     540, 4269801, 213490, 1.15f, 0.09,
     {{{{"Cosmetics", "化粧品"}, 5284073,
        {"Turns the ugly duckling into a swan.", ""},
        {"みにくいアヒルの子を白鳥に変える。", ""}},
       {{"Plastic Surgery", "形成外科手術"}, 349867847,
        {"Transforms a cool guy into a hot gal.", ""},
        {"イケメンを美女に変身させる。", ""}},
       {{"Star Uniform", "“スター”の衣装"}, 379136896083,
        {"Increases the click-through rate by 900%.", ""},
        {"クリック率が900%アップ。", ""}}}}},
    {6,
     {"Super Soldier Machine", "超兵士培養マシン"},
     "SUPER SOLDIER MACHINE",
     {"We creates the best of the best of the BEST!", "最強の中の最強の、さらに最強を生み出す！"},
     {{{"We creates the best of the best of the BEST!", "最強の中の最強の、さらに最強を生み出す！"},
       {"", ""}}},
     2970, 58709772, 2348390, 1.15f, 0.10,
     {{{{"Brainwash Programme", "洗脳プログラム"}, 58124804,
        {"Remove soldiers' fear of pain and death.", ""},
        {"兵士から痛みと死への恐怖を取り除く。", ""}},
       {{"Cybernetic Implants", "サイバネティック・インプラント"}, 3848546318,
        {"Pushes the physical performance over", "the limit."},
        {"身体能力を限界の", "その先へ。"}},
       {{"Genetic Mutation", "遺伝子突然変異体"}, 4170505856916,
        {"Welcome to the next step of human evolution.", ""},
        {"人類の進化の次の段階へようこそ。", ""}}}}},
    {7,
     {"Alien Teleport", "エイリアンテレポーター"},
     "ALIEN TELEPORT",
     {"We always welcome helps from the extraterrestrials.", "地球外生命体の助けはいつでも大歓迎。"},
     {{{"We always welcome helps from the", "地球外生命体の助けは"},
       {"extraterrestrials.", "いつでも大歓迎。"}}},
     13365, 259461288, 22192293, 1.15f, 0.11,
     {{{{"Tractor Beam", "トラクタービーム"}, 549279405,
        {"A conventional transporting method used", "since the 20's."},
        {"20年代から使われている", "伝統的な輸送方法。"}},
       {{"Quantum Transporter", "量子トランスポーター"}, 36368762706,
        {"Makes use of the latest extraterrestrial", "technology."},
        {"最新の地球外テクノロジーを", "活用する。"}},
       {{"Materializer", "高次物質具現化装置"}, 39411280347858,
        {"Just create everything out of the air.", ""},
        {"何もない所から何でも作り出す。", ""}}}}},
    {8,
     {"Summoning Altar", "悪魔召喚の祭壇"},
     "SUMMONING ALTAR",
     {"Make deals with ancient spirits to gain their powers.", "古代の霊と契約し、その力を手に入れる。"},
     {{{"Make deals with ancient spirits to gain ", "古代の霊と契約し、"},
       {"their powers.", "その力を手に入れる。"}}},
     66825, 2638189407, 244155231, 1.13f, 0.13,
     {{{{"Sigil of Leviathan", "レヴィアタンの紋章"}, 4405922535,
        {"May summon demons. Use with caution.", ""},
        {"悪魔を召喚するかも。取扱注意。", ""}},
       {{"Sigil of Lilith", "リリスの紋章"}, 172341616305,
        {"May summon demons. Use with extra ", "caution."},
        {"悪魔を召喚するかも。", "取扱には特に注意。"}},
       {{"Sigil of Lucifer", "ルシファーの紋章"}, 77680557868554,
        {"May summon demons. Use with extreme", "caution!"},
        {"悪魔を召喚するかも。", "取扱には細心の注意を！"}}}}},
    {9,
     {"The Rift", "次元の裂け目"},
     "THE RIFT",
     {"Discover the power from higher dimensions.", "高次元の力を見つけ出せ。"},
     {{{"Discover the power from higher dimensions.", "高次元の力を見つけ出せ。"}, {"", ""}}},
     501187, 44219755031, 4210987751, 1.11f, 0.15,
     {{{{"Unmanned Drones", "無人ドローン"}, 55109642282,
        {"Scout the unknown world to get precious", "data."},
        {"未知の世界を偵察し、", "貴重なデータを得る。"}},
       {{"Cryo Capsules", "冷凍カプセル"}, 1261586275102,
        {"Send in scientists to do field researches.", ""},
        {"科学者を送り込み、現地調査を行う。", ""}},
       {{"The Gate", "ゲート"}, 232844452282041,
        {"Make full connection with higher dimensions.", ""},
        {"高次元と完全につながる。", ""}}}}},
}};

// Suffixes indexed by k − 1 and joined straight onto the English name, hence the leading
// apostrophe: "Military Factory's attack power x20". The factors are plain text, so a change to
// kUpgradeMultipliers has to be repeated here and in the Japanese array.
constexpr std::array<const char*, 3> kEffectEnglish{
    "'s attack power x2", "'s attack power x20", "'s attack power x200"};
// The particle が is left out because japaneseEffectLines places it before or after the line break,
// depending on the category.
constexpr std::array<const char*, 3> kEffectJapanese{"2倍にアップ", "20倍にアップ", "200倍にアップ"};

// Where the Japanese effect line breaks: most categories after "が", 2 and 6 after
// "Battle Power", 7 after "の".
std::array<std::string, 2> japaneseEffectLines(const ForwardBaseInfo& info, int k) {
    // This is the same Japanese name that panelName returns, so a rename in the table reaches both
    // places.
    const std::string name = std::string("『") + info.name.japanese + "』";
    // Upgrade 2 of category 4 is the one text with this phrase in lower case.
    const std::string power = (info.category == 4 && k == 2) ? "battle power" : "Battle Power";
    // There is no range check here: k must already be 1..3, which upgradeTextLines ensures before
    // it calls.
    const std::string amount = kEffectJapanese[k - 1];
    // The break depends on the category number, not on measured text width, so after a name is
    // lengthened its case here may need another look.
    switch (info.category) {
    case 2:
    // Category 2 with k = 1 gives 『改良前線基地』の Battle Power, then が2倍にアップ.
    case 6: return {name + "の " + power, "が" + amount};
    // Category 7 with k = 1 gives 『エイリアンテレポーター』の, then Battle Power が2倍にアップ.
    case 7: return {name + "の", power + " が" + amount};
    // Category 1 with k = 2 gives 『前線基地』の Battle Power が, then 20倍にアップ.
    default: return {name + "の " + power + " が", amount};
    }
}

// "%d%d" of (n / 10, n mod 10): 1 → "01", 10 → "10".
std::string twoDigits(int n) { return std::to_string(n / 10) + std::to_string(n % 10); }

}  // namespace

// Category 3 becomes ForwardBase/forward_base03.png. The zero padding is part of the file name, so
// a plain to_string would give a different path.
std::string buildingPicture(int category) { return "ForwardBase/forward_base" + twoDigits(category) + ".png"; }

// The file name is the same as the building picture's, and the folder alone tells them apart. The
// spaces in the folder name belong to the path.
std::string outlinePicture(int category) {
    return "UI/forward base outline/forward_base" + twoDigits(category) + ".png";
}

std::string wallPicture(int category) { return "BG/wall" + twoDigits(category) + ".png"; }

// The category goes through twoDigits, but k just gets a fixed 0 in front, which suits one-digit
// values: category 3 with k = 2 gives UI/forward base upgrades/03_02.png.
std::string upgradeIconPicture(int category, int k) {
    return "UI/forward base upgrades/" + twoDigits(category) + "_0" + std::to_string(k) + ".png";
}

const ForwardBaseInfo* forwardBase(int category) {
    // The row is found by its position, not by its category field, so the rows must stay in
    // category order without gaps. The pointer refers to constant static storage: it stays valid
    // for the whole run and must not be freed.
    return isForwardBaseCategory(category) ? &kForwardBases[category - 1] : nullptr;
}

const char* panelName(const ForwardBaseInfo& info, Language language) {
    // The English panel name is a field of its own, not derived from the dialog name, so an
    // English rename means editing both.
    return language == Language::Japanese ? info.name.japanese : info.panelNameEnglish;
}

bool isUpgradeUnlocked(int k, int64_t quantity) {
    // k is tested before it is used as an index, and && stops there for a bad k. The threshold is
    // inclusive: for k = 1, 19 bases give false and 20 give true. Earlier upgrades are not looked
    // at, so 100 bases unlock all three even if none is bought.
    return k >= 1 && k <= kUpgradesPerCategory && quantity >= kUpgradeUnlockQuantity[k - 1];
}

std::array<std::string, 4> upgradeTextLines(int category, int k, Language language) {
    const ForwardBaseInfo* info = forwardBase(category);
    // Both checks must come before upgrades[k - 1] and the effect arrays are indexed. The {}
    // yields four empty strings, so the result always has four entries to read.
    if (info == nullptr || k < 1 || k > kUpgradesPerCategory) return {};
    const UpgradeInfo& upgrade = info->upgrades[k - 1];
    if (language == Language::English) {
        // English needs one line for the effect, so the flavour takes the second and third entries
        // and the fourth is blank. The std::string around the name is required, because two char
        // pointers cannot be joined with +.
        return {std::string(info->name.english) + kEffectEnglish[k - 1], upgrade.flavourEnglish[0],
                upgrade.flavourEnglish[1], ""};
    }
    // Japanese spends two lines on the effect, so its flavour starts at index 2 instead of 1;
    // callers must not assume one fixed position for both languages.
    auto effect = japaneseEffectLines(*info, k);
    return {effect[0], effect[1], upgrade.flavourJapanese[0], upgrade.flavourJapanese[1]};
}

}  // namespace catalogue
