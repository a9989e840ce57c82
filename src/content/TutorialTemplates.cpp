#include "content/TutorialTemplates.h"

#include <functional>
#include <vector>

#include "content/LayerTable.h"
#include "content/LevelInk.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Resources.h"
#include "ui/AbilityPart.h"
#include "ui/ArrowFishFollow.h"
#include "ui/AvoidPart.h"
#include "ui/ComboPart.h"
#include "ui/EatBigPart.h"
#include "ui/EatPart.h"
#include "ui/FinishPart.h"
#include "ui/FinishPartLast.h"
#include "ui/GrowPart.h"
#include "ui/Localize.h"
#include "ui/MovePart.h"
#include "ui/ScalePart.h"
#include "ui/TutorialHint.h"

namespace gillwick::content {
namespace {

using Anchor = engine::CameraAnchor::Anchor;
using Kind = TutorialPart::Part;

// Hints hang in front of the fish, the eat bursts and the score texts.
constexpr float HINT_Z = -2.0f;
constexpr int HINT_SORTING = 80;
// A tip is one line this high on a plate this large (ui/hint_bubble.svg is 800 x 96).
constexpr float TIP_SIZE = 0.36f;
constexpr engine::Vec2 PLATE{9.0f, 0.9f};
// The words keep clear of the plate's rounded ends.
constexpr engine::Vec2 TIP_ROOM{PLATE.x - PLATE.y, PLATE.y * 0.8f};
// Below the growth bar and its icons; above the ability bar and the power-ups, right of the
// stick's corner. Whichever leaves the fish uncovered.
const TutorialHint::Spot HIGH{Anchor::UpperCenter, {0.0f, -2.1f}};
const TutorialHint::Spot LOW{Anchor::LowerCenter, {0.5f, 2.3f}};
// The arrow by the stick: 0.7 x 0.8 units, pointing down-left at the ring.
constexpr engine::Vec2 STICK_ARROW{0.7f, 0.8f};
// The arrow over a fish, before the lesson scales it up.
constexpr engine::Vec2 FISH_ARROW{0.45f, 0.52f};

engine::GameObject& Child(engine::GameObject& parent, const std::string& name,
                          engine::Vec3 local = {}) {
    engine::GameObject* child = engine::GameObject::Create(name, &parent.transform());
    child->SetLayer(LayerTable::DEFAULT);
    child->transform().SetLocalPosition(local);
    return *child;
}

// A plate with a tip's words over the stage, hidden until its lesson shows it.
engine::GameObject& Tip(engine::GameObject& root, std::string_view term,
                        std::vector<TutorialHint::Spot> spots) {
    engine::GameObject& hint = Child(root, "Tip", {0.0f, 0.0f, HINT_Z});
    auto& place = hint.AddComponent<TutorialHint>();
    place.spots = std::move(spots);
    place.size = PLATE;
    auto& plate = hint.AddComponent<engine::SpriteRenderer>();
    plate.SetSprite("ui/hint_bubble.svg");
    plate.size = PLATE;
    plate.sortingOrder = HINT_SORTING;
    engine::GameObject& words = Child(hint, "Words", {0.0f, 0.0f, -0.05f});
    auto& text = words.AddComponent<engine::TextMesh>();
    text.characterSize = TIP_SIZE;
    text.box = TIP_ROOM;
    text.bold = true;
    text.sortingOrder = HINT_SORTING + 1;
    LevelInk::OverStage(text);
    words.AddComponent<Localize>().SetTerm(term);
    hint.SetActive(false);
    return hint;
}

engine::GameObject& Arrow(engine::GameObject& parent, const std::string& name, engine::Vec2 size) {
    engine::GameObject& arrow = Child(parent, name, {0.0f, 0.0f, HINT_Z});
    auto& picture = arrow.AddComponent<engine::SpriteRenderer>();
    picture.SetSprite("ui/red_arrow.svg");
    picture.size = size;
    picture.sortingOrder = HINT_SORTING;
    return arrow;
}

template <class T>
T& Lesson(engine::GameObject& root) {
    root.SetLayer(LayerTable::DEFAULT);
    return root.AddComponent<T>();
}

void BuildMove(engine::GameObject& root) {
    auto& lesson = Lesson<MovePart>(root);
    // The words follow the scheme in force when the lesson starts.
    lesson.joySprite = &Tip(root, "hint_move", {LOW, HIGH});
    lesson.arrow = &Arrow(root, "Arrow", STICK_ARROW);
    lesson.arrow->transform().SetLocalEulerAngles({0.0f, 0.0f, -45.0f});
    lesson.arrow->SetActive(false);
}

void BuildEat(engine::GameObject& root) {
    Lesson<EatPart>(root).hint = &Tip(root, "hint_eat", {HIGH, LOW});
}

void BuildFinish(engine::GameObject& root) {
    Lesson<FinishPart>(root).hint = &Tip(root, "hint_finish", {HIGH, LOW});
}

void BuildAvoid(engine::GameObject& root) {
    Lesson<AvoidPart>(root).hint = &Tip(root, "hint_avoid", {HIGH, LOW});
}

void BuildEatBig(engine::GameObject& root) {
    Lesson<EatBigPart>(root).hint = &Tip(root, "hint_eat_big", {HIGH, LOW});
}

void BuildAbility(engine::GameObject& root) {
    Lesson<AbilityPart>(root).hint = &Tip(root, "hint_ability", {HIGH, LOW});
}

void BuildRedArrow(engine::GameObject& root) {
    root.SetLayer(LayerTable::DEFAULT);
    root.transform().SetLocalPosition({0.0f, 0.0f, HINT_Z});
    auto& picture = root.AddComponent<engine::SpriteRenderer>();
    picture.SetSprite("ui/red_arrow.svg");
    picture.size = FISH_ARROW;
    picture.sortingOrder = HINT_SORTING;
    root.AddComponent<ArrowFishFollow>().vec.z = HINT_Z;
}

struct LessonTemplate {
    Kind kind;
    std::string_view className;
    std::function<void(engine::GameObject&)> build;
};

const std::vector<LessonTemplate>& Lessons() {
    static const std::vector<LessonTemplate> lessons{
        {Kind::MOVE, "MovePart", BuildMove},
        {Kind::ABILITY, "AbilityPart", BuildAbility},
        {Kind::EAT, "EatPart", BuildEat},
        {Kind::FINISH, "FinishPart", BuildFinish},
        {Kind::AVOID, "AvoidPart", BuildAvoid},
        {Kind::EATBIG, "EatBigPart", BuildEatBig},
        {Kind::COMBO, "ComboPart", [](engine::GameObject& root) { Lesson<ComboPart>(root); }},
        {Kind::FINISH_LAST, "FinishPartLast",
         [](engine::GameObject& root) { Lesson<FinishPartLast>(root); }},
        {Kind::SCALE, "ScalePart", [](engine::GameObject& root) { Lesson<ScalePart>(root); }},
        {Kind::GROW_LVL2, "GrowPart", [](engine::GameObject& root) { Lesson<GrowPart>(root); }},
    };
    return lessons;
}

}  // namespace

std::string TutorialTemplates::PathOf(TutorialPart::Part kind) {
    for (const LessonTemplate& lesson : Lessons()) {
        if (lesson.kind == kind) {
            return "Prefabs/Tutorial/" + std::string(lesson.className);
        }
    }
    return {};
}

void TutorialTemplates::RegisterAll() {
    for (const LessonTemplate& lesson : Lessons()) {
        engine::Resources::Register(PathOf(lesson.kind), lesson.build);
    }
    engine::Resources::Register(std::string(EatBigPart::RED_ARROW), BuildRedArrow);
}

}  // namespace gillwick::content
