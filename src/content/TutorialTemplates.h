#pragma once

#include <string>
#include <string_view>

#include "ui/TutorialPart.h"

namespace gillwick::content {

// The lesson objects of the tutorials, one template per kind of lesson, with the hints they
// show over the stage, and the red arrow that hovers over a fish (EatBigPart::RED_ARROW).
class TutorialTemplates {
  public:
    // The template of a kind of lesson ("Prefabs/Tutorial/MovePart").
    static std::string PathOf(TutorialPart::Part kind);
    static void RegisterAll();
};

}  // namespace gillwick::content
