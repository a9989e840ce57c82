#include "engine/art/RgbaImage.h"

#include <algorithm>

namespace engine {

RgbaImage::RgbaImage(int widthPixels, int heightPixels)
    : width(std::max(0, widthPixels)),
      height(std::max(0, heightPixels)),
      bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {}

RgbaImage::Pixel RgbaImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return {};
    }
    const std::uint8_t* p = &bytes[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void RgbaImage::Set(int x, int y, Pixel pixel) {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return;
    }
    std::uint8_t* p = &bytes[(static_cast<std::size_t>(y) * width + x) * 4];
    p[0] = pixel.r;
    p[1] = pixel.g;
    p[2] = pixel.b;
    p[3] = pixel.a;
}

RgbaImage::Box RgbaImage::InkBounds() const {
    int left = width;
    int right = -1;
    int top = height;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = &bytes[static_cast<std::size_t>(y) * pitch()];
        for (int x = 0; x < width; ++x) {
            if (row[x * 4 + 3] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
        }
    }
    if (right < 0) {
        return {};
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

bool RgbaImage::IsOpaque() const {
    for (std::size_t i = 3; i < bytes.size(); i += 4) {
        if (bytes[i] != 255) {
            return false;
        }
    }
    return !empty();
}

bool RgbaImage::IsUniform() const {
    for (std::size_t i = 4; i < bytes.size(); ++i) {
        if (bytes[i] != bytes[i % 4]) {
            return false;
        }
    }
    return !empty();
}

RgbaImage RgbaImage::Silhouette() const {
    RgbaImage shape = *this;
    for (std::size_t i = 0; i + 3 < shape.bytes.size(); i += 4) {
        shape.bytes[i] = 255;
        shape.bytes[i + 1] = 255;
        shape.bytes[i + 2] = 255;
    }
    return shape;
}

}  // namespace engine
