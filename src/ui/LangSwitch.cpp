/*
 * Toggles the language of the shared localization on each call, keeping no state of its own.
 */
#include "ui/LangSwitch.h"

#include "platform/Localization.h"

namespace gillwick {

LangSwitch::~LangSwitch() = default;

void LangSwitch::Switch() {
    platform::Localization& texts = platform::Localization::Current();
    texts.SetLanguage(texts.currentLanguage() == "en" ? "ru" : "en");
}

}  // namespace gillwick
