/*
 * Loads SVG pictures through librsvg and draws them with cairo at a requested pixel size. Each
 * path goes through Find, which reads the file on first use and keeps the outcome, good or bad,
 * for the size queries and for Rasterize. Drawing goes to a temporary premultiplied surface, which
 * is then converted to straight RGBA. Where a picture can't be read or drawn, a checkered
 * placeholder takes its place, so callers get an image of the clamped size either way.
 */
#include "engine/art/SvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/io/BoundedFile.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Drops the handle's GObject reference. unique_ptr doesn't call its deleter for null, so this and
// the releases below need no check.
struct HandleRelease {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
using HandlePtr = std::unique_ptr<RsvgHandle, HandleRelease>;

struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};
struct ErrorRelease {
    void operator()(GError* error) const { g_error_free(error); }
};

// Takes over the error and frees it after the text has been copied into the result. A null error
// gives the fallback text.
std::string TakeMessage(GError* error) {
    std::unique_ptr<GError, ErrorRelease> owned(error);
    return owned ? owned->message : "unknown error";
}

// Cairo hands out premultiplied native-endian ARGB words; the game's pictures are straight
// RGBA bytes.
void CopyUnpremultiplied(cairo_surface_t* surface, RgbaImage& image) {
    // Finishes pending drawing, so that the bytes read below are complete.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        std::uint8_t* out = &image.bytes[static_cast<std::size_t>(y) * image.pitch()];
        for (int x = 0; x < image.width; ++x) {
            std::uint32_t word;
            std::memcpy(&word, row + x * 4, sizeof word);
            std::uint32_t a = word >> 24;
            std::uint8_t* p = out + x * 4;
            // A fully transparent pixel has no colour to recover, and dividing by its alpha would
            // be a division by zero.
            if (a == 0) {
                p[0] = p[1] = p[2] = p[3] = 0;
                continue;
            }
            // Undoes the premultiplication, with a / 2 added to round to nearest: 100 at alpha 128
            // gives (25500 + 64) / 128 = 199. The cap keeps a channel larger than its alpha from
            // wrapping round in the byte.
            auto channel = [a](std::uint32_t premultiplied) {
                return static_cast<std::uint8_t>(
                    std::min<std::uint32_t>(255, (premultiplied * 255 + a / 2) / a));
            };
            p[0] = channel((word >> 16) & 0xFF);
            p[1] = channel((word >> 8) & 0xFF);
            p[2] = channel(word & 0xFF);
            p[3] = static_cast<std::uint8_t>(a);
        }
    }
}

}  // namespace

// What is remembered of one path. The size keeps its square default while the handle is null, so
// size queries work for unreadable pictures too.
struct SvgRasterizer::Picture {
    HandlePtr handle;  // null when the file could not be read
    Vec2 size{PLACEHOLDER_SIDE, PLACEHOLDER_SIDE};
    bool renderFailed = false;
};

SvgRasterizer::SvgRasterizer(std::filesystem::path artRoot) : root_(std::move(artRoot)) {}

SvgRasterizer::~SvgRasterizer() = default;

// Failures are stored like successes, so a bad file is read and reported once, and a file that
// changes later isn't read again by this object.
SvgRasterizer::Picture& SvgRasterizer::Find(std::string_view artPath) {
    auto found = pictures_.find(artPath);
    if (found != pictures_.end()) {
        return *found->second;
    }
    auto picture = std::make_unique<Picture>();
    std::filesystem::path file = root_ / std::filesystem::path(artPath);
    GError* error = nullptr;
    // Checked before librsvg opens the file; a returned text is the reason for refusal, and the
    // parser is then skipped.
    std::optional<std::string> refused = BoundedFile::Check(file, BoundedFile::PICTURE_LIMIT);
    HandlePtr handle(refused ? nullptr : rsvg_handle_new_from_file(file.c_str(), &error));
    if (refused) {
        Log::Error("cannot read the picture \"" + std::string(artPath) + "\" (" + file.string() +
                   "): it " + *refused + "; a placeholder is drawn instead");
    } else if (!handle) {
        Log::Error("cannot read the picture \"" + std::string(artPath) + "\" (" + file.string() +
                   "): " + TakeMessage(error) + "; a placeholder is drawn instead");
    } else {
        double width = 0.0;
        double height = 0.0;
        // Fails when the document gives no size that converts to pixels by itself, such as a width
        // in percent. The viewBox then supplies the size, one unit counting as one pixel.
        if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height)) {
            gboolean hasWidth = FALSE;
            gboolean hasHeight = FALSE;
            gboolean hasViewBox = FALSE;
            RsvgLength ignoredWidth;
            RsvgLength ignoredHeight;
            RsvgRectangle viewBox{};
            rsvg_handle_get_intrinsic_dimensions(handle.get(), &hasWidth, &ignoredWidth, &hasHeight,
                                                 &ignoredHeight, &hasViewBox, &viewBox);
            if (hasViewBox) {
                width = viewBox.width;
                height = viewBox.height;
            }
        }
        // Both sides must be positive, because Aspect and Rasterize divide by them. Otherwise the
        // local handle is released on return and the entry keeps its null one.
        if (width > 0.0 && height > 0.0) {
            picture->size = {static_cast<float>(width), static_cast<float>(height)};
            picture->handle = std::move(handle);
        } else {
            Log::Error("the picture \"" + std::string(artPath) + "\" (" + file.string() +
                       ") has no size (width, height or viewBox); a placeholder is drawn instead");
        }
    }
    return *pictures_.emplace(std::string(artPath), std::move(picture)).first->second;
}

Vec2 SvgRasterizer::NaturalSize(std::string_view artPath) {
    return Find(artPath).size;
}

float SvgRasterizer::Aspect(std::string_view artPath) {
    // A 200 by 100 picture gives 2; an unreadable one gives 1 from its square default size.
    Vec2 size = NaturalSize(artPath);
    return size.x / size.y;
}

bool SvgRasterizer::IsReadable(std::string_view artPath) {
    return Find(artPath).handle != nullptr;
}

RgbaImage SvgRasterizer::Rasterize(std::string_view artPath, int width, int height) {
    // At least one pixel is drawn even for a zero or negative request, and the upper limit bounds
    // the memory taken. The result can therefore differ in size from what was asked for.
    width = std::clamp(width, 1, MAX_SIDE);
    height = std::clamp(height, 1, MAX_SIDE);
    Picture& picture = Find(artPath);
    if (!picture.handle || picture.renderFailed) {
        return Placeholder(width, height);
    }
    std::unique_ptr<cairo_surface_t, SurfaceRelease> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // This failure isn't stored in the picture, since a later or smaller request may succeed;
    // hence the report that is made only once.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        Log::ErrorOnce("cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                       " picture for \"" + std::string(artPath) + "\": out of memory");
        return Placeholder(width, height);
    }
    std::unique_ptr<cairo_t, ContextRelease> context(cairo_create(surface.get()));
    // Stretch rather than letterbox: a sprite drawn wider than its art is meant to be wider.
    cairo_scale(context.get(), width / picture.size.x, height / picture.size.y);
    // The viewport is in the picture's own units and the scale above maps it to the surface: 50 by
    // 100 art drawn at 200 by 100 is scaled by 4 across and 1 down.
    RsvgRectangle viewport{0.0, 0.0, picture.size.x, picture.size.y};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(picture.handle.get(), context.get(), &viewport, &error)) {
        // Remembered so that later requests go straight to the placeholder without drawing and
        // logging again.
        picture.renderFailed = true;
        Log::Error("cannot draw the picture \"" + std::string(artPath) +
                   "\": " + TakeMessage(error) + "; a placeholder is drawn instead");
        return Placeholder(width, height);
    }
    RgbaImage image(width, height);
    CopyUnpremultiplied(surface.get(), image);
    return image;
}

RgbaImage SvgRasterizer::Placeholder(int width, int height) {
    RgbaImage image(std::clamp(width, 1, MAX_SIDE), std::clamp(height, 1, MAX_SIDE));
    // Squares follow the longer side and the border the shorter: 256 by 128 gives squares of 32
    // and a border of 8. The minimums keep both from vanishing in tiny pictures.
    int check = std::max(2, std::max(image.width, image.height) / 8);
    int frame = std::max(1, std::min(image.width, image.height) / 16);
    const RgbaImage::Pixel magenta{255, 0, 255, 255};
    const RgbaImage::Pixel black{0, 0, 0, 255};
    const RgbaImage::Pixel white{255, 255, 255, 255};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            bool edge =
                x < frame || y < frame || x >= image.width - frame || y >= image.height - frame;
            // Neighbouring squares differ by one in column or row, so the parity of the sum
            // alternates the colours.
            bool odd = ((x / check) + (y / check)) % 2 != 0;
            image.Set(x, y, edge ? white : (odd ? black : magenta));
        }
    }
    return image;
}

}  // namespace engine
