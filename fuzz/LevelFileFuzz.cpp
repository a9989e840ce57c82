// Level files: the JSON reader and every check of the level reader, on any text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    gillwick::content::LevelFile::Parse(text, "1-1", "fuzz/1-1.json");
    return 0;
}
