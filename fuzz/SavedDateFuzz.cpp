// The day/month/year dates kept in the preferences and the inventory.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/ProgressManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    gillwick::ProgressManager::ParseDate(text);
    return 0;
}
