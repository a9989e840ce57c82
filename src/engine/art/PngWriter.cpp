/*
 * Converts a straight-alpha picture to the premultiplied words that cairo works with, then lets
 * cairo encode them as a PNG. The pixels pass through a temporary image surface that is released
 * on every way out.
 */
#include "engine/art/PngWriter.h"

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "engine/log/Log.h"

namespace engine {
namespace {

struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

// Adding 127 rounds to the nearest value: channel 200 at alpha 127 gives 25527 / 255 = 100, where
// plain division would give 99.
std::uint32_t Premultiply(std::uint32_t channel, std::uint32_t alpha) {
    return (channel * alpha + 127) / 255;
}

}  // namespace

bool PngWriter::Write(const std::filesystem::path& file, const RgbaImage& image) {
    // The byte count is checked too, because the loop below reads pitch() bytes for each of the
    // rows.
    if (image.empty() ||
        image.bytes.size() < static_cast<std::size_t>(image.pitch()) * image.height) {
        Log::Error("cannot write the picture " + file.string() + ": it has no pixels");
        return false;
    }
    std::unique_ptr<cairo_surface_t, SurfaceRelease> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height));
    // Cairo reports a failed creation through the status of the surface it returns, not through a
    // null pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        Log::Error("cannot write the picture " + file.string() + ": out of memory");
        return false;
    }
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* in = &image.bytes[static_cast<std::size_t>(y) * image.pitch()];
        // Cairo chooses the stride, which may be wider than the pixels, so rows are found by it
        // and not by width * 4.
        unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = in + x * 4;
            std::uint32_t a = p[3];
            std::uint32_t word = (a << 24) | (Premultiply(p[0], a) << 16) |
                                 (Premultiply(p[1], a) << 8) | Premultiply(p[2], a);
            std::memcpy(row + x * 4, &word, sizeof word);
        }
    }
    // Cairo must be told that the pixels were changed behind its back before it uses the surface
    // again.
    cairo_surface_mark_dirty(surface.get());
    cairo_status_t status = cairo_surface_write_to_png(surface.get(), file.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        Log::Error("cannot write the picture " + file.string() + ": " +
                   cairo_status_to_string(status));
        return false;
    }
    return true;
}

}  // namespace engine
