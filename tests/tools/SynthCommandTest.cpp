/*
 * Runs the recipe-to-WAV command in process on real files and checks the returned code, the error
 * text and what is left on disk. The fixture gives each test a temporary folder and holds the
 * messages of the latest run. The good case compares the written file with the same parse, render
 * and encode steps called directly; the others feed in a bad recipe, a missing one, too few
 * arguments or an output path without a folder.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "synth/RecipeParser.h"
#include "synth/SynthCommand.h"
#include "synth/Synthesizer.h"
#include "synth/WavWriter.h"

namespace gillwick::synth {
namespace {

namespace fs = std::filesystem;

const char* const GOOD = R"({"type": "effect", "layers": [{"wave": "sine", "length": 0.05,
                             "pitch": 880}]})";

// Runs the command in a folder of its own, as the build does for each recipe.
class SynthCommandRun : public testing::Test {
  protected:
    SynthCommandRun() {
        std::string pattern = (fs::temp_directory_path() / "gillwick-synth-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, and the
        // real folder name is in pattern only after the call.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder from " + pattern);
        }
        folder = pattern;
    }
    ~SynthCommandRun() override {
        std::error_code ignored;
        // The error_code overload does not throw when a delete fails; an exception leaving a
        // destructor would end the whole test program.
        fs::remove_all(folder, ignored);
    }

    fs::path WriteRecipe(const std::string& text) const {
        const fs::path path = folder / "clip.json";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the command reads it.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    int Run(const std::vector<std::string>& arguments) {
        // Drops the text of an earlier run, so a test that runs the command twice checks the
        // second message alone.
        errors.str("");
        return SynthCommand::Run(arguments, errors);
    }

    fs::path folder;
    std::ostringstream errors;
};

TEST_F(SynthCommandRun, WritesTheRenderedClip) {
    const fs::path recipe = WriteRecipe(GOOD);
    const fs::path wav = folder / "clip.wav";
    ASSERT_EQ(Run({recipe.string(), wav.string()}), SynthCommand::OK) << errors.str();
    std::ifstream file(wav, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> written((std::istreambuf_iterator<char>(file)),
                                            std::istreambuf_iterator<char>());
    EXPECT_EQ(written, WavWriter::Encode(Synthesizer::Render(RecipeParser::Parse(GOOD))));
    EXPECT_FALSE(fs::exists(folder / "clip.wav.part"));
    EXPECT_TRUE(errors.str().empty());
}

TEST_F(SynthCommandRun, BadRecipeNamesFileAndFieldAndWritesNothing) {
    const fs::path recipe = WriteRecipe(R"({"type": "effect", "layers": [{"wave": "sine",
        "length": 0.05, "pitch": 880, "envelope": {"attack": -1}}]})");
    const fs::path wav = folder / "clip.wav";
    EXPECT_EQ(Run({recipe.string(), wav.string()}), SynthCommand::BAD_INPUT);
    EXPECT_EQ(errors.str(),
              recipe.string() + ": layers[0].envelope.attack: -1 is out of range 0..10\n");
    EXPECT_FALSE(fs::exists(wav));
    EXPECT_FALSE(fs::exists(folder / "clip.wav.part"));
}

TEST_F(SynthCommandRun, RefusesMissingRecipeAndWrongArguments) {
    EXPECT_EQ(Run({(folder / "none.json").string(), (folder / "none.wav").string()}),
              SynthCommand::BAD_INPUT);
    EXPECT_NE(errors.str().find("none.json: cannot be read"), std::string::npos);
    // The recipe itself is good here, so the refusal can only come from the missing output
    // argument.
    EXPECT_EQ(Run({WriteRecipe(GOOD).string()}), SynthCommand::BAD_INPUT);
    EXPECT_NE(errors.str().find("usage:"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "none.wav"));
}

TEST_F(SynthCommandRun, ReportsAnOutputThatCannotBeWritten) {
    const fs::path wav = folder / "missing-folder" / "clip.wav";
    EXPECT_EQ(Run({WriteRecipe(GOOD).string(), wav.string()}), SynthCommand::CANNOT_WRITE);
    EXPECT_NE(errors.str().find(wav.string()), std::string::npos);
}

}  // namespace
}  // namespace gillwick::synth
