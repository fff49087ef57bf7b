/*
 * Holds the narration tables for both stories and hands out copies by language. The ending's first
 * upper line is computed for each call from the war's length; all other lines are fixed text.
 */
#include "game/scenes/StoryLines.h"

#include <cstdio>

#include "game/scenes/ElapsedTime.h"

namespace {

// The first group is the upper lines, the second the lower ones. Index p in both makes page p, so
// a line added or moved in one group must be matched in the other.
const StoryLines kOpeningEn = {
    {"In Year 20xx.", "Upon contact, Vidoda started to evolve into different forms.", "Many cities were destroyed.",
     "But we won't give up.", "One man is powerless, but one trillion will make different!"},
    {"A girl made contact with an unknown creature: Vidoda.", "Eventually, its power became overwhelming.",
     "Humanity's existence was at stake.", "We are going fight back.", "We are the united force of the Earth!"},
};

const StoryLines kOpeningJa = {
    {"20XX年。", "接触をきっかけに、ヴィドーダは様々な姿へと進化を始めた。", "多くの都市が破壊された。",
     "だが、我々はあきらめない。", "一人の力は小さくとも、一兆人が集まれば未来は変わる！"},
    {"一人の少女が、未知の生命体ヴィドーダと接触した。", "やがて、その力は圧倒的なものとなった。",
     "人類の存亡が危ぶまれた。", "今こそ反撃の時だ。", "我らは地球の連合軍、テラガード隊！"},
};

const StoryLines kEndingEn = {
    {"", "The last evolution form of Vidoda was defeated.", "Now facing the start of a good new day...",
     "However, peace didn't last long.", "It looks like Vidoda had started self replicating..."},
    {"The dawn of humanity had come.", "Many good men died for the safety of the Earth.",
     "Our brave warriors could finally take a rest.", "A new threat had appeared!", "And is returning with more power!"},
};

const StoryLines kEndingJa = {
    {"", "ヴィドーダの最終進化形態は倒された。", "新しく穏やかな一日の始まりを迎え…",
     "しかし、平和は長くは続かなかった。", "ヴィドーダは自己増殖を始めていたらしい…"},
    {"人類に夜明けが訪れた。", "地球を守るため、多くの勇士が散っていった。",
     "勇敢な戦士たちは、ようやく休息を得た。", "新たな脅威が現れたのだ！", "さらなる力を得て、戻ってくる！"},
};

}  // namespace

StoryLines openingLines(bool japanese) { return japanese ? kOpeningJa : kOpeningEn; }

StoryLines endingLines(bool japanese, int64_t warSeconds) {
    // A copy, so that writing the war's length below leaves the shared constant unchanged.
    StoryLines lines = japanese ? kEndingJa : kEndingEn;
    lines.upper[0] = warLengthLine(warSeconds, japanese);
    return lines;
}

std::string warLengthLine(int64_t warSeconds, bool japanese) {
    const ElapsedTime t = splitElapsed(warSeconds);
    // Minutes and seconds are split into digits to keep a leading zero: 1 hour, 2 minutes and 5
    // seconds give 1, 0, 2, 0, 5 and print as "1 hours 02 minutes 05 seconds".
    const long long h = t.hours, m1 = t.minutes / 10, m0 = t.minutes % 10, s1 = t.seconds / 10, s0 = t.seconds % 10;
    // The size is in bytes, and the Japanese characters take several bytes each in UTF-8. snprintf
    // cuts off a longer text instead of overrunning the buffer.
    char text[192];  // room for the widest int64 hours
    if (japanese) std::snprintf(text, sizeof text, "%lld時間%lld%lld分%lld%lld秒の戦いの後…", h, m1, m0, s1, s0);
    else std::snprintf(text, sizeof text, "After the war of %lld hours %lld%lld minutes %lld%lld seconds...", h, m1, m0, s1, s0);
    return text;
}
