/*
 * Lays out a row or column of child items and reports the size they take up. Arrange walks the
 * list from Items once, moving a cursor along the main axis and keeping the largest extent across
 * it, then stores the content size and calls the listeners. LateUpdate does this only while the
 * dirty flag is set, so several changes in a frame cost one pass.
 */
#include "engine/ui/Layout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutItem.h"

namespace engine {

std::vector<LayoutItem*> Layout::Items() const {
    std::vector<LayoutItem*> items;
    const Transform& self = *transform();
    for (int i = 0; i < self.childCount(); ++i) {
        // Asks for the child's own active flag, so the list stays the same while a parent is
        // hidden.
        GameObject* child = self.GetChild(i)->gameObject();
        if (!child->activeSelf() || child->IsBeingDestroyed()) {
            continue;
        }
        if (auto* item = child->GetComponent<LayoutItem>(); item != nullptr && item->enabled()) {
            items.push_back(item);
        }
    }
    return items;
}

void Layout::Arrange() {
    // Cleared before the listeners run, so a SetDirty made by one of them still counts at the next
    // LateUpdate.
    dirty_ = false;
    bool row = axis_ == UIAxis::Horizontal;
    // The cursor walks along the main axis: x grows to the right, y falls downwards.
    float cursor = row ? padding.left : -padding.top;
    float across = 0.0f;
    std::vector<LayoutItem*> items = Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        LayoutItem& item = *items[i];
        Vec2 low = item.BoxMin();
        Vec2 high = item.BoxMax();
        Transform& placed = *item.transform();
        Vec3 position = placed.localPosition();
        // With left padding 10, spacing 5 and a centred item 40 wide, low.x is -20: the item goes
        // to x = 30 and the cursor to 50, then 55 for the next.
        if (row) {
            position.x = cursor - low.x;
            position.y = -padding.top - high.y;
            cursor += item.size().x;
            across = std::max(across, item.size().y);
        } else {
            position.x = padding.left - low.x;
            position.y = cursor - high.y;
            cursor -= item.size().y;
            across = std::max(across, item.size().x);
        }
        placed.SetLocalPosition(position);
        if (i + 1 < items.size()) {
            cursor += row ? spacing : -spacing;
        }
    }
    // The cursor started at the leading padding, so only the trailing one is added here.
    if (row) {
        contentSize_ = {cursor + padding.right, padding.top + across + padding.bottom};
    } else {
        contentSize_ = {padding.left + across + padding.right, -cursor + padding.bottom};
    }
    contentChanged.Invoke(*this);
}

void Layout::LateUpdate() {
    if (dirty_) {
        Arrange();
    }
}

}  // namespace engine
