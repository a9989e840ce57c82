#pragma once

#include <string>
#include <string_view>

#include "platform/Device.h"

namespace gillwick {

// The privacy-policy document of the platform the game runs on, opened in the browser: the
// phone platforms' addresses, and on the desktop the desktop's address when one is set, else
// the page that comes with the game in the player's language (English when the game has no
// page in it).
class PrivacyPolicy {
  public:
    PrivacyPolicy() = delete;

    // Empty on a platform that has no policy document.
    static std::string Location(platform::Device::Platform platform);
    // The file:// address of the page shipped for a language.
    static std::string ShippedPage(std::string_view language);
    // False, logged, when there is nothing to open or it could not be handed over.
    static bool Open();
};

}  // namespace gillwick
