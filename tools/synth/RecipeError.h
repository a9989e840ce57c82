#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace gillwick::synth {

// A recipe that cannot be rendered: names the field (a path such as "layers[0].envelope.attack")
// and what is wrong with its value, so the sound designer can fix it without reading code.
class RecipeError : public std::runtime_error {
  public:
    RecipeError(std::string field, const std::string& problem)
        : std::runtime_error(field + ": " + problem), field(std::move(field)) {}

    const std::string& Field() const { return field; }

  private:
    std::string field;
};

}  // namespace gillwick::synth
