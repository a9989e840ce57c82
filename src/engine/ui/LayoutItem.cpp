/*
 * Keeps the size and pivot of a layout child and tells the layouts on its parent when the box
 * changes. Both setters refuse bad input and go through Reshape, which compares the box corners
 * before and after. Enabling or disabling the item also marks those layouts dirty; the arranging
 * itself is left to them.
 */
#include "engine/ui/LayoutItem.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Layout.h"

namespace engine {

void LayoutItem::SetSize(Vec2 size) {
    // The negated comparison also catches NaN, which fails every comparison.
    if (!(size.x >= 0.0f && size.y >= 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
        Log::Error("LayoutItem on '" + gameObject()->name() + "': size (" + std::to_string(size.x) +
                   ", " + std::to_string(size.y) +
                   ") must be finite and not negative; kept the old size");
        return;
    }
    Reshape(size, pivot_);
}

void LayoutItem::SetPivot(Vec2 pivot) {
    if (!std::isfinite(pivot.x) || !std::isfinite(pivot.y)) {
        Log::Error("LayoutItem on '" + gameObject()->name() +
                   "': pivot is not a number; kept the old pivot");
        return;
    }
    Reshape(size_, pivot);
}

void LayoutItem::OnEnable() {
    MarkLayoutDirty();
}

void LayoutItem::OnDisable() {
    MarkLayoutDirty();
}

void LayoutItem::Reshape(Vec2 size, Vec2 pivot) {
    Vec2 oldMin = BoxMin();
    Vec2 oldMax = BoxMax();
    size_ = size;
    pivot_ = pivot;
    // Corners are compared rather than inputs: a new pivot on a zero-sized box moves nothing and
    // so reports nothing.
    if (BoxMin() == oldMin && BoxMax() == oldMax) {
        return;
    }
    MarkLayoutDirty();
    // Widening a centred box from 2 to 4 reports (-1, 0) and (1, 0).
    reshaped.Invoke(*this, BoxMin() - oldMin, BoxMax() - oldMax);
}

void LayoutItem::MarkLayoutDirty() const {
    if (Transform* parent = transform()->parent()) {
        for (Layout* layout : parent->gameObject()->GetComponents<Layout>()) {
            layout->SetDirty();
        }
    }
}

}  // namespace engine
