/*
 * Runs the command in three stages, reading the recipe, rendering it and writing the WAV, and
 * turns a failure in one of them into a message and an exit code. The output path isn't touched
 * until rendering has succeeded.
 */
#include "synth/SynthCommand.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "synth/RecipeError.h"
#include "synth/RecipeParser.h"
#include "synth/Synthesizer.h"
#include "synth/WavWriter.h"

namespace gillwick::synth {

int SynthCommand::Run(std::span<const std::string> arguments, std::ostream& errors) {
    if (arguments.size() != 2) {
        errors << "usage: gillwick-synth RECIPE.json OUTPUT.wav\n"
                  "Renders one sound recipe to a 16-bit 44100 Hz WAV file.\n";
        return BAD_INPUT;
    }
    const std::string& recipePath = arguments[0];
    const std::string& outputPath = arguments[1];
    std::ifstream file(recipePath, std::ios::binary);
    if (!file) {
        errors << recipePath << ": cannot be read\n";
        return BAD_INPUT;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // An empty placeholder, declared out here so that the result outlives the try block.
    AudioBuffer buffer(1, 0);
    try {
        buffer = Synthesizer::Render(RecipeParser::Parse(text.str()));
    } catch (const RecipeError& error) {
        errors << recipePath << ": " << error.what() << "\n";
        return BAD_INPUT;
    }
    // Kept apart from the block above so that a failed write gets its own exit code.
    try {
        WavWriter::Write(buffer, outputPath);
    } catch (const std::runtime_error& error) {
        errors << error.what() << "\n";
        return CANNOT_WRITE;
    }
    return OK;
}

}  // namespace gillwick::synth
