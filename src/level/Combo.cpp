/*
 * Draws the combo's number and ring but keeps no combo state of its own. Start hides the group and
 * then files this object with the ComboController, which drives SetText, Enable and Disable from
 * then on.
 */
#include "level/Combo.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RadialSprite.h"
#include "level/ComboController.h"

namespace gillwick {

Combo::~Combo() = default;

void Combo::Start() {
    if (textCombo == nullptr || radialSprite == nullptr || sprite == nullptr) {
        engine::Log::Error("Combo on '" + gameObject()->name() +
                           "': fields textCombo, radialSprite and sprite must all be set");
    }
    Disable();
    // The display is opened after the level scene is built, so it introduces itself.
    engine::GameObject* controller = engine::GameObject::Find("Controller");
    ComboController* cc =
        controller != nullptr ? controller->GetComponent<ComboController>() : nullptr;
    // The first display keeps the slot; another can take it only once the weak reference is empty.
    if (cc != nullptr && !cc->combo) {
        cc->combo = this;
    }
}

void Combo::Enable() {
    if (sprite != nullptr) {
        sprite->SetActive(true);
    }
}

void Combo::Disable() {
    // Each field is checked separately, because Start calls this even after reporting one missing.
    if (sprite != nullptr) {
        sprite->SetActive(false);
    }
    if (radialSprite != nullptr) {
        radialSprite->SetVisibleAmount(1.0f);
    }
}

void Combo::SetText(int count) {
    if (textCombo != nullptr) {
        textCombo->text = std::to_string(count);
    }
}

}  // namespace gillwick
