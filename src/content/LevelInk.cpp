/*
 * Gives texts and star pictures an outline that keeps them readable over the stage, and takes it
 * off again for parts shown on a panel.
 */
#include "content/LevelInk.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace gillwick::content {

void LevelInk::OverStage(engine::TextMesh& text, engine::Color color) {
    text.color = color;
    text.outlineColor = DARK_RIM;
    text.outlineWidth = LETTER_RIM_WIDTH;
}

void LevelInk::OverStage(engine::SpriteRenderer& star, engine::Color rim) {
    engine::Material& picture = star.material();
    picture.outlineColor = rim;
    picture.SetFloat(engine::Material::OUTLINE, STAR_RIM_WIDTH);
}

void LevelInk::OnPanel(engine::GameObject& root, engine::Color ink) {
    // Passing true takes in inactive children too, so a text that is switched on later already has
    // its ink.
    for (engine::TextMesh* text : root.GetComponentsInChildren<engine::TextMesh>(true)) {
        text->color = ink;
        // A clear colour hides the rim while outlineWidth stays as it was.
        text->outlineColor = engine::Color::Clear();
    }
    for (engine::SpriteRenderer* picture :
         root.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        for (engine::Material& layer : picture->materials) {
            layer.SetFloat(engine::Material::OUTLINE, 0.0f);
        }
    }
}

}  // namespace gillwick::content
