#include "ui/CoinCounter.h"

#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UITime.h"

namespace gillwick {

CoinCounter::~CoinCounter() = default;

void CoinCounter::CountTo(int total) {
    total_ = total;
    elapsed_ = 0.0f;
    Show(total > 0 ? 0 : total);
}

void CoinCounter::Update() {
    if (shown_ == total_) {
        return;
    }
    elapsed_ += engine::UITime::deltaTime();
    // Fast at first and slowing into the total, so the last coins can be read as they land.
    const float t = engine::Mathf::Clamp01((elapsed_ - DELAY) / DURATION);
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    Show(t >= 1.0f ? total_ : static_cast<int>(std::floor(eased * static_cast<float>(total_))));
}

void CoinCounter::Show(int value) {
    shown_ = value;
    if (text != nullptr) {
        text->text = std::to_string(value);
    }
}

}  // namespace gillwick
