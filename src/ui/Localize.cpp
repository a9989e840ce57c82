/*
 * Puts a term's translation on the object's text, when the term is set, on enabling and on each
 * language change while enabled.
 */
#include "ui/Localize.h"

#include "core/DesktopSettings.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/TextMesh.h"
#include "platform/Localization.h"

namespace gillwick {

namespace {

// Texts that name the ability's key say the key the player gave it.
constexpr std::string_view ABILITY_KEY = "{ability_key}";

// Replaces only the first placeholder: "Press {ability_key}" becomes "Press Space" if that is the
// key's name. The key is read on each call, so a changed key shows at the next refresh.
std::string WithKeys(std::string text) {
    if (const std::size_t at = text.find(ABILITY_KEY); at != std::string::npos) {
        text.replace(at, ABILITY_KEY.size(),
                     DesktopSettings::Current().KeyName(
                         engine::Input::ControlKey(engine::Input::CONTROL_ABILITY)));
    }
    return text;
}

}  // namespace

Localize::~Localize() = default;

void Localize::SetTerm(std::string_view term) {
    term_ = term;
    Refresh();
}

void Localize::OnEnable() {
    languageListener_ = platform::Localization::Current().AddLanguageChanged([this] { Refresh(); });
    Refresh();
}

void Localize::OnDisable() {
    // The listener captures this, so it must not outlast the enabled time.
    platform::Localization::Current().RemoveLanguageChanged(languageListener_);
    languageListener_ = 0;
}

void Localize::Refresh() {
    auto* text = GetComponent<engine::TextMesh>();
    // Without a term the text is left as it stands.
    if (text != nullptr && !term_.empty()) {
        text->text = WithKeys(platform::Localization::Current().Get(term_));
    }
}

}  // namespace gillwick
