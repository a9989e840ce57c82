// The time service's reply, as whoever answers at the configured address may send it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "economy/DateUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    gillwick::DateUtils::ReadReply(text, problem);
    return 0;
}
