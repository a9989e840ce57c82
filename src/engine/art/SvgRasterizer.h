#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/art/RgbaImage.h"
#include "engine/math/Vec2.h"

namespace engine {

// Turns the game's SVG art into pixels. Each file is read and parsed once and kept; a file
// that is missing or broken is reported once by name and then draws as a loud placeholder
// (magenta and black checks in a white frame), so a bad asset shows on screen instead of
// stopping the game.
class SvgRasterizer {
  public:
    // Art paths are relative to this folder (assets/art of the game).
    explicit SvgRasterizer(std::filesystem::path artRoot);
    ~SvgRasterizer();
    SvgRasterizer(const SvgRasterizer&) = delete;
    SvgRasterizer& operator=(const SvgRasterizer&) = delete;

    const std::filesystem::path& root() const { return root_; }

    // Size in the file's own pixels; the placeholder's square size when it cannot be read.
    Vec2 NaturalSize(std::string_view artPath);
    // Width over height.
    float Aspect(std::string_view artPath);
    // False for a missing or broken file.
    bool IsReadable(std::string_view artPath);

    // The whole picture stretched to exactly width x height pixels (each clamped to
    // 1..MAX_SIDE), straight alpha.
    RgbaImage Rasterize(std::string_view artPath, int width, int height);

    static RgbaImage Placeholder(int width, int height);

    static constexpr int MAX_SIDE = 8192;
    static constexpr float PLACEHOLDER_SIDE = 64.0f;

  private:
    struct Picture;
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };

    Picture& Find(std::string_view artPath);

    std::filesystem::path root_;
    std::unordered_map<std::string, std::unique_ptr<Picture>, PathHash, std::equal_to<>> pictures_;
};

}  // namespace engine
