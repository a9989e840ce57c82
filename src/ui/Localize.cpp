#include "ui/Localize.h"

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "platform/Localization.h"

namespace gillwick {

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
    platform::Localization::Current().RemoveLanguageChanged(languageListener_);
    languageListener_ = 0;
}

void Localize::Refresh() {
    auto* text = GetComponent<engine::TextMesh>();
    if (text != nullptr && !term_.empty()) {
        text->text = platform::Localization::Current().Get(term_);
    }
}

}  // namespace gillwick
