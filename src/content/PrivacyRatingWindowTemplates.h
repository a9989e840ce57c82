#pragma once

namespace engine {
class GameObject;
}

namespace gillwick::content {

// The consent question with its switch, the rating question and the feedback offer.
class PrivacyRatingWindowTemplates {
  public:
    PrivacyRatingWindowTemplates() = delete;

    static void BuildConsentWindow(engine::GameObject& root);
    static void BuildRateWindow(engine::GameObject& root);
    static void BuildFeedbackOffer(engine::GameObject& root);

    // Registers the three under their resource paths.
    static void RegisterAll();
};

}  // namespace gillwick::content
