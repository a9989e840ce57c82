/*
 * Turns the player's answers into events: CLOSE_FEEDBACK_OFFER goes first, then the answer's own,
 * so whoever handles the answer comes after the closing.
 */
#include "ui/FeedbackOffer.h"

#include "core/GameEvents.h"
#include "engine/events/Events.h"

namespace gillwick {

FeedbackOffer::~FeedbackOffer() = default;

void FeedbackOffer::CloseWindow() {
    engine::Events::Raise(GameEvents::CLOSE_FEEDBACK_OFFER);
}

void FeedbackOffer::NotNowClick() {
    CloseWindow();
    engine::Events::Raise(GameEvents::NOT_NOW_CLICK);
}

void FeedbackOffer::CloseOffer() {
    NotNowClick();
}

void FeedbackOffer::WriteFeedback() {
    CloseWindow();
    engine::Events::Raise(GameEvents::WRITE_FEEDBACK);
}

}  // namespace gillwick
