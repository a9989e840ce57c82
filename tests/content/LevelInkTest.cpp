#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/GameUITemplate.h"
#include "content/LevelFile.h"
#include "content/QuestListTemplate.h"
#include "content/ScoreTextTemplate.h"
#include "engine/art/RgbaImage.h"
#include "engine/art/SvgRasterizer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Resources.h"
#include "level/QuestItem.h"
#include "level/ScoreController.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
namespace content = gillwick::content;

const std::filesystem::path ASSETS{GILLWICK_TEST_ASSETS_DIR};

// Both the level camera and the display's camera show 10 units of height: at 720 lines a unit
// is 72 pixels.
constexpr double PIXELS_PER_UNIT = 72.0;
// Contrast asked of text, and of the pictures that carry meaning, in the usual readability
// guidelines.
constexpr double TEXT_CONTRAST = 4.5;
constexpr double GRAPHIC_CONTRAST = 3.0;
// A rim thinner than this is lost in the letters' own smoothing.
constexpr double LEAST_RIM_PIXELS = 1.0;

struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

// Screens show 8 bits a channel, so the light of each of the 256 levels is all there is.
double Linear(double channel) {
    static const std::array<double, 256> light = [] {
        std::array<double, 256> levels{};
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const double c = static_cast<double>(i) / 255.0;
            levels[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return levels;
    }();
    return light[static_cast<std::size_t>(std::lround(std::clamp(channel, 0.0, 1.0) * 255.0))];
}

double Luminance(Rgb c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double Contrast(Rgb a, Rgb b) {
    double lighter = std::max(Luminance(a), Luminance(b));
    double darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

Rgb Over(const engine::Color& ink, Rgb ground) {
    return {ink.a * ink.r + (1 - ink.a) * ground.r, ink.a * ink.g + (1 - ink.a) * ground.g,
            ink.a * ink.b + (1 - ink.a) * ground.b};
}

std::string Shown(Rgb c) {
    std::ostringstream out;
    out << "rgb(" << std::lround(c.r * 255) << ", " << std::lround(c.g * 255) << ", "
        << std::lround(c.b * 255) << ")";
    return out.str();
}

std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const engine::Transform* up = object.transform().parent(); up != nullptr;
         up = up->parent()) {
        path = up->gameObject()->name() + "/" + path;
    }
    return path;
}

// The pixels of a picture that hide what is behind them more than they let it through.
std::vector<engine::Color> SolidPixels(const engine::RgbaImage& image) {
    std::vector<engine::Color> solid;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const engine::RgbaImage::Pixel p = image.At(x, y);
            if (p.a >= 128) {
                solid.push_back({p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f});
            }
        }
    }
    return solid;
}

struct Backdrop {
    std::string art;
    std::vector<Rgb> colours;
};

// The distinct colours of a box of the picture `art` rasterised at width x height pixels.
Backdrop Sample(engine::SvgRasterizer& rasterizer, const std::string& art, int width, int height,
                engine::RgbaImage::Box box) {
    const engine::RgbaImage image = rasterizer.Rasterize(art, width, height);
    std::set<std::array<std::uint8_t, 3>> seen;
    for (int y = box.y; y < box.y + box.height; ++y) {
        for (int x = box.x; x < box.x + box.width; ++x) {
            const engine::RgbaImage::Pixel p = image.At(x, y);
            seen.insert({p.r, p.g, p.b});
        }
    }
    Backdrop backdrop{art, {}};
    for (const auto& [r, g, b] : seen) {
        backdrop.colours.push_back({r / 255.0, g / 255.0, b / 255.0});
    }
    return backdrop;
}

// Every stage backdrop the levels use, as the colours of its pixels on a coarse grid: the
// camera roams the whole stage, so any of them can lie behind a text.
std::vector<Backdrop> StageBackdrops(engine::SvgRasterizer& art) {
    std::set<std::string> used;
    for (const auto& entry : std::filesystem::directory_iterator(ASSETS / "levels")) {
        content::LevelFile::Result read = content::LevelFile::Load(entry.path(), ASSETS / "art");
        if (read.level) {
            used.insert(read.level->stage.background);
        }
    }
    std::vector<Backdrop> backdrops;
    for (const std::string& path : used) {
        backdrops.push_back(Sample(art, path, 96, 56, {0, 0, 96, 56}));
    }
    return backdrops;
}

// A text reads where its letters stand out from the ground, or from a rim around them that
// hides the ground.
void ExpectReads(const engine::TextMesh& text, const Backdrop& backdrop) {
    const double linePixels =
        text.characterSize * text.transform()->lossyScale().y * PIXELS_PER_UNIT;
    const bool rimmed =
        text.outlineColor.a > 0.0f && text.outlineWidth * linePixels >= LEAST_RIM_PIXELS;
    int unread = 0;
    Rgb worst;
    for (Rgb ground : backdrop.colours) {
        const Rgb around = rimmed ? Over(text.outlineColor, ground) : ground;
        if (Contrast(Over(text.color, around), around) < TEXT_CONTRAST) {
            worst = ground;
            ++unread;
        }
    }
    EXPECT_EQ(unread, 0) << Shown(Over(text.color, {})) << " letters"
                         << (rimmed ? " with a rim" : " without a rim") << " do not read on "
                         << unread << " colours of " << backdrop.art << ", such as "
                         << Shown(worst);
}

// The in-level display and a floating score text, made from their templates, over every stage
// backdrop of the levels.
class LevelInkTest : public testing_support::EngineTest {
  protected:
    LevelInkTest() {
        content::GameUITemplate::Register();
        content::ScoreTextTemplate::Register();
        display =
            engine::Object::Instantiate(engine::Resources::Load(content::GameUITemplate::PATH));
        scoreText = engine::Object::Instantiate(
            engine::Resources::Load(gillwick::ScoreController::SCORE_GO));
    }

    std::vector<engine::TextMesh*> TextsOverTheStage() const {
        std::vector<engine::TextMesh*> texts;
        for (GameObject* root : {display, scoreText}) {
            for (engine::TextMesh* text : root->GetComponentsInChildren<engine::TextMesh>(true)) {
                texts.push_back(text);
            }
        }
        return texts;
    }

    std::vector<engine::SpriteRenderer*> MissionStars() const {
        std::vector<engine::SpriteRenderer*> stars;
        for (gillwick::QuestItem* row :
             display->GetComponentsInChildren<gillwick::QuestItem>(true)) {
            for (GameObject* star : {row->starNo, row->starYes}) {
                stars.push_back(star->GetComponent<engine::SpriteRenderer>());
            }
        }
        return stars;
    }

    engine::SvgRasterizer art{ASSETS / "art"};
    const std::vector<Backdrop> backdrops = StageBackdrops(art);
    GameObject* display = nullptr;
    GameObject* scoreText = nullptr;
};

TEST_F(LevelInkTest, EveryTextOverTheStageReadsOnEveryBackdrop) {
    ASSERT_GE(backdrops.size(), 2u) << "the reef and the deep";
    const std::vector<engine::TextMesh*> texts = TextsOverTheStage();
    ASSERT_GE(texts.size(), 10u) << "the counters, the combo, the missions, the power-ups";
    for (const engine::TextMesh* text : texts) {
        SCOPED_TRACE(PathOf(*text->gameObject()));
        for (const Backdrop& backdrop : backdrops) {
            ExpectReads(*text, backdrop);
        }
    }
}

// The loading and result windows show the same list on their light panel: dark letters there,
// and no dark rim smudging them.
TEST_F(LevelInkTest, OnALightPanelTheMissionListReadsOnThePanel) {
    // ui/window_panel.svg is 1200 x 800 with its content at x 80..1120, y 170..720.
    const Backdrop panel = Sample(art, "ui/window_panel.svg", 120, 80, {8, 17, 104, 55});
    GameObject& window = *GameObject::Create("Window");
    content::QuestListTemplate::BuildOnPanel(window, {}, 0.8f,
                                             content::QuestListTemplate::Mode::LOADING_SCREEN);
    const auto texts = window.GetComponentsInChildren<engine::TextMesh>(true);
    ASSERT_EQ(texts.size(), 6u);
    for (const engine::TextMesh* text : texts) {
        SCOPED_TRACE(PathOf(*text->gameObject()));
        ExpectReads(*text, panel);
    }
}

// A star reads where its rim stands out from the ground, or enough of the picture itself
// does: a dark stroke around a gold star is enough, a faint line inside a dim one is not.
TEST_F(LevelInkTest, EveryMissionStarReadsOnEveryBackdrop) {
    constexpr double ENOUGH_OF_IT = 0.25;
    const std::vector<engine::SpriteRenderer*> stars = MissionStars();
    ASSERT_EQ(stars.size(), 6u) << "an empty and an earned star on each of three rows";
    for (const engine::SpriteRenderer* star : stars) {
        SCOPED_TRACE(PathOf(*star->gameObject()) + " " + star->sprite());
        const engine::Material& picture = star->materials.front();
        const std::vector<engine::Color> pixels =
            SolidPixels(art.Rasterize(star->sprite(), 32, 32));
        ASSERT_FALSE(pixels.empty());
        const bool rimmed =
            picture.outlineColor.a > 0.0f &&
            picture.GetFloat(engine::Material::OUTLINE) * PIXELS_PER_UNIT >= LEAST_RIM_PIXELS;
        for (const Backdrop& backdrop : backdrops) {
            int unseen = 0;
            Rgb worst;
            for (Rgb ground : backdrop.colours) {
                if (rimmed &&
                    Contrast(Over(picture.outlineColor, ground), ground) >= GRAPHIC_CONTRAST) {
                    continue;
                }
                const auto standing = std::count_if(
                    pixels.begin(), pixels.end(), [ground](const engine::Color& pixel) {
                        return Contrast(Over(pixel, ground), ground) >= GRAPHIC_CONTRAST;
                    });
                if (static_cast<double>(standing) < ENOUGH_OF_IT * pixels.size()) {
                    worst = ground;
                    ++unseen;
                }
            }
            EXPECT_EQ(unseen, 0) << "lost on " << unseen << " colours of " << backdrop.art
                                 << ", such as " << Shown(worst);
        }
    }
}

}  // namespace
