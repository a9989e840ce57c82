// Scripts of taps and keys (--input).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/InputScript.h"

// Feeds raw bytes to the script parser and ignores its result and error, so only a crash, hang or
// sanitizer report counts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    gillwick::app::InputScript::Parse(text, "fuzz/input.txt", error);
    return 0;
}
