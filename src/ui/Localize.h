#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace gillwick {

// Shows a term's text in the current language on the text of its object, and shows it anew
// whenever the player switches language.
class Localize : public engine::Behaviour {
  public:
    ~Localize() override;

    const std::string& term() const { return term_; }
    void SetTerm(std::string_view term);

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Refresh();

    std::string term_;
    int languageListener_ = 0;
};

}  // namespace gillwick
