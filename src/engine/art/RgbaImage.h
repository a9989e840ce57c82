#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A picture of straight-alpha RGBA bytes, rows from the top down.
struct RgbaImage {
    struct Pixel {
        std::uint8_t r = 0;
        std::uint8_t g = 0;
        std::uint8_t b = 0;
        std::uint8_t a = 0;
        bool operator==(const Pixel&) const = default;
    };
    // A rectangle of pixels, x right and y down from the top left.
    struct Box {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool empty() const { return width <= 0 || height <= 0; }
        bool operator==(const Box&) const = default;
    };

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;

    RgbaImage() = default;
    RgbaImage(int widthPixels, int heightPixels);

    bool empty() const { return width <= 0 || height <= 0; }
    int pitch() const { return width * 4; }
    // Outside the picture reads as transparent black.
    Pixel At(int x, int y) const;
    void Set(int x, int y, Pixel pixel);
    // The smallest box holding every pixel that is not fully transparent; empty when none is.
    Box InkBounds() const;
    // True when no pixel lets anything behind show through.
    bool IsOpaque() const;
    // True when every pixel is the same.
    bool IsUniform() const;
    // A box about the middle in which every pixel is opaque (the body of a panel inside its
    // rounded corners), as wide as the middle row's opaque run allows; empty when the middle
    // pixel lets anything show through.
    Box OpaqueCore() const;
    // The same shape filled white, keeping each pixel's alpha: tinted, it draws an outline.
    RgbaImage Silhouette() const;
};

}  // namespace engine
