#include "ui/SnapScrollArea.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutItem.h"

namespace gillwick {
namespace {

// Smoothing time in seconds of the glide onto an item.
constexpr float GLIDE_TIME = 0.05f;
// Dragged past an end, the content is held back by this share of its overshoot divided by the
// window's length.
constexpr float EDGE_GIVE = 0.5f;

void SetScale(engine::LayoutItem& item, float scale) {
    item.transform()->SetLocalScale({scale, scale, scale});
}

}  // namespace

SnapScrollArea::SnapScrollArea() {
    swipeThreshold = SWIPE_SCROLLING_FIRST_SCROLL_THRESHOLD;
    glideTime = GLIDE_TIME;
    // An item at either end is shown at the anchor too, which may take the content past the end.
    restWithinRange = false;
    scrolled.Add([this](engine::ScrollArea&) { FollowGlide(); });
}

void SnapScrollArea::GoToUILayoutItemIndex(int index) {
    std::vector<engine::LayoutItem*> items = ArrangedItems();
    if (items.empty()) {
        engine::Log::Error("SnapScrollArea on '" + gameObject()->name() + "' cannot go to item " +
                           std::to_string(index) + ": its content layout lists no items");
        return;
    }
    BeginSnap(items, std::clamp(index, 0, static_cast<int>(items.size()) - 1), ContentOffset());
    // A strip that is not shown yet glides there as soon as it is.
    GlideTo(snapDest_);
}

void SnapScrollArea::Start() {
    ScrollArea::Start();
    // A glide asked for before the start sizes the items itself.
    if (snapping_) {
        return;
    }
    snappedOld_ = snappedUILayoutItemIndex;
    engine::Layout* layout = contentLayout();
    if (!ScalesItems() || layout == nullptr) {
        return;
    }
    std::vector<engine::LayoutItem*> items = layout->Items();
    if (snappedUILayoutItemIndex >= 0 &&
        snappedUILayoutItemIndex < static_cast<int>(items.size())) {
        SetScale(*items[snappedUILayoutItemIndex], scaleSelected);
    }
}

void SnapScrollArea::OnEnable() {
    ScrollArea::OnEnable();
    if (allowSnap && contentLayout() == nullptr) {
        allowSnap = false;
        engine::Log::Warning("Allow snap disabled : Content LayoutContainer is null.");
    }
    // A glide cut short by hiding the strip, or asked for while it was hidden, goes on now.
    if (snapping_) {
        GlideTo(snapDest_);
    }
}

std::optional<float> SnapScrollArea::SnapOffset(float offset, float /*velocity*/) {
    if (!allowSnap) {
        return std::nullopt;
    }
    std::vector<engine::LayoutItem*> items = ArrangedItems();
    if (items.empty()) {
        return std::nullopt;
    }
    int index = snappedUILayoutItemIndex;
    if (snapMethod == SnapMethod::ClosestItem) {
        index = ClosestItem(items, offset);
    } else {
        // One item on in the direction of the drag, however far it went.
        float move = offset - pressOffset_;
        float least = NEXT_PREVIOUS_MIN_TRAVEL * visibleLength();
        if (move < -least) {
            --index;
        } else if (move > least) {
            ++index;
        }
    }
    BeginSnap(items, std::clamp(index, 0, static_cast<int>(items.size()) - 1), offset);
    OnSnap.Invoke(*this);
    return snapDest_;
}

void SnapScrollArea::OnMotionEnded() {
    Settle();
}

void SnapScrollArea::OnPressed(const engine::UITouch& touch) {
    if (!allowSwipeScrolling) {
        return;
    }
    followShare = axis == engine::UIAxis::Horizontal ? X_FINGER_SHARE : 1.0f;
    edgeResistance =
        visibleLength() > 0.0f ? std::max(0.0f, 1.0f - EDGE_GIVE / visibleLength()) : 0.0f;
    pressOffset_ = ContentOffset();
    ScrollArea::OnPressed(touch);
}

void SnapScrollArea::OnDragged(const engine::UITouch& touch) {
    if (allowSwipeScrolling) {
        ScrollArea::OnDragged(touch);
    }
}

bool SnapScrollArea::OnScrollWheel(float delta) {
    if (!allowScrollWheel || delta == 0.0f) {
        return false;
    }
    if (!allowSnap) {
        return ScrollArea::OnScrollWheel(delta);
    }
    // A turn away from the player goes back an item, as it scrolls back elsewhere.
    SnapBy(delta > 0.0f ? -1 : 1);
    return true;
}

int SnapScrollArea::ItemHolding(const std::vector<engine::LayoutItem*>& items,
                                const engine::TouchItem& control) const {
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        if (control.transform()->IsChildOf(*items[static_cast<std::size_t>(i)]->transform())) {
            return i;
        }
    }
    return -1;
}

void SnapScrollArea::KeepInView(const engine::TouchItem& control, engine::Vec2 worldMin,
                                engine::Vec2 worldMax) {
    if (!allowSnap) {
        ScrollArea::KeepInView(control, worldMin, worldMax);
        return;
    }
    std::vector<engine::LayoutItem*> items = ArrangedItems();
    const int holding = ItemHolding(items, control);
    if (holding >= 0 && holding != snappedUILayoutItemIndex) {
        SnapBy(holding - snappedUILayoutItemIndex);
    }
}

std::optional<engine::TouchItem*> SnapScrollArea::StepFocus(const engine::TouchItem& from,
                                                            engine::Vec2 direction) {
    if (!allowSnap) {
        return std::nullopt;
    }
    // Offsets grow to the right along x and downwards along y.
    const bool row = axis == engine::UIAxis::Horizontal;
    const float along = row ? direction.x : -direction.y;
    std::vector<engine::LayoutItem*> items = ArrangedItems();
    const int holding = ItemHolding(items, from);
    if (along == 0.0f || holding < 0) {
        return std::nullopt;
    }
    const int next = snappedUILayoutItemIndex + (along > 0.0f ? 1 : -1);
    if (next < 0 || next >= static_cast<int>(items.size())) {
        return std::nullopt;
    }
    // Controls side by side on one card (a row of colours) are walked first.
    engine::FocusNavigator& focus = engine::Runtime::Current().Service<engine::FocusNavigator>();
    const std::optional<engine::FocusNavigator::Rect> at = engine::FocusNavigator::ScreenRect(from);
    for (auto* control : items[static_cast<std::size_t>(holding)]
                             ->gameObject()
                             ->GetComponentsInChildren<engine::TouchItem>()) {
        if (control == &from || !at || !focus.CanFocus(*control)) {
            continue;
        }
        const auto rect = engine::FocusNavigator::ScreenRect(*control);
        if (rect && engine::Vec2::Dot(rect->Centre() - at->Centre(), direction) > 0.5f) {
            return std::nullopt;
        }
    }
    SnapBy(next - snappedUILayoutItemIndex);
    for (auto* control : items[static_cast<std::size_t>(next)]
                             ->gameObject()
                             ->GetComponentsInChildren<engine::TouchItem>()) {
        if (focus.CanFocus(*control)) {
            return control;
        }
    }
    return nullptr;
}

std::vector<engine::LayoutItem*> SnapScrollArea::ArrangedItems() const {
    engine::Layout* layout = contentLayout();
    if (layout == nullptr) {
        return {};
    }
    if (layout->dirty()) {
        layout->Arrange();
    }
    return layout->Items();
}

float SnapScrollArea::Destination(const engine::LayoutItem& item) const {
    engine::Vec3 at = item.transform()->localPosition();
    engine::Vec2 size = item.size();
    float visible = visibleLength();
    // Offsets grow to the right along x and downwards along y, from the item's near edge.
    bool row = axis == engine::UIAxis::Horizontal;
    float nearEdge = row ? at.x + item.BoxMin().x : -(at.y + item.BoxMax().y);
    float length = row ? size.x : size.y;
    switch (snapAnchor) {
        case SnapAnchor::LeftOrTop:
            return nearEdge;
        case SnapAnchor::Middle:
            return nearEdge + length / 2.0f - visible / 2.0f;
        case SnapAnchor::RightOrBottom:
            return nearEdge + length - visible;
    }
    return nearEdge;
}

int SnapScrollArea::ClosestItem(const std::vector<engine::LayoutItem*>& items, float offset) const {
    int best = 0;
    float bestDistance = std::fabs(offset - Destination(*items[0]));
    for (int i = 1; i < static_cast<int>(items.size()); ++i) {
        float distance = std::fabs(offset - Destination(*items[i]));
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        } else if (distance > bestDistance) {
            // The items lie in order: past the nearest one they only get farther.
            break;
        }
    }
    return best;
}

void SnapScrollArea::BeginSnap(const std::vector<engine::LayoutItem*>& items, int index,
                               float offset) {
    snappedUILayoutItemIndex = index;
    snapDest_ = Destination(*items[index]);
    snapStart_ = offset;
    snapping_ = true;
    resizes_.clear();
    if (!ScalesItems()) {
        return;
    }
    // Usually the new item grows while the old one shrinks; a glide cut short may have left a
    // third one part-way.
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        float from = items[i]->transform()->localScale().x;
        float to = i == index ? scaleSelected : 1.0f;
        if (from != to) {
            resizes_.push_back({items[i], from, to});
        }
    }
}

void SnapScrollArea::SnapBy(int step) {
    std::vector<engine::LayoutItem*> items = ArrangedItems();
    if (items.empty()) {
        return;
    }
    int index = std::clamp(snappedUILayoutItemIndex + step, 0, static_cast<int>(items.size()) - 1);
    BeginSnap(items, index, ContentOffset());
    GlideTo(snapDest_);
    OnSnap.Invoke(*this);
}

void SnapScrollArea::FollowGlide() {
    if (!snapping_ || !gliding() || resizes_.empty()) {
        return;
    }
    // The sizes follow the content's approach to the item, so they arrive together.
    float span = snapDest_ - snapStart_;
    float progress =
        span != 0.0f ? engine::Mathf::Clamp01((ContentOffset() - snapStart_) / span) : 1.0f;
    for (const Resize& resize : resizes_) {
        if (engine::LayoutItem* item = resize.item.Get()) {
            SetScale(*item, engine::Mathf::LerpUnclamped(resize.from, resize.to, progress));
        }
    }
}

void SnapScrollArea::Settle() {
    if (!snapping_) {
        return;
    }
    snapping_ = false;
    snappedOld_ = snappedUILayoutItemIndex;
    for (const Resize& resize : resizes_) {
        if (engine::LayoutItem* item = resize.item.Get()) {
            SetScale(*item, resize.to);
        }
    }
    resizes_.clear();
}

}  // namespace gillwick
