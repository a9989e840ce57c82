#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/render/TextMetrics.h"

namespace engine {

// The engine's text measuring service (Runtime::Service<TextMeasure>()): the drawing backend
// installs the metrics of the font it draws with, so that what is laid out is what is drawn.
// Until then (tests without a font, a machine where no font is found) texts are measured by a
// rough share of the line height per character, which keeps a layout sane but not exact.
class TextMeasure : public TextMetrics {
  public:
    // Roughly the average advance of DejaVu Sans, bold and Latin or Cyrillic alike.
    static constexpr float ESTIMATED_ADVANCE = 0.62f;

    void Install(std::unique_ptr<TextMetrics> metrics);
    // Counts installs, so that sizes worked out with the metrics before can be told stale.
    std::uint64_t generation() const { return generation_; }

    Vec2 Measure(std::string_view text, bool bold) override;

    // The service of the running engine.
    static TextMeasure& Current();

  private:
    std::unique_ptr<TextMetrics> installed_;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
