#pragma once

#include <string_view>

#include "ui/UIBase.h"

namespace gillwick {

class Localize;

// Tells the player that something could not be done (most often: no advert was ready). Its
// title and description are terms, shown in the current language.
class ErrorWindow : public UIBase {
  public:
    Localize* title = nullptr;
    Localize* descr = nullptr;

    ~ErrorWindow() override;

    void SetTittle(std::string_view term);
    void SetDescription(std::string_view term);
    // The menu controller closes the window if it is on top.
    void Close();
};

}  // namespace gillwick
