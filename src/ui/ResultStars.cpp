/*
 * Plays the landing of the earned stars from a single clock, elapsed_. Fill resets the clock and
 * hides the stars, Update advances it and switches on those whose time has come, and Pop works out
 * a star's size from the time since it landed. Show reaches the end state by setting the clock
 * past the last landing.
 */
#include "ui/ResultStars.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/UITime.h"

namespace gillwick {

ResultStars::~ResultStars() = default;

void ResultStars::Fill(int earned) {
    // The clamp keeps every later index inside the array.
    earned_ = std::clamp(earned, 0, COUNT);
    shown_ = 0;
    elapsed_ = 0.0f;
    for (engine::GameObject* star : filled) {
        if (star != nullptr) {
            star->SetActive(false);
        }
    }
}

void ResultStars::Show(int earned) {
    Fill(earned);
    // As if every star had long landed.
    elapsed_ = FIRST_DELAY + STEP * static_cast<float>(COUNT) + POP_TIME;
    for (; shown_ < earned_; ++shown_) {
        if (engine::GameObject* star = filled[static_cast<std::size_t>(shown_)]) {
            star->SetActive(true);
        }
        Pop(shown_);
    }
}

void ResultStars::Update() {
    const float lastLanding = FIRST_DELAY + STEP * static_cast<float>(earned_ - 1);
    // For three stars the last lands at 0.4 + 2 * 0.45 = 1.3 s, and the work stops once the clock
    // has passed 1.55 s. The test comes before the clock advances, so one frame still runs past
    // the end and settles the last star.
    if (earned_ == 0 || elapsed_ > lastLanding + POP_TIME) {
        return;
    }
    elapsed_ += engine::UITime::deltaTime();
    // A loop, because one long frame can pass several landings: a clock at 1.0 s fills the stars
    // due at 0.4 and 0.85.
    while (shown_ < earned_ && elapsed_ >= FIRST_DELAY + STEP * static_cast<float>(shown_)) {
        if (engine::GameObject* star = filled[static_cast<std::size_t>(shown_)]) {
            star->SetActive(true);
        }
        ++shown_;
    }
    for (int star = 0; star < shown_; ++star) {
        Pop(star);
    }
}

void ResultStars::Pop(int star) const {
    engine::GameObject* picture = filled[static_cast<std::size_t>(star)];
    if (picture == nullptr) {
        return;
    }
    const float landed = elapsed_ - FIRST_DELAY - STEP * static_cast<float>(star);
    // Halfway through, at 0.125 s, the scale is 1.3. After Show the first star's ratio is 1.6 /
    // 0.25 = 6.4, so its final size relies on Lerp stopping at 1.
    const float scale = engine::Mathf::Lerp(POP_SCALE, 1.0f, landed / POP_TIME);
    picture->transform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace gillwick
