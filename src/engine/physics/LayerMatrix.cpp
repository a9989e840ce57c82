/*
 * Holds one 32-bit mask per layer, where bit b of masks[a] equals bit a of masks[b]. SetTouch
 * keeps that symmetry by writing both sides, and layers out of range are logged before they can
 * index the array.
 */
#include "engine/physics/LayerMatrix.h"

#include <string>

#include "engine/log/Log.h"

namespace engine {
namespace {

bool CheckLayer(const char* what, int layer) {
    if (LayerMatrix::IsLayer(layer)) {
        return true;
    }
    Log::Error(std::string("LayerMatrix::") + what + ": layer " + std::to_string(layer) +
               " is outside 0.." + std::to_string(LayerMatrix::LAYER_COUNT - 1));
    return false;
}

bool CheckLayers(const char* what, int a, int b) {
    bool validA = CheckLayer(what, a);
    // The second check runs even if the first failed, so two bad layers are both logged, but one
    // paired with itself only once.
    return (a == b ? validA : CheckLayer(what, b)) && validA;
}

}  // namespace

LayerMatrix::LayerMatrix() {
    masks.fill(~0u);
}

void LayerMatrix::SetTouch(int a, int b, bool touch) {
    if (!CheckLayers("SetTouch", a, b)) {
        return;
    }
    if (touch) {
        masks[a] |= 1u << b;
        masks[b] |= 1u << a;
    } else {
        // SetTouch(1, 3, false) clears bit 3 of masks[1] and bit 1 of masks[3].
        masks[a] &= ~(1u << b);
        masks[b] &= ~(1u << a);
    }
}

bool LayerMatrix::Touches(int a, int b) const {
    if (!CheckLayers("Touches", a, b)) {
        return false;
    }
    return (masks[a] >> b) & 1u;
}

void LayerMatrix::TouchNothing(int layer) {
    if (!CheckLayer("TouchNothing", layer)) {
        return;
    }
    for (int other = 0; other < LAYER_COUNT; ++other) {
        SetTouch(layer, other, false);
    }
}

}  // namespace engine
