/*
 * Scales a text by language: its own size for Russian, the original one otherwise, updated on
 * language changes while enabled.
 */
#include "ui/LocalizeFontSize.h"

#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "platform/Localization.h"

namespace gillwick {

LocalizeFontSize::~LocalizeFontSize() = default;

void LocalizeFontSize::Start() {
    // The original scale must be read before the first Apply, which may overwrite it.
    if (engine::TextMesh* text = mesh.Get()) {
        defaultSize = text->transform()->localScale();
    }
    started_ = true;
    Apply();
}

void LocalizeFontSize::OnEnable() {
    languageListener_ = platform::Localization::Current().AddLanguageChanged([this] { Apply(); });
    Apply();
}

void LocalizeFontSize::OnDisable() {
    platform::Localization::Current().RemoveLanguageChanged(languageListener_);
    languageListener_ = 0;
}

void LocalizeFontSize::Apply() {
    engine::TextMesh* text = mesh.Get();
    // OnEnable can call this before Start has read defaultSize; applying it then would set a wrong
    // scale.
    if (!started_ || text == nullptr) {
        return;
    }
    const bool russian = platform::Localization::Current().currentLanguage() == "ru";
    text->transform()->SetLocalScale(russian ? size : defaultSize);
}

}  // namespace gillwick
