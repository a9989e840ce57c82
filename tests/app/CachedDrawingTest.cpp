#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "app/GameRun.h"

namespace gillwick::app::test {
namespace {

// The drawing caches keep pictures ready-made between frames; what they show must be what
// drawing every picture afresh shows. Each row is a seeded headless run of the real binary
// whose screenshot (the last of a second of drawn frames) is taken twice, with the caches and
// without, from the same fresh install.
struct Shot {
    const char* name;
    const char* arguments;
    const char* script;
    int frames;
};

// The main screen shows about two seconds after the start, under the first day's reward; the
// autopilot wins 1-1, tips and all, in about 85 s; 1-15 and 2-14 have the most on stage of
// their worlds.
const Shot SHOTS[] = {
    {"DailyRewardOverTheMainScreen", "", "", 240},
    {"MainScreen", "", "2.5 tap Take", 300},
    {"WorldScreen", "", "2.5 tap Take\n3.5 tap Play", 390},
    {"FishScreen", "", "2.5 tap Take\n3.5 tap Play\n5 tap WorldCard1\n7 tap Level1", 600},
    {"LoadingWindow", "", "2.5 tap Take\n3.5 tap Play\n5 tap WorldCard1\n7 tap Level1\n9 tap Play",
     720},
    {"LoadingWindowInRussian", "--lang ru",
     "2.5 tap Take\n3.5 tap Play\n5 tap WorldCard1\n7 tap Level1\n9 tap Play", 720},
    {"Level1-15", "--level 1-15 --bot", "", 900},
    {"Level2-14", "--level 2-14 --bot", "", 900},
    {"PausedLevel", "--level 1-15", "3 tap TapArea\n5 tap Pause", 420},
    {"ResultWindow", "--level 1-1 --bot", "", 5700},
};

void PrintTo(const Shot& shot, std::ostream* out) {
    *out << shot.name;
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface ReadPng(const std::filesystem::path& file) {
    return Surface(cairo_image_surface_create_from_png(file.c_str()), &cairo_surface_destroy);
}

// How far two pictures of one size are apart: the largest difference of a colour channel,
// and how many pixels differ by more than the tolerance.
struct Difference {
    int largest = 0;
    int pixelsOver = 0;
};

Difference Compare(cairo_surface_t* a, cairo_surface_t* b, int tolerance) {
    Difference difference;
    const int width = cairo_image_surface_get_width(a);
    const int height = cairo_image_surface_get_height(a);
    const int strideA = cairo_image_surface_get_stride(a);
    const int strideB = cairo_image_surface_get_stride(b);
    const unsigned char* rowsA = cairo_image_surface_get_data(a);
    const unsigned char* rowsB = cairo_image_surface_get_data(b);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int pixel = 0;
            for (int channel = 0; channel < 4; ++channel) {
                pixel = std::max(pixel, std::abs(rowsA[y * strideA + x * 4 + channel] -
                                                 rowsB[y * strideB + x * 4 + channel]));
            }
            difference.largest = std::max(difference.largest, pixel);
            difference.pixelsOver += pixel > tolerance ? 1 : 0;
        }
    }
    return difference;
}

class CachedDrawingTest : public ::testing::TestWithParam<Shot> {
  protected:
    // Two channel steps of 255: the rounding of a blend done in another order.
    static constexpr int TOLERANCE = 2;

    // The screenshot of the row's run, drawn with or without the caches.
    std::filesystem::path Screenshot(bool cached) {
        const std::string name = cached ? "cached" : "afresh";
        std::filesystem::remove_all(run.folder / "data");
        run.Write("settings.toml",
                  std::string("[window]\ncached_drawing = ") + (cached ? "true" : "false") + "\n");
        const Shot& shot = GetParam();
        const std::filesystem::path script = run.Write("script.txt", shot.script);
        const std::filesystem::path png = run.folder / (name + ".png");
        const int status = run.Run("--headless --seed 3 --frames " + std::to_string(shot.frames) +
                                   " --input '" + script.string() + "' --screenshot '" +
                                   png.string() + "' " + run.ReportFlag() + " " + shot.arguments);
        EXPECT_EQ(status, 0) << run.Stderr();
        EXPECT_EQ(run.Report()["inputMisses"], nlohmann::json::array())
            << "the run reached its screen";
        return png;
    }

    GameRun run;
};

TEST_P(CachedDrawingTest, LooksAsIfDrawnAfresh) {
    Surface afresh = ReadPng(Screenshot(false));
    Surface cached = ReadPng(Screenshot(true));
    ASSERT_EQ(cairo_surface_status(afresh.get()), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_surface_status(cached.get()), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(afresh.get()), 1280);
    ASSERT_EQ(cairo_image_surface_get_height(afresh.get()), 720);
    ASSERT_EQ(cairo_image_surface_get_width(cached.get()), 1280);
    ASSERT_EQ(cairo_image_surface_get_height(cached.get()), 720);

    const Difference difference = Compare(afresh.get(), cached.get(), TOLERANCE);
    EXPECT_EQ(difference.pixelsOver, 0) << "largest channel difference " << difference.largest;
}

INSTANTIATE_TEST_SUITE_P(Screens, CachedDrawingTest, ::testing::ValuesIn(SHOTS),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace gillwick::app::test
