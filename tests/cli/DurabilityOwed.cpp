// The least the items a save holds cost, in points, for scripts/durability: the bases of
// each category (the prices of the 1st..nth), the upgrades bought, the mother-base levels
// and the missiles in stock (the i-th one still held was bought with at least i-1 in stock,
// and missile prices grow with the stock). Repairs and missiles spent leave nothing to
// count, so this is a lower bound of what was paid: a save whose points spent
// (DATA_SAVE_TOTAL_SCORE - DATA_SAVE_SCORE, in tenths) fall below ten times it holds an
// item whose price was refunded.
//
//   durability_owed KEY=VALUE ...   (the save's item keys as `save list` shows them)
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "game/battle/catalogue/ForwardBaseCatalogue.h"
#include "game/battle/catalogue/ForwardBaseRules.h"
#include "game/battle/catalogue/MotherBaseCatalogue.h"
#include "game/core/Saturate.h"
#include "game/core/SaveKeys.h"

int main(int argc, char** argv) {
    std::map<std::string, std::string> save;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const size_t eq = arg.find('=');
        if (eq == std::string::npos) {
            std::fprintf(stderr, "durability_owed: expected KEY=VALUE, got \"%s\"\n", argv[i]);
            return 2;
        }
        save[arg.substr(0, eq)] = arg.substr(eq + 1);
    }
    auto number = [&](const std::string& key) {
        auto it = save.find(key);
        return it == save.end() ? 0LL : std::atoll(it->second.c_str());
    };
    auto owned = [&](const std::string& key) {
        auto it = save.find(key);
        return it != save.end() && (it->second == "true" || it->second == "1");
    };
    int64_t owed = 0;
    for (int c = catalogue::kFirstCategory; c <= catalogue::kLastCategory; ++c) {
        const int64_t bases = number(SaveKey::indexed(SaveKey::DATA_SAVE_USER_LATER_LEVEL, c));
        for (int64_t n = 0; n < bases && owed != kInt64Max; ++n)
            owed = saturatingAdd(owed, catalogue::priceForNextBase(c, n));
        for (int k = 1; k <= catalogue::kUpgradesPerCategory; ++k)
            if (owned(SaveKey::indexed(SaveKey::DATA_UNLOCK_LIST, c, k - 1)))
                owed = saturatingAdd(owed, catalogue::forwardBase(c)->upgrades[size_t(k - 1)].price);
    }
    const int64_t levels = number(SaveKey::indexed(SaveKey::DATA_SAVE_USER_LATER_LEVEL, 0));
    for (int64_t n = 0; n < levels && n < catalogue::kMotherBaseLevels - 1; ++n)
        owed = saturatingAdd(owed, catalogue::motherBaseLevelUpPrice(int(n)));
    const int64_t missiles = number(SaveKey::DEFENSE_LEVEL);
    for (int64_t n = 0; n < missiles && n < catalogue::kMaxMissiles; ++n)
        owed = saturatingAdd(owed, catalogue::missilePrice(int(n)).value_or(0));
    std::printf("%lld\n", static_cast<long long>(owed));
    return 0;
}
