#include "game/services/CommonFunction.h"

namespace {
// Answers every operation with its default until a host installs its realisation.
class NoHostCommonFunction final : public CommonFunction {};

std::unique_ptr<CommonFunction>& installed() {
    // Never destroyed: callers may still reach the bridge while statics are torn down.
    static auto* slot = new std::unique_ptr<CommonFunction>();
    return *slot;
}
}  // namespace

CommonFunction* CommonFunction::getInstance() {
    static auto* noHost = new NoHostCommonFunction();
    auto& current = installed();
    return current ? current.get() : noHost;
}

void CommonFunction::install(std::unique_ptr<CommonFunction> realisation) {
    installed() = std::move(realisation);
}
