// Sound recipes: only a RecipeError may come out of the reader, never another exception.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "synth/RecipeError.h"
#include "synth/RecipeParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        gillwick::synth::RecipeParser::Parse(text);
    } catch (const gillwick::synth::RecipeError&) {
    }
    return 0;
}
