// Language files: the JSON reader and the table of terms.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    platform::Localization::ParseTable(text, error);
    return 0;
}
