// The settings file: TOML, its sections and keys, the key bindings and the masking of the
// access key in messages.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/Settings.h"
#include "engine/log/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every bad key is reported; printing thousands a second would only slow the search.
    engine::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    gillwick::app::Settings::Parse(text, "fuzz/settings.toml");
    return 0;
}
