/*
 * Checks how the game chooses between SDL's OpenGL and software renderers. The first test hands
 * renderer names straight to the rasteriser check; the fixture's tests start the whole game on a
 * virtual display and read its choice from the log on stderr. These skip themselves where the
 * display tool, or in the second one OpenGL itself, is lacking.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameRun.h"
#include "engine/sdl/SdlPlatform.h"

namespace gillwick::app {
namespace {

TEST(CpuRasteriser, IsToldFromGraphicsChipsByOpenGlsRendererName) {
    struct Case {
        const char* renderer;
        bool onTheCpu;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        // Radeon's name carries the LLVM it compiles shaders with; that is still a chip.
        {"AMD Radeon RX 580 Series (radeonsi, polaris10, LLVM 15.0.6, DRM 3.49)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::SdlPlatform::IsCpuRasteriser(c.renderer), c.onTheCpu) << c.renderer;
    }
}

// A real window on a virtual display, whose OpenGL is Mesa's CPU rasteriser (or none at all).
constexpr const char* DISPLAY = test::GameRun::VIRTUAL_DISPLAY;
constexpr const char* SHORT_RUN = "--seconds 1";

class WindowRenderer : public testing::Test {
  protected:
    void SetUp() override {
        // A skip raised in SetUp keeps the test body from running, so the game is not started
        // without a display.
        if (!test::GameRun::HasVirtualDisplay()) {
            GTEST_SKIP() << "xvfb-run is not installed (scripts/deps.sh installs it)";
        }
    }

    // The environment text is joined directly to the display command, so it must end in a space.
    std::string RunWith(const std::string& environment) {
        EXPECT_EQ(run.Run(SHORT_RUN, environment + DISPLAY), 0) << run.Stderr();
        return run.Stderr();
    }

    test::GameRun run;
};

TEST_F(WindowRenderer, WithoutAGraphicsChipTheGameDrawsInSoftware) {
    // env -u drops the variable should the surrounding shell have set it, which leaves the choice
    // to the game.
    std::string log = RunWith("env -u SDL_RENDER_DRIVER ");
    EXPECT_NE(log.find("Drawing with SDL's software renderer"), std::string::npos) << log;
}

TEST_F(WindowRenderer, OpenGlAskedForByNameIsKept) {
    std::string log = RunWith("SDL_RENDER_DRIVER=opengl ");
    if (log.find("No accelerated drawing") != std::string::npos) {
        GTEST_SKIP() << "this machine has no OpenGL at all";
    }
    EXPECT_NE(log.find("Drawing with SDL's opengl renderer"), std::string::npos) << log;
    EXPECT_EQ(log.find("draws in software instead"), std::string::npos) << log;
}

}  // namespace
}  // namespace gillwick::app
