#pragma once

#include <memory>
#include <string_view>

#include "engine/render/TextMetrics.h"

namespace engine {

class FontFaces;
class TextMeasure;

// Measures texts with SDL_ttf in the faces SdlRenderDevice draws them in, so that a layout
// made before drawing holds when drawn, in a window and offscreen alike. Needs no display.
class SdlTextMetrics : public TextMetrics {
  public:
    SdlTextMetrics();
    ~SdlTextMetrics() override;
    SdlTextMetrics(const SdlTextMetrics&) = delete;
    SdlTextMetrics& operator=(const SdlTextMetrics&) = delete;

    // Makes these the metrics texts are laid out with. Without a font to draw with (reported)
    // the service keeps its estimate and this returns false.
    static bool InstallInto(TextMeasure& measure);

    // A face that cannot be opened measures as the other one would.
    Vec2 Measure(std::string_view text, bool bold) override;

  private:
    std::unique_ptr<FontFaces> fonts_;
};

}  // namespace engine
