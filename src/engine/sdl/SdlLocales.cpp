/*
 * Copies SDL's list of preferred locales into strings such as "en_GB", keeping SDL's order.
 */
#include "engine/sdl/SdlLocales.h"

#include <SDL.h>

namespace engine {

std::vector<std::string> SdlLocales::Preferred() {
    std::vector<std::string> codes;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) {
        return codes;
    }
    for (const SDL_Locale* locale = locales; locale->language != nullptr; ++locale) {
        std::string code = locale->language;
        if (locale->country != nullptr) {
            code += std::string("_") + locale->country;
        }
        codes.push_back(std::move(code));
    }
    // One allocation holds the whole list, so a single free is enough once the strings are copied.
    SDL_free(locales);
    return codes;
}

}  // namespace engine
