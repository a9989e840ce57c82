#pragma once

#include <SDL_ttf.h>

#include <array>
#include <memory>

namespace engine {

// DejaVu Sans, regular and bold, found through fontconfig and opened with SDL_ttf when first
// asked for. SDL_ttf runs for as long as one of these lives (it counts its users).
class FontFaces {
  public:
    // Each face is opened at this size; the point size of any line height follows from it.
    static constexpr int REFERENCE_POINTS = 100;

    struct Face {
        struct Close {
            void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
        };
        std::unique_ptr<TTF_Font, Close> font;
        // Pixels of line height per point.
        float heightPerPoint = 1.0f;
        bool tried = false;
    };

    FontFaces() = default;
    ~FontFaces();
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;

    // The opened face, or null (reported once) when there is no font to set text with.
    Face* Get(bool bold);

  private:
    static void Open(Face& face, bool bold);

    bool started_ = false;
    bool startTried_ = false;
    std::array<Face, 2> faces_;  // regular, bold
};

}  // namespace engine
