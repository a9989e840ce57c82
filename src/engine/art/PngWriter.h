#pragma once

#include <filesystem>

#include "engine/art/RgbaImage.h"

namespace engine {

// Saves pictures (screenshots, test captures) as PNG files.
class PngWriter {
  public:
    // Returns false, with the reason logged, when the picture is empty or the file cannot be
    // written.
    static bool Write(const std::filesystem::path& file, const RgbaImage& image);
};

}  // namespace engine
