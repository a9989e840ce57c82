/*
 * Tests the readers of sound recipes: RecipeParser for whole JSON recipes and NoteParser for the
 * note text inside a tune. Two valid recipes are first read and checked value by value. They then
 * serve as the base for a table of broken ones, each with a single field changed or removed, so an
 * error can be traced to that field. Text that fails before any field can be named is tested last.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "synth/NoteParser.h"
#include "synth/RecipeError.h"
#include "synth/RecipeParser.h"

namespace gillwick::synth {
namespace {

// The table of broken recipes points into this text by path, so moving a layer or dropping a field
// here changes what those rows test.
const char* const EFFECT = R"({
  "type": "effect", "comment": "a coin", "gain": 0.8, "seed": 3,
  "layers": [
    { "wave": "square", "duty": 0.25, "length": 0.05, "pitch": "B5",
      "envelope": { "attack": 0.002, "decay": 0.05, "sustain": 0.5, "release": 0.1 } },
    { "wave": "noise", "start": 0.05, "length": 0.02,
      "filter": { "type": "highpass", "cutoff": { "from": 3000, "to": 6000 } } }
  ]
})";

// The loop is 2 bars of 4 beats, 8 in all. The lead's notes fill it once, 2 + 2 + 4, and the hat's
// pattern of 0.5 + 0.5 fits into it eight times.
const char* const MUSIC = R"({
  "type": "music", "tempo": 120, "beatsPerBar": 4, "bars": 2,
  "instruments": {
    "lead": { "wave": "triangle", "pan": 0.2, "echo": { "beats": 0.5 } },
    "hat": { "wave": "noise" }
  },
  "tracks": [
    { "instrument": "lead", "notes": "C4:2 E4:2 | G4:4 |" },
    { "instrument": "hat", "notes": "x:0.5 r:0.5" }
  ]
})";

TEST(RecipeParser, ReadsAnEffect) {
    const Recipe recipe = RecipeParser::Parse(EFFECT);
    EXPECT_EQ(recipe.comment, "a coin");
    EXPECT_DOUBLE_EQ(recipe.gain, 0.8);
    EXPECT_EQ(recipe.seed, 3u);
    // If the parser built the other kind of recipe, std::get throws and the test fails.
    const auto& layers = std::get<EffectRecipe>(recipe.content).layers;
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0].voice.wave, Wave::Square);
    EXPECT_DOUBLE_EQ(layers[0].voice.duty, 0.25);
    // B5 is 14 semitones above A4, and 440 * 2^(14/12) is about 987.77 Hz.
    EXPECT_NEAR(layers[0].pitch.At(0.0, 1.0), 987.77, 0.01);  // B5
    EXPECT_DOUBLE_EQ(layers[0].voice.envelope.sustain, 0.5);
    EXPECT_EQ(layers[1].voice.wave, Wave::Noise);
    EXPECT_DOUBLE_EQ(layers[1].start, 0.05);
    ASSERT_TRUE(layers[1].voice.filter.has_value());
    // In the cutoff check that follows, 0.01 of 0.02 s is halfway through the sweep. The expected
    // value is 3000 * sqrt(2), about 4243 Hz: the glide is even in ratio, where a straight line
    // would give 4500.
    EXPECT_EQ(layers[1].voice.filter->type, FilterType::HighPass);
    // The cutoff glides over the layer's length when the sweep has no time of its own.
    EXPECT_NEAR(layers[1].voice.filter->cutoff.At(0.01, 0.02), 3000.0 * std::sqrt(2.0), 1e-6);
}

TEST(RecipeParser, ReadsATune) {
    const Recipe recipe = RecipeParser::Parse(MUSIC);
    const auto& music = std::get<MusicRecipe>(recipe.content);
    EXPECT_DOUBLE_EQ(music.LoopBeats(), 8.0);
    ASSERT_EQ(music.tracks.size(), 2u);
    EXPECT_DOUBLE_EQ(music.tracks[0].patternBeats, 8.0);
    // The pattern keeps its own length of one beat; it is not stretched to the eight beats of the
    // loop.
    EXPECT_DOUBLE_EQ(music.tracks[1].patternBeats, 1.0);
    EXPECT_EQ(music.tracks[1].notes[0].keys, std::vector<int>{Note::UNPITCHED});
    ASSERT_TRUE(music.instruments.at("lead").echo.has_value());
    EXPECT_DOUBLE_EQ(music.instruments.at("lead").echo->beats, 0.5);
}

TEST(NoteParser, ReadsNotesChordsRestsAndCarriedLengths) {
    // A note without a length takes the one before it. The rest and A4 carry 1/2, which also
    // crosses the bar line, and Bb2 carries 1.5 from F#3. The bar line stands at beat 2, a full
    // bar here, while the bar that ends at beat 4 has no line and is still accepted.
    const NoteParser::Pattern pattern =
        NoteParser::Parse("C4:1 E4+G4:1/2 r | A4 F#3:1.5 Bb2 x:1", 2, "notes");
    struct Expected {
        double beat;
        double beats;
        // MIDI key numbers, with C4 as 60. A chord has several, and a rest is kept as a note with
        // none.
        std::vector<int> keys;
    };
    const std::vector<Expected> expected = {
        {0.0, 1.0, {60}},
        {1.0, 0.5, {64, 67}},
        {1.5, 0.5, {}},
        {2.0, 0.5, {69}},
        {2.5, 1.5, {54}},
        {4.0, 1.5, {46}},
        {5.5, 1.0, {Note::UNPITCHED}},
    };
    ASSERT_EQ(pattern.notes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("note " + std::to_string(i));
        EXPECT_DOUBLE_EQ(pattern.notes[i].beat, expected[i].beat);
        EXPECT_DOUBLE_EQ(pattern.notes[i].beats, expected[i].beats);
        EXPECT_EQ(pattern.notes[i].keys, expected[i].keys);
    }
    // The last note starts at 5.5 and lasts one beat, so the pattern ends at 6.5 although that is
    // not a whole bar.
    EXPECT_DOUBLE_EQ(pattern.beats, 6.5);
    EXPECT_DOUBLE_EQ(NoteParser::FrequencyOf(69), 440.0);
}

// One broken field of a valid recipe: the error must name that field and show its value.
struct BadRecipe {
    // Also the source of the test's name, where spaces and punctuation become underscores, so it
    // must stay unique after that change.
    const char* what;
    const char* base;
    const char* pointer;  // JSON pointer of the field to change
    const char* value;    // JSON text, or nullptr to remove the field
    // The path as the error writes it, with dots and brackets. It can differ from the pointer:
    // turning the wave into a triangle makes the duty left beside it the wrong field.
    const char* field;
    const char* shown;  // text the message must quote
};

// A row should hold one fault only, since parsing ends at the first error thrown. "C4:3 | E4:5"
// adds up to the full 8 beats, so just its bar line at beat 3 is wrong; "C4:3" alone has no bar
// line, but 3 does not divide 8.
const BadRecipe BAD_RECIPES[] = {
    {"no type", EFFECT, "/type", nullptr, "type", "missing"},
    {"unknown kind", EFFECT, "/type", R"("song")", "type", "\"song\""},
    {"field of the other kind", EFFECT, "/tempo", "120", "tempo", "unknown field"},
    {"no layers", EFFECT, "/layers", nullptr, "layers", "missing"},
    {"empty layers", EFFECT, "/layers", "[]", "layers", "not 0"},
    {"gain as text", EFFECT, "/gain", R"("loud")", "gain", "\"loud\""},
    {"negative seed", EFFECT, "/seed", "-1", "seed", "-1"},
    {"no wave", EFFECT, "/layers/0/wave", nullptr, "layers[0].wave", "missing"},
    {"unknown wave", EFFECT, "/layers/0/wave", R"("sawtooth")", "layers[0].wave", "\"sawtooth\""},
    {"misspelt field", EFFECT, "/layers/0/lenght", "0.1", "layers[0].lenght", "unknown field"},
    {"zero length", EFFECT, "/layers/0/length", "0", "layers[0].length", "0 is out of range"},
    {"sustain above 1", EFFECT, "/layers/0/envelope/sustain", "1.5", "layers[0].envelope.sustain",
     "1.5"},
    {"envelope not an object", EFFECT, "/layers/0/envelope", "0.2", "layers[0].envelope", "0.2"},
    {"not a note name", EFFECT, "/layers/0/pitch", R"("H4")", "layers[0].pitch", "\"H4\""},
    {"pitch above hearing", EFFECT, "/layers/0/pitch", "30000", "layers[0].pitch", "30000"},
    {"pitch missing", EFFECT, "/layers/0/pitch", nullptr, "layers[0].pitch", "missing"},
    {"sweep without an end", EFFECT, "/layers/0/pitch", R"({"from": 440})", "layers[0].pitch.to",
     "missing"},
    {"duty on a triangle", EFFECT, "/layers/0/wave", R"("triangle")", "layers[0].duty", "square"},
    {"unknown filter", EFFECT, "/layers/1/filter/type", R"("notch")", "layers[1].filter.type",
     "\"notch\""},
    {"runaway tempo", MUSIC, "/tempo", "500", "tempo", "500"},
    {"fractional bar", MUSIC, "/beatsPerBar", "3.5", "beatsPerBar", "3.5"},
    {"loop too long", MUSIC, "/bars", "64", "bars", "64 bars"},
    {"no instruments", MUSIC, "/instruments", "{}", "instruments", "1 to"},
    {"echo that never fades", MUSIC, "/instruments/lead/echo/feedback", "1.2",
     "instruments.lead.echo.feedback", "1.2"},
    {"pan on an effect layer", EFFECT, "/layers/0/pan", "0.5", "layers[0].pan", "unknown field"},
    {"unknown instrument", MUSIC, "/tracks/0/instrument", R"("piano")", "tracks[0].instrument",
     "\"piano\""},
    {"bad note", MUSIC, "/tracks/0/notes", R"("C4:2 Q4:2")", "tracks[0].notes", "\"Q4\""},
    {"bad length", MUSIC, "/tracks/0/notes", R"("C4:0")", "tracks[0].notes", "\"0\""},
    {"bar line inside a bar", MUSIC, "/tracks/0/notes", R"("C4:3 | E4:5")", "tracks[0].notes",
     "beat 3"},
    {"pattern that does not fill the loop", MUSIC, "/tracks/0/notes", R"("C4:3")",
     "tracks[0].notes", "3 beats"},
    {"no notes", MUSIC, "/tracks/0/notes", R"("  | ")", "tracks[0].notes", "no notes"},
    {"drum hit on a pitched voice", MUSIC, "/tracks/0/notes", R"("x:8")", "tracks[0].notes",
     "only for noise"},
    {"pitch on a noise drum", MUSIC, "/tracks/1/notes", R"("C4:1")", "tracks[1].notes",
     "x for its hits"},
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of BadRecipe. It
// makes a failure show the row's description.
void PrintTo(const BadRecipe& bad, std::ostream* out) {
    *out << bad.what;
}

class RecipeParserRejects : public testing::TestWithParam<BadRecipe> {};

TEST_P(RecipeParserRejects, NamingTheFieldAndItsValue) {
    const BadRecipe& bad = GetParam();
    nlohmann::json recipe = nlohmann::json::parse(bad.base);
    const nlohmann::json::json_pointer pointer(bad.pointer);
    if (bad.value == nullptr) {
        // Splits the path into the parent object and the last key: "/layers/0/pitch" erases
        // "pitch" from the first layer. A parent that does not exist makes at() throw, so a
        // mistyped path there cannot go unnoticed.
        recipe.at(pointer.parent_pointer()).erase(pointer.back());
    } else {
        // Indexing by pointer creates a member that is not there yet, which is how rows add a
        // field such as a tempo to an effect.
        recipe[pointer] = nlohmann::json::parse(bad.value);
    }
    try {
        RecipeParser::Parse(recipe.dump());
        FAIL() << "accepted: " << recipe.dump();
    } catch (const RecipeError& error) {
        EXPECT_EQ(error.Field(), bad.field) << error.what();
        EXPECT_NE(std::string(error.what()).find(bad.shown), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RecipeParserRejects, testing::ValuesIn(BAD_RECIPES),
                         [](const testing::TestParamInfo<BadRecipe>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c != '\0'; ++c) {
                                 // Test names allow letters, digits and underscores, so "sustain
                                 // above 1" becomes "sustain_above_1". The cast is needed because
                                 // isalnum is undefined for negative char values.
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

TEST(RecipeParser, RejectsTextThatIsNotJsonOrNoRecipeCouldBe) {
    // Properly closed brackets, so the depth is the only fault of this array. At 100000 levels,
    // code that recursed once per level could run out of stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const struct {
        // A string and not a pointer, because the nested case is put together at run time.
        std::string text;
        const char* shown;
    } cases[] = {
        {R"({"type": "effect",)", "not valid JSON"},
        // Beyond what a double holds: the reader's own range error, not a parse error.
        {R"({"type": "effect", "gain": 1e400})", "1e400"},
        {R"({"type": "effect", "gain": -1e309})", "-1e309"},
        {R"({"type": "effect", "layers": )" + deep + "}", "nested more than 32"},
    };
    for (const auto& c : cases) {
        try {
            RecipeParser::Parse(c.text);
            // Records the failure and lets the remaining cases run. The text is cut to 60
            // characters because the nested one is over 200000 long.
            ADD_FAILURE() << "accepted " << c.text.substr(0, 60);
        } catch (const RecipeError& error) {
            // No single field is to blame for these, so the error carries this fixed name in place
            // of a path.
            EXPECT_EQ(error.Field(), "(recipe)");
            EXPECT_NE(std::string(error.what()).find(c.shown), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace gillwick::synth
