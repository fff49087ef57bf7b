#pragma once
// The busiest battlefield (bench/BusiestBattlefield.h) with the process-wide HTTP client
// replying into the Director's frame and the desktop's clock behind the bridge, built once
// per process (Google Benchmark calls a benchmark several times), for the benchmarks that
// talk to the tests' loopback server. Also the percentile the frame figures are read with.
#include <algorithm>
#include <memory>
#include <vector>

#include "bench/BusiestBattlefield.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/HttpClient.h"
#include "game/services/CommonFunction.h"

namespace bench {

// The device clock the heart counter reads, as the desktop bridge gives it.
class ClockHost : public CommonFunction {
public:
    int getCurrentTime() override { return static_cast<int>(tg::clock::now()); }
};

struct OnlineRig {
    Battlefield field;
    bool ok = false;
    OnlineRig() {
        tg::log::setQuiet(true);
        ok = field.build();
        CommonFunction::install(std::make_unique<ClockHost>());
        tg::HttpClient::getInstance().setMainThreadQueue(tg::Director::getInstance()->getMainThreadQueue());
    }
    ~OnlineRig() { tg::HttpClient::getInstance().shutdown(); }
};

inline OnlineRig& onlineRig() {
    static OnlineRig r;
    return r;
}

inline double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

}  // namespace bench
