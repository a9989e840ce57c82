#include "content/ScoreTextTemplate.h"

#include "content/LevelInk.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Resources.h"
#include "level/ScoreController.h"
#include "level/ScoreOnEat.h"

namespace gillwick::content {
namespace {

// Texts float over the fish, in front of everything on the stage.
constexpr int SORTING_ORDER = 400;
constexpr float TEXT_SIZE = 0.45f;
constexpr float ICON_SIZE = 0.45f;

engine::SpriteRenderer* AddIcon(engine::GameObject& root, const char* name, const char* art) {
    engine::GameObject* icon = engine::GameObject::Create(name, &root.transform());
    icon->transform().SetLocalPosition({-0.45f, 0.0f, 0.0f});
    auto& renderer = icon->AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(art);
    renderer.size = {ICON_SIZE, ICON_SIZE};
    renderer.sortingOrder = SORTING_ORDER;
    icon->SetActive(false);
    return &renderer;
}

void Build(engine::GameObject& root) {
    auto& score = root.AddComponent<ScoreOnEat>();
    engine::GameObject* text = engine::GameObject::Create("Text", &root.transform());
    auto& mesh = text->AddComponent<engine::TextMesh>();
    mesh.characterSize = TEXT_SIZE;
    mesh.bold = true;
    // White, since the play tints the icon with the text's colour, and a fading white stays a
    // pale tint of the water where a warm colour turns grey over the blue. The rim fades with
    // the letters.
    LevelInk::OverStage(mesh);
    mesh.sortingOrder = SORTING_ORDER;
    score.text = &mesh;
    score.coin = AddIcon(root, "Coin", "bonus/coin.svg");
    score.diamond = AddIcon(root, "Diamond", "bonus/gem.svg");
    score.spell = AddIcon(root, "Spell", "bonus/ghost.svg");
    // Power-up icons by the index the bonuses give: slow time 0, growth 2, ghost 5; the frames
    // between repeat their neighbour.
    score.spellFrames = {"bonus/slowtime.svg", "bonus/slowtime.svg", "bonus/growth.svg",
                         "bonus/growth.svg",   "bonus/ghost.svg",    "bonus/ghost.svg"};
}

}  // namespace

void ScoreTextTemplate::Register() {
    engine::Resources::Register(std::string(ScoreController::SCORE_GO), Build);
}

}  // namespace gillwick::content
