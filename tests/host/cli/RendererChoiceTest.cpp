#include <gtest/gtest.h>

#include "host/desktop/app/RendererChoice.h"

using namespace tg::desktop;

TEST(RendererChoice, TheSettingWinsAndAutoFollowsTheGpu) {
    struct Case { const char* setting; bool device; bool forced; bool software; bool problem; };
    const Case cases[] = {
        {"auto", true, false, false, false},
        {"auto", false, false, true, false},   // no GPU: the only GL would be a software one
        {"auto", true, true, true, false},     // Mesa told to draw in software
        {"", false, false, true, false},
        {"gpu", false, true, false, false},    // asked for by name: the GL renderer even so
        {"software", true, false, true, false},
        {"vulkan", true, false, false, true},  // unknown: reported, taken as auto
        {"GPU", false, false, true, true},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_EQ(chooseSoftwareRenderer(c.setting, {c.device, c.forced}, problem), c.software) << c.setting;
        EXPECT_EQ(!problem.empty(), c.problem) << c.setting << ": " << problem;
    }
}
