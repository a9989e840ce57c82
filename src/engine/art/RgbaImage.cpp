/*
 * Stores pixels as four bytes each in one row-by-row array and answers questions about their alpha
 * and colour. Pixel access checks its coordinates, while the scans walk the bytes directly and
 * rely on the array matching width and height. Boxes are given as a corner and a size, and a
 * default box stands for no result.
 */
#include "engine/art/RgbaImage.h"

#include <algorithm>

namespace engine {

// Negative sizes become 0. Widening before the multiplication keeps large sizes from overflowing
// int, and the zero fill makes a new picture transparent black.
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
    // The limits start inside out, so the first pixel with ink sets all four; right stays at -1
    // when there is none. A single pixel at (3, 5) gives {3, 5, 1, 1}.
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
    // Starts at the first alpha byte and steps from pixel to pixel. An empty picture skips the
    // loop and counts as not opaque.
    for (std::size_t i = 3; i < bytes.size(); i += 4) {
        if (bytes[i] != 255) {
            return false;
        }
    }
    return !empty();
}

bool RgbaImage::IsUniform() const {
    for (std::size_t i = 4; i < bytes.size(); ++i) {
        // i % 4 picks the same channel of the first pixel, so byte 6 is compared with byte 2.
        if (bytes[i] != bytes[i % 4]) {
            return false;
        }
    }
    return !empty();
}

RgbaImage::Box RgbaImage::OpaqueCore() const {
    if (empty()) {
        return {};
    }
    // Does no range check; the loops below test the edge before they call it.
    auto opaque = [this](int x, int y) {
        return bytes[(static_cast<std::size_t>(y) * width + x) * 4 + 3] == 255;
    };
    const int middleX = width / 2;
    const int middleY = height / 2;
    if (!opaque(middleX, middleY)) {
        return {};
    }
    int left = middleX;
    int right = middleX;
    int top = middleY;
    int bottom = middleY;
    while (left > 0 && opaque(left - 1, middleY)) {
        --left;
    }
    while (right + 1 < width && opaque(right + 1, middleY)) {
        ++right;
    }
    while (top > 0 && opaque(middleX, top - 1)) {
        --top;
    }
    while (bottom + 1 < height && opaque(middleX, bottom + 1)) {
        ++bottom;
    }
    // Both ends belong to the run, hence the + 1: left 2 and right 7 make a width of 6. The arms
    // of this cross may be opaque while its corners are not.
    Box box{left, top, right - left + 1, bottom - top + 1};
    auto wholeOpaque = [&opaque](const Box& inside) {
        for (int y = inside.y; y < inside.y + inside.height; ++y) {
            for (int x = inside.x; x < inside.x + inside.width; ++x) {
                if (!opaque(x, y)) {
                    return false;
                }
            }
        }
        return true;
    };
    // Rounded corners and holes are left out by shrinking the box towards the middle.
    const int stepX = std::max(1, box.width / 32);
    const int stepY = std::max(1, box.height / 32);
    // Each turn takes a step off all four sides: a 100 by 40 box has steps 3 and 1 and becomes 94
    // by 38. Steps are at least 1, so the loop ends.
    while (!box.empty() && !wholeOpaque(box)) {
        box = {box.x + stepX, box.y + stepY, box.width - 2 * stepX, box.height - 2 * stepY};
    }
    // Shrinking can leave a negative size, which is returned as the plain empty box.
    return box.empty() ? Box{} : box;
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
