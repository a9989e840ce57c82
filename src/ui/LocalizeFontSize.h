#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Weak.h"
#include "engine/math/Vec3.h"

namespace engine {
class TextMesh;
}

namespace gillwick {

// Gives a text its own scale in Russian, whose words run longer than the English ones; in
// every other language the text keeps the scale it was made with. Applied when the component
// starts and again whenever the language changes while it is shown.
class LocalizeFontSize : public engine::Behaviour {
  public:
    // The text's scale in Russian.
    engine::Vec3 size{1.0f, 1.0f, 1.0f};
    engine::Weak<engine::TextMesh> mesh;
    // The scale the text was made with, remembered at the start.
    engine::Vec3 defaultSize{1.0f, 1.0f, 1.0f};

    ~LocalizeFontSize() override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Apply();

    bool started_ = false;
    int languageListener_ = 0;
};

}  // namespace gillwick
