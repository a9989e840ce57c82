#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Which pairs of the 32 object layers may touch. The relation is symmetric: a fish touching a
// bonus means the bonus touches the fish. A fresh matrix lets every layer touch every layer.
class LayerMatrix {
  public:
    static constexpr int LAYER_COUNT = 32;

    LayerMatrix();

    // Layers outside 0..31 are reported in the log and leave the matrix unchanged.
    void SetTouch(int a, int b, bool touch);
    // A layer outside 0..31 is reported in the log and touches nothing.
    bool Touches(int a, int b) const;
    // Keeps the layer out of every contact, with its own layer included.
    void TouchNothing(int layer);

    // Bit b is set when layer touches layer b; 0 for a layer outside 0..31 (not logged, for
    // callers that have already checked the layer).
    std::uint32_t Mask(int layer) const { return IsLayer(layer) ? masks[layer] : 0u; }

    static bool IsLayer(int layer) { return layer >= 0 && layer < LAYER_COUNT; }

  private:
    std::array<std::uint32_t, LAYER_COUNT> masks;
};

}  // namespace engine
