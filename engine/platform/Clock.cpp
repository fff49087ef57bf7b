/*
 * Answers time queries from either a frozen value or the system clock plus an offset, with g_fixed
 * choosing between them.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <cmath>

namespace tg::clock {
namespace {
bool g_fixed = false;
double g_fixedTime = 0;
double g_offset = 0;

double systemSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

double nowSeconds() { return g_fixed ? g_fixedTime : systemSeconds() + g_offset; }
// floor rounds down before 1970 too: -0.5 gives -1, where a plain cast gives 0.
int64_t now() { return static_cast<int64_t>(std::floor(nowSeconds())); }
void setFixed(double unixSeconds) { g_fixed = true; g_fixedTime = unixSeconds; }
void advance(double seconds) { if (g_fixed) g_fixedTime += seconds; else g_offset += seconds; }
void useSystemTime() { g_fixed = false; g_offset = 0; }

}  // namespace tg::clock
