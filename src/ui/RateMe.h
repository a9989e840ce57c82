#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace gillwick {

// When to ask the player for a rating, and what the answers do. The rating window is a phone's
// way of asking for a store review: it opens only on an iPhone, after a won second level,
// until the player has answered it once. It keeps the counts of starts and the first day of
// play while the player has not rated. The feedback mail and the store's review prompt are
// opened through the device.
class RateMe : public engine::Behaviour {
  public:
    static constexpr std::string_view FEEDBACK_SUBJECT = "Gillwick Feedback";

    // The address that receives the feedback mail.
    std::string email;
    // The game's page in the store, which the desktop opens in place of a review prompt.
    std::string storePage;

    ~RateMe() override;

    // Raises "CreateRateWindow" on an iPhone while the player has not rated.
    void Check();
    // Once per run, when the menus start: one more start while not rated.
    void IncGamePlayedCount();
    // From the daily check: the first day of play, while not rated and none is kept yet.
    void IncDayAfterPlayedCount();

    // "NotNowClick": the counts start again from today.
    void RemindLater();
    // "WriteFeedback": rated; a new mail to `email`.
    void WriteFeedback();
    // "GoToMarket": the platform's review prompt.
    void GoRate();

    // Escapes text for a mailto: address: a space reads "%20", every other character but
    // letters, digits and "-._~" is percent-encoded.
    static std::string EscapeURLForEmail(std::string_view url);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gillwick
