/*
 * Checks the path from recipe text through parser and synthesizer to WAV bytes, then applies the
 * same path to the recipes in the game's sounds folder. Short recipes written in the tests pin
 * down clip length, header fields, repeatability, the loop seam, peak scaling and silence at the
 * ends of an effect. The folder tests parse each JSON file found, look for a fixed list of clip
 * names, and hold effects to limits on length and loudness.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "synth/RecipeParser.h"
#include "synth/Synthesizer.h"
#include "synth/WavWriter.h"

namespace gillwick::synth {
namespace {

AudioBuffer Render(const std::string& recipe) {
    return Synthesizer::Render(RecipeParser::Parse(recipe));
}

// Reads a little-endian number by starting at its highest byte and shifting left: 44 AC 00 00 in
// hex becomes 0x0000AC44, which is 44100. Size may be at most 4, as more would push the top bytes
// out of the result, and at + size must lie within bytes, since nothing here checks it.
std::uint32_t Le(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | bytes[at + i];
    }
    return value;
}

// Takes exactly four bytes, so a shorter chunk name is compared with its padding, as in "fmt "
// with a trailing space.
std::string Tag(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::string(bytes.begin() + at, bytes.begin() + at + 4);
}

struct ClipShape {
    const char* what;
    std::string recipe;
    std::uint32_t channels;
    std::uint32_t frames;
};

// Frame counts are seconds times 44100. The effect ends at 0.1 + 0.2 + 0.05 = 0.35 s, which is
// 4410 + 11025 = 15435 frames. The music has 9 beats of 60 / 90 s, so 6 s or 264600 frames, and
// its 4 s release adds nothing to that.
const ClipShape CLIP_SHAPES[] = {
    // Lasts until its latest layer is silent: 0.1 s late + 0.2 s held + 0.05 s release.
    {"effect",
     R"({"type": "effect", "layers": [
          {"wave": "sine", "length": 0.05, "pitch": 440},
          {"wave": "saw", "start": 0.1, "length": 0.2, "pitch": "C3",
           "envelope": {"release": 0.05}}]})",
     1, 4410 + 11025},
    // A loop is exactly its bars long, however far its notes ring: 3 bars of 3 beats at 90 bpm.
    {"music",
     R"({"type": "music", "tempo": 90, "beatsPerBar": 3, "bars": 3,
         "instruments": {"pad": {"wave": "triangle", "envelope": {"release": 4}}},
         "tracks": [{"instrument": "pad", "notes": "C4:3 |"}]})",
     2, 264600},
};

// GoogleTest finds this by argument-dependent lookup and prints the short name in failures instead
// of the raw bytes of the struct.
void PrintTo(const ClipShape& shape, std::ostream* out) {
    *out << shape.what;
}

class ClipShapeTest : public testing::TestWithParam<ClipShape> {};

TEST_P(ClipShapeTest, WavHeaderDescribesTheRecipesClip) {
    const ClipShape& shape = GetParam();
    const AudioBuffer buffer = Render(shape.recipe);
    ASSERT_EQ(buffer.Frames(), shape.frames);
    const std::vector<std::uint8_t> wav = WavWriter::Encode(buffer);
    // Two bytes per 16-bit sample: 15435 * 1 * 2 = 30870 for the effect and 264600 * 2 * 2 =
    // 1058400 for the music.
    const std::uint32_t dataBytes = shape.frames * shape.channels * 2;
    // Must stop the test on failure, because the reads below use fixed offsets into the header
    // without a bounds check.
    ASSERT_EQ(wav.size(), WavWriter::HEADER_BYTES + dataBytes);
    EXPECT_EQ(Tag(wav, 0), "RIFF");
    // The RIFF size leaves out the tag and the size field itself, 8 bytes together.
    EXPECT_EQ(Le(wav, 4, 4), wav.size() - 8);
    EXPECT_EQ(Tag(wav, 8), "WAVE");
    EXPECT_EQ(Tag(wav, 12), "fmt ");
    EXPECT_EQ(Le(wav, 16, 4), 16u);
    EXPECT_EQ(Le(wav, 20, 2), 1u);  // PCM
    EXPECT_EQ(Le(wav, 22, 2), shape.channels);
    EXPECT_EQ(Le(wav, 24, 4), 44100u);
    // Bytes per second: 88200 for the mono effect, 176400 for the stereo music.
    EXPECT_EQ(Le(wav, 28, 4), 44100u * shape.channels * 2);
    EXPECT_EQ(Le(wav, 32, 2), shape.channels * 2);
    EXPECT_EQ(Le(wav, 34, 2), 16u);
    EXPECT_EQ(Tag(wav, 36), "data");
    EXPECT_EQ(Le(wav, 40, 4), dataBytes);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ClipShapeTest, testing::ValuesIn(CLIP_SHAPES),
                         [](const testing::TestParamInfo<ClipShape>& info) {
                             // The name becomes part of the test's name, so each entry needs a
                             // unique one made of letters, digits or underscores.
                             return std::string(info.param.what);
                         });

// Noise everywhere, so any unseeded randomness would show.
const char* const NOISY_TUNE = R"({
  "type": "music", "seed": %SEED%, "tempo": 140, "beatsPerBar": 4, "bars": 1,
  "instruments": {
    "hat": {"wave": "noise", "envelope": {"decay": 0.05, "sustain": 0}},
    "crunch": {"wave": "noise", "filter": {"cutoff": {"from": 400, "to": 4000}}}
  },
  "tracks": [{"instrument": "hat", "notes": "x:0.5"}, {"instrument": "crunch", "notes": "x:4"}]
})";

std::vector<std::uint8_t> NoisyTuneBytes(int seed) {
    std::string recipe = NOISY_TUNE;
    // The 6 is the length of the placeholder. If the placeholder were gone from the text, find
    // would return npos and replace would throw.
    recipe.replace(recipe.find("%SEED%"), 6, std::to_string(seed));
    return WavWriter::Encode(Render(recipe));
}

TEST(Synthesizer, SameRecipeGivesTheSameBytesAndTheSeedChangesThem) {
    const std::vector<std::uint8_t> first = NoisyTuneBytes(5);
    EXPECT_EQ(first, NoisyTuneBytes(5));
    // Without this a renderer that ignored the seed would pass the check above.
    EXPECT_NE(first, NoisyTuneBytes(6));
}

TEST(Synthesizer, LoopIsSeamlessWhenANoteRingsOverTheEnd) {
    // The pad is held to the very end of the loop and released across the seam, while the next
    // pass starts it again from silence: only a loop that wraps its tails joins up.
    const AudioBuffer loop = Render(R"({
      "type": "music", "tempo": 120, "beatsPerBar": 4, "bars": 1,
      "instruments": {"pad": {"wave": "sine", "gain": 0.5, "legato": 1.0, "pan": -0.5,
                              "envelope": {"attack": 0.3, "release": 0.8},
                              "echo": {"beats": 1.5, "feedback": 0.5}}},
      "tracks": [{"instrument": "pad", "notes": "C4:4"}]
    })");
    // When the loop repeats, frame 0 follows this one. Four beats at 120 bpm last 2 s, so there
    // are 88200 frames and last is 88199.
    const std::size_t last = loop.Frames() - 1;
    for (int channel = 0; channel < 2; ++channel) {
        SCOPED_TRACE("channel " + std::to_string(channel));
        // Two silent ends would also join without a jump, so the level at the seam is checked
        // before the step across it.
        EXPECT_GT(std::fabs(loop.At(last, channel)), 0.05) << "the note must sound at the seam";
        // A 262 Hz sine at this level moves at most ~0.02 between neighbouring samples.
        EXPECT_NEAR(loop.At(0, channel), loop.At(last, channel), 0.025);
    }
}

TEST(Synthesizer, LoudRecipeIsTurnedDownBelowTheCeilingNotClipped) {
    const char* const tone = R"({"type": "effect", "gain": %GAIN%,
      "layers": [{"wave": "sine", "length": 0.1, "pitch": 1000, "gain": %GAIN%}]})";
    const auto render = [&](const char* gain) {
        std::string recipe = tone;
        // The placeholder occurs twice, so the search starts again until none is left; it ends
        // because the inserted number does not contain the placeholder.
        for (std::size_t at; (at = recipe.find("%GAIN%")) != std::string::npos;) {
            recipe.replace(at, 6, gain);
        }
        return Render(recipe);
    };
    const AudioBuffer quiet = render("0.5");
    const AudioBuffer loud = render("4");
    // The quiet clip is the unscaled reference. Were it at the ceiling too, the factor below would
    // be about 1 and the comparison would show nothing.
    ASSERT_LT(quiet.Peak(), Synthesizer::PEAK_CEILING);
    EXPECT_NEAR(loud.Peak(), Synthesizer::PEAK_CEILING, 1e-9);
    // Scaled as a whole, so the wave keeps its shape instead of being flattened at the top.
    const double factor = Synthesizer::PEAK_CEILING / quiet.Peak();
    ASSERT_EQ(loud.Frames(), quiet.Frames());
    for (std::size_t i = 0; i < loud.Frames(); ++i) {
        ASSERT_NEAR(loud.At(i, 0), quiet.At(i, 0) * factor, 1e-9) << "frame " << i;
    }
}

TEST(Synthesizer, EffectStartsAndEndsInSilence) {
    const AudioBuffer buffer = Render(R"({
      "type": "effect",
      "layers": [{"wave": "square", "length": 0.2, "pitch": 300},
                 {"wave": "noise", "start": 0.05, "length": 0.3}]})");
    // A square wave or noise has no natural zero at its start, so a silent first frame shows that
    // the layer is faded in.
    EXPECT_EQ(buffer.At(0, 0), 0.0);
    EXPECT_NEAR(buffer.At(buffer.Frames() - 1, 0), 0.0, 1e-3);
    // Rules out a buffer that passes the two checks above because it is silent throughout.
    EXPECT_GT(buffer.Peak(), 0.3);
}

// The recipes the game ships, checked the way the build uses them.
class ShippedRecipes : public testing::Test {
  protected:
    // Looks at the folder itself, not at subfolders, and in no fixed order, so the tests must not
    // depend on which recipe comes first. A folder that does not exist throws instead of giving an
    // empty list.
    static std::vector<std::filesystem::path> Recipes() {
        std::vector<std::filesystem::path> recipes;
        for (const auto& entry : std::filesystem::directory_iterator(FOLDER)) {
            if (entry.path().extension() == ".json") {
                recipes.push_back(entry.path());
            }
        }
        return recipes;
    }
    static Recipe Parse(const std::filesystem::path& path) {
        std::ifstream file(path);
        std::ostringstream text;
        text << file.rdbuf();
        return RecipeParser::Parse(text.str());
    }

    static inline const std::filesystem::path FOLDER =
        std::filesystem::path(GILLWICK_TEST_ASSETS_DIR) / "sounds";
};

// The list is a minimum: a listed clip without a recipe fails, while a further recipe is accepted
// as long as it parses and has a comment.
TEST_F(ShippedRecipes, EveryClipOfTheGameHasAValidRecipe) {
    std::set<std::string> names;
    for (const auto& path : Recipes()) {
        SCOPED_TRACE(path.string());
        names.insert(path.stem().string());
        const Recipe recipe = Parse(path);
        EXPECT_FALSE(recipe.comment.empty()) << "say what the sound is for";
    }
    for (const char* clip :
         {"game_music",           "menu_music",       "note_music",        "ability_sound",
          "bomb_sound",           "bonus_sound",      "buy_sound",         "coin_sound",
          "diamond_sound",        "eat_fish_sound_1", "eat_fish_sound_2",  "eat_fish_sound_3",
          "eat_fish_sound_4",     "freeze_sound",     "frenzy_in_sound",   "frenzy_out_sound",
          "full_scale_sound",     "ghost_fish_sound", "growth_fish_sound", "meduse_sound",
          "level_complete_sound", "other_menu_sound", "die_sound",         "save_me_sound",
          "skill_up_sound",       "time_scale_sound"}) {
        EXPECT_TRUE(names.contains(clip)) << clip;
    }
}

TEST_F(ShippedRecipes, EffectsAreShortMonoAndAudible) {
    for (const auto& path : Recipes()) {
        const Recipe recipe = Parse(path);
        // Music is skipped, as the limits on channels, length and loudness below are meant for
        // one-shot effects.
        if (!std::holds_alternative<EffectRecipe>(recipe.content)) {
            continue;
        }
        SCOPED_TRACE(path.string());
        const AudioBuffer clip = Synthesizer::Render(recipe);
        EXPECT_EQ(clip.Channels(), 1);
        EXPECT_LE(clip.Frames(), 2 * SAMPLE_RATE) << "a one-shot effect of over 2 seconds";
        EXPECT_GT(clip.Peak(), 0.25) << "too quiet to be heard over the music";
        // The small allowance covers rounding when a loud clip is scaled to land on the ceiling.
        EXPECT_LE(clip.Peak(), Synthesizer::PEAK_CEILING + 1e-9);
    }
}

}  // namespace
}  // namespace gillwick::synth
