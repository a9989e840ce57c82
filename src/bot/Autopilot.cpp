/*
 * Turns what is on the stage into player input, once per frame. Update first deals with a tip
 * window; otherwise LookAround sorts the stage into meals and hunters, Decide makes one direction
 * of them, and PressAbility and TapPowerUp work the key and the buttons from the same frame's
 * view. Steer then hands the direction to the stick or the tilt sensor. Tips and power-ups share a
 * single finger: fingerDown_ is set by a press in one frame, and a later frame must lift it before
 * the next press.
 */
#include "bot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/AbilityFieldTemplate.h"
#include "content/LevelSceneBuilder.h"
#include "core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Accelerometer.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/TouchCollider.h"
#include "engine/ui/TouchRouter.h"
#include "level/AbilityController.h"
#include "level/Bonus.h"
#include "level/BonusController.h"
#include "level/Danger.h"
#include "level/DangerController.h"
#include "level/Fish.h"
#include "level/GameController.h"
#include "level/MainFish.h"
#include "level/Medusa.h"
#include "level/MovableObject.h"
#include "level/NemoFish.h"
#include "level/Spell.h"
#include "level/SpellController.h"
#include "ui/Attention.h"
#include "ui/EatBigPart.h"
#include "ui/MenuController.h"
#include "ui/Tutorial.h"

namespace gillwick::bot {
namespace {

// How much of the way to the nearest meal still counts while fleeing: enough to slip past a
// hunter toward food, too little to swim into it.
constexpr float CHASE_WHILE_FLEEING = 0.35f;
// A direction shorter than this, once the walls have taken their share, leaves no way out
// along them.
constexpr float PINNED = 0.2f;
// The touch screen's number of the autopilot's finger, far above any real device's.
constexpr std::int64_t TAP_FINGER = 1 << 20;
// The camera of the level display that draws the power-up buttons.
constexpr std::string_view DISPLAY_CAMERA = "UICamera";
// The button of a tip window.
constexpr std::string_view TIP_BUTTON = "Ok";

engine::Vec2 Position(const engine::Component& component) {
    return component.transform()->position().XY();
}

// Half the larger side of the object's collider: how far it reaches from its centre.
float ReachOf(const engine::Component& thing) {
    // A thing without a collider gets the reach of a box one unit wide. The larger side is used
    // for both axes, so a long, flat fish is treated as a circle that encloses its length.
    const auto* body = thing.GetComponent<engine::Collider2D>();
    if (body == nullptr) {
        return 0.5f;
    }
    engine::Vec3 size = body->bounds().Size();
    return std::max(size.x, size.y) * 0.5f;
}

// The top-right corner of the swimming area, which is centred on the origin.
engine::Vec2 InnerCorner(const GameController& game) {
    // Without these walls the corner is infinitely far away, so the reachable test in LookAround
    // accepts every position.
    if (game.rightWall == nullptr || game.upWall == nullptr) {
        return {INFINITY, INFINITY};
    }
    return {game.rightWall->bounds().Min().x, game.upWall->bounds().Min().y};
}

// The camera of the display that holds the part: a child of one of the part's ancestors.
const engine::Camera* DisplayCamera(engine::GameObject& part) {
    // The search starts with the children of the part itself and climbs one parent at a time; the
    // nearest holder with such a child wins. The result is null if that child has no camera, which
    // the caller must check.
    for (engine::Transform* up = &part.transform(); up != nullptr; up = up->parent()) {
        if (engine::Transform* holder = up->Find(DISPLAY_CAMERA)) {
            return holder->gameObject()->GetComponent<engine::Camera>();
        }
    }
    return nullptr;
}

// The fish the running lesson's red arrows point at.
std::vector<engine::GameObject*> MarkedFish() {
    // Outside the lesson that marks fish the list is empty, and Chase then chooses among all
    // meals.
    engine::GameObject* object = engine::GameObject::Find(Tutorial::OBJECT_NAME);
    const auto* tutorial = object != nullptr ? object->GetComponent<Tutorial>() : nullptr;
    const auto* lesson =
        tutorial != nullptr ? dynamic_cast<const EatBigPart*>(tutorial->CurrentPart()) : nullptr;
    return lesson != nullptr ? lesson->Marked() : std::vector<engine::GameObject*>{};
}

}  // namespace

void Autopilot::Install(engine::SceneManager& scenes) {
    scenes.AddSceneLoaded([](int /*buildIndex*/) {
        engine::GameObject* controller =
            engine::GameObject::Find(content::LevelSceneBuilder::CONTROLLER);
        // Scenes without a level controller, such as menus, get no autopilot.
        if (controller == nullptr || controller->GetComponent<GameController>() == nullptr) {
            return;
        }
        engine::GameObject::Create(std::string(OBJECT))->AddComponent<Autopilot>();
    });
}

GameController* Autopilot::Controller() {
    // The search by name runs only while the weak reference holds nothing, not in each frame.
    if (!game_) {
        engine::GameObject* controller =
            engine::GameObject::Find(content::LevelSceneBuilder::CONTROLLER);
        game_ = controller != nullptr ? controller->GetComponent<GameController>() : nullptr;
    }
    return game_.Get();
}

void Autopilot::Update() {
    // A tip comes before everything else: while one is up the stick is centred and neither the
    // ability key nor the power-ups are touched.
    if (AnswerTip()) {
        Steer({});
        return;
    }
    GameController* game = Controller();
    MainFish* player = game != nullptr ? game->mainFish : nullptr;
    // With no fish to steer or the level won, the direction goes to zero and the key is let go.
    // Steer below still runs, so the controls do not keep the last direction.
    if (player == nullptr || game->isLevelComplete) {
        steering_ = {};
        HoldAbilityKey(false);
    } else {
        Surroundings surroundings = LookAround(*game, *player);
        steering_ = Decide(*game, *player, surroundings);
        PressAbility(*player, surroundings);
        TapPowerUp();
    }
    Steer(steering_);
}

void Autopilot::OnDisable() {
    // Nobody is left holding the stick, the phone, the ability key or a button.
    steering_ = {};
    HoldAbilityKey(false);
    if (fingerDown_) {
        engine::Input::Current().Enqueue([](engine::Input& input) { input.EndTouch(TAP_FINGER); });
        fingerDown_ = false;
    }
    // Only the control of the scheme in force is reset, the same choice that Steer makes.
    if (App::isTilt) {
        engine::Accelerometer::Current().SetSensorLost();
    } else {
        engine::Input::Current().SetGamepadStickValue({});
    }
}

Autopilot::Surroundings Autopilot::LookAround(GameController& game, MainFish& player) const {
    Surroundings seen;
    const float reach = ReachOf(player);
    const engine::Vec2 here = Position(player);
    const engine::Vec2 inside = InnerCorner(game);
    const std::vector<engine::GameObject*> marked = MarkedFish();
    // The gap runs from edge to edge: centres 5 apart with reaches of 1 and 0.5 leave 3.5. It is
    // negative when the two overlap, which Flee allows for.
    auto sight = [&](const engine::Component& thing, float thingReach) {
        engine::Vec2 at = Position(thing);
        return Sighting{at, thingReach, engine::Vec2::Distance(here, at) - reach - thingReach};
    };
    // Meals still swimming in from beyond the walls are out of reach.
    auto reachable = [&inside](engine::Vec2 at) {
        return std::fabs(at.x) < inside.x && std::fabs(at.y) < inside.y;
    };
    for (MovableObject* swimmer : game.enemies) {
        auto* fish = dynamic_cast<Fish*>(swimmer);
        if (fish == nullptr || !fish->gameObject()->activeInHierarchy() || fish->inPool ||
            !fish->canEat) {
            continue;
        }
        Sighting sighting = sight(*fish, ReachOf(*fish));
        // Being eaten is tested first, and a hunter counts even beyond the walls, since it may
        // swim in; only meals must be reachable. A fish that can neither eat the player nor be
        // eaten is left out of both lists.
        if (game.CanEat(fish, &player)) {
            seen.hunters.push_back(sighting);
        } else if (game.CanEat(&player, fish) && reachable(sighting.at)) {
            seen.meals.push_back(sighting);
            // A marked fish is in both lists, so PressAbility, which looks only at meals, sees it
            // too.
            if (std::find(marked.begin(), marked.end(), fish->gameObject()) != marked.end()) {
                seen.marked.push_back(sighting);
            }
        }
    }
    if (game.bonusController != nullptr) {
        for (Bonus* bonus : game.bonusController->bonuses) {
            Sighting sighting = sight(*bonus, ReachOf(*bonus));
            if (bonus->canEat && reachable(sighting.at)) {
                seen.meals.push_back(sighting);
            }
        }
    }
    // A ghost, or a fish that cannot be eaten right now, has nothing to fear from dangers; a
    // NemoFish eats jellyfish.
    bool safe = player.isGhost || !player.canEat;
    if (game.dangerController != nullptr && !safe) {
        for (Danger* danger : game.dangerController->dangers) {
            if (!danger->isActive) {
                continue;
            }
            Sighting sighting = sight(*danger, ReachOf(*danger));
            // The same danger goes to one list or the other depending on the player's fish: a
            // jellyfish draws a NemoFish in and drives other fish away.
            bool food = engine::IsExactly<NemoFish>(&player) && engine::IsExactly<Medusa>(danger);
            (food ? seen.meals : seen.hunters).push_back(sighting);
        }
    }
    return seen;
}

engine::Vec2 Autopilot::Flee(const MainFish& player, const std::vector<Sighting>& hunters) const {
    engine::Vec2 away;
    engine::Vec2 here = Position(player);
    for (const Sighting& hunter : hunters) {
        if (hunter.gap >= FLEE_DISTANCE) {
            continue;
        }
        engine::Vec2 from = (here - hunter.at).Normalized();
        // The closer the hunter, the harder it pushes.
        away += from * ((FLEE_DISTANCE - std::max(hunter.gap, 0.0f)) / FLEE_DISTANCE);
    }
    return away;
}

// The result points into the meals list and is valid only while that list lives unchanged. Of two
// meals with the same gap the earlier one stays.
const Autopilot::Sighting* Autopilot::NearestUnguarded(const std::vector<Sighting>& meals,
                                                       const std::vector<Sighting>& hunters) {
    const Sighting* nearest = nullptr;
    for (const Sighting& meal : meals) {
        bool guarded = std::any_of(hunters.begin(), hunters.end(), [&meal](const Sighting& h) {
            // Measured from the meal's centre to the hunter's edge: a hunter with a reach of 1
            // guards the meals whose centres are less than 3 units from its own.
            return engine::Vec2::Distance(meal.at, h.at) < GUARDED_DISTANCE + h.reach;
        });
        if (!guarded && (nearest == nullptr || meal.gap < nearest->gap)) {
            nearest = &meal;
        }
    }
    return nearest;
}

std::optional<engine::Vec2> Autopilot::Chase(const MainFish& player,
                                             const Surroundings& surroundings) const {
    // Marked fish come first even when another meal is nearer. If there are none, or hunters guard
    // them all, the whole list of meals is tried.
    const Sighting* nearest = NearestUnguarded(surroundings.marked, surroundings.hunters);
    if (nearest == nullptr) {
        nearest = NearestUnguarded(surroundings.meals, surroundings.hunters);
    }
    if (nearest == nullptr) {
        // No value means nothing to chase, which Decide must tell apart from a direction because
        // it then starts to roam.
        return std::nullopt;
    }
    return (nearest->at - Position(player)).Normalized();
}

engine::Vec2 Autopilot::AlongWalls(const GameController& game, const MainFish& player,
                                   engine::Vec2 direction) const {
    if (game.rightWall == nullptr || game.leftWall == nullptr || game.upWall == nullptr ||
        game.downWall == nullptr) {
        return direction;
    }
    engine::Vec2 here = Position(player);
    // The margins are taken from the inner faces of the walls, so the slide begins before the fish
    // touches them.
    bool atRight = here.x > game.rightWall->bounds().Min().x - WALL_MARGIN;
    bool atLeft = here.x < game.leftWall->bounds().Max().x + WALL_MARGIN;
    bool atTop = here.y > game.upWall->bounds().Min().y - WALL_MARGIN;
    bool atBottom = here.y < game.downWall->bounds().Max().y + WALL_MARGIN;
    engine::Vec2 slide = direction;
    // Only the part that points into a near wall is dropped; swimming away from it is never held
    // back. At the right wall (0.8, 0.6) becomes (0, 0.6), and (0, 1) once normalized.
    if ((atRight && slide.x > 0.0f) || (atLeft && slide.x < 0.0f)) {
        slide.x = 0.0f;
    }
    if ((atTop && slide.y > 0.0f) || (atBottom && slide.y < 0.0f)) {
        slide.y = 0.0f;
    }
    // The test relies on a direction of length 1, which both calls in Decide pass in.
    if (slide.Length() >= PINNED) {
        return slide.Normalized();
    }
    // Driven straight into a wall: turn a quarter, toward the middle of the stage.
    engine::Vec2 left{-direction.y, direction.x};
    engine::Vec2 toMiddle = -here;
    // Of the two quarter turns the one leaning toward the origin is taken. At (8, 3) by the right
    // wall, heading (0.995, 0.1), left is (-0.1, 0.995); its dot product with (-8, -3) is about
    // -2.2, so the fish turns the other way, down the wall.
    return (engine::Vec2::Dot(left, toMiddle) >= 0.0f ? left : -left).Normalized();
}

engine::Vec2 Autopilot::Decide(GameController& game, MainFish& player,
                               const Surroundings& surroundings) {
    std::optional<engine::Vec2> chase = Chase(player, surroundings);
    engine::Vec2 flee = Flee(player, surroundings.hunters);
    if (flee.Length() > 0.0f) {
        // Both directions have length 1, so the meal adds at most 0.35 and the sum can never be
        // zero. With the meal straight behind the hunter, (-1, 0) plus 0.35 times (1, 0) is
        // (-0.65, 0), still away from the hunter.
        engine::Vec2 escape =
            flee.Normalized() + chase.value_or(engine::Vec2{}) * CHASE_WHILE_FLEEING;
        return AlongWalls(game, player, escape.Normalized());
    }
    if (chase) {
        return *chase;
    }
    // Nothing to eat in reach: cruise, bouncing off the walls like a ball.
    engine::Vec2 slide = AlongWalls(game, player, roam_.Normalized());
    // A part that AlongWalls dropped or turned round gives a product of 0 or less, and its sign is
    // flipped for good. At the right wall (1, 0.3) comes back as (0, 1): x flips and y stays. In
    // the next frame the fish swims away from the wall, so x does not flip back while it is still
    // within the margin.
    if (slide.x * roam_.x <= 0.0f) {
        roam_.x = -roam_.x;
    }
    if (slide.y * roam_.y <= 0.0f) {
        roam_.y = -roam_.y;
    }
    return roam_.Normalized();
}

void Autopilot::PressAbility(MainFish& player, const Surroundings& surroundings) {
    const AbilityController* ability = player.abilityController;
    if (ability == nullptr) {
        return;
    }
    // This looks at all meals, guarded ones included, whichever of them Chase is after.
    bool inReach = std::any_of(
        surroundings.meals.begin(), surroundings.meals.end(),
        [](const Sighting& meal) { return meal.gap < content::AbilityFieldTemplate::REACH; });
    if (!abilityHeld_) {
        if (inReach && ability->CanUse()) {
            HoldAbilityKey(true);
        }
        return;
    }
    ++abilityFrames_;
    // Let go once nothing is left to draw in, or once the charge has run out and the controls
    // have ended the ability, so that the next press starts it again.
    bool ended = abilityFrames_ > 1 && !ability->InUse();
    // In the frame after the press abilityFrames_ is 1 and InUse may still be false, as the key
    // has only just been queued. Checking from 2 on keeps the key from being let go before the
    // ability has begun.
    if (!inReach || ended) {
        HoldAbilityKey(false);
    }
}

void Autopilot::HoldAbilityKey(bool held) {
    // Calls that change nothing return here, so Update can ask for a release in each frame without
    // queuing key events or resetting the frame count.
    if (held == abilityHeld_) {
        return;
    }
    abilityHeld_ = held;
    abilityFrames_ = 0;
    engine::KeyCode key = engine::Input::ControlKey(engine::Input::CONTROL_ABILITY);
    engine::Input::Current().Enqueue(
        [key, held](engine::Input& input) { input.SetKeyState(key, held); });
}

void Autopilot::TapPowerUp() {
    engine::Input& input = engine::Input::Current();
    // Lifting takes a call of its own, so the press lasts until the next frame and is seen as a
    // tap.
    if (fingerDown_) {
        input.Enqueue([](engine::Input& feed) { feed.EndTouch(TAP_FINGER); });
        fingerDown_ = false;
        return;
    }
    // Unscaled time keeps the interval the same when the game slows down or stops its clock.
    // sinceTap_ starts at the full interval, so the first tap need not wait.
    sinceTap_ += engine::Time::unscaledDeltaTime();
    if (sinceTap_ < TAP_INTERVAL) {
        return;
    }
    engine::GameObject* buttons = engine::GameObject::Find(SpellController::OBJECT_NAME);
    const auto* spells = buttons != nullptr ? buttons->GetComponent<SpellController>() : nullptr;
    const engine::Camera* camera = buttons != nullptr ? DisplayCamera(*buttons) : nullptr;
    if (spells == nullptr || camera == nullptr) {
        return;
    }
    for (const Spell* spell : spells->spells) {
        // The first usable button in list order is tapped. If none is ready, sinceTap_ is not
        // reset, and the search runs again in the next frame.
        if (spell == nullptr || !spell->CanUse() || spell->inUse ||
            !spell->gameObject()->activeInHierarchy()) {
            continue;
        }
        engine::Vec2 at = camera->WorldToScreenPoint(spell->transform()->position()).XY();
        input.Enqueue([at](engine::Input& feed) { feed.BeginTouch(TAP_FINGER, at); });
        fingerDown_ = true;
        sinceTap_ = 0.0f;
        return;
    }
}

bool Autopilot::AnswerTip() {
    MenuController* menus = MenuController::instance();
    UIBase* top =
        menus != nullptr && !menus->windows().empty() ? menus->windows().back().Get() : nullptr;
    // Only a tip on top of the window stack counts. Resetting the time here gives the next tip its
    // full reading time.
    if (!engine::IsExactly<Attention>(top)) {
        reading_ = 0.0f;
        return false;
    }
    engine::Input& input = engine::Input::Current();
    // The finger may still be down from a power-up tap made just before the tip opened, or from
    // the press on this button, so it is lifted before anything else. If the press closes the
    // window at once, this code is not reached and TapPowerUp does the lifting.
    if (fingerDown_) {
        input.Enqueue([](engine::Input& feed) { feed.EndTouch(TAP_FINGER); });
        fingerDown_ = false;
        return true;
    }
    reading_ += engine::Time::unscaledDeltaTime();
    engine::Transform* button = top->transform()->Find(TIP_BUTTON);
    const auto* box =
        button != nullptr ? button->gameObject()->GetComponent<engine::TouchCollider>() : nullptr;
    const engine::Camera* camera =
        box != nullptr ? engine::Runtime::Current().Service<engine::TouchRouter>().CameraFor(
                             *box->gameObject())
                       : nullptr;
    // The time goes on counting while the button or its camera is not there yet, so a late button
    // is pressed as soon as it can be. Returning true keeps the fish still meanwhile.
    if (reading_ < READING_SECONDS || camera == nullptr) {
        return true;
    }
    // The tap aims at the centre of the touch box, which may lie away from the button's own
    // origin.
    engine::Vec3 world = box->transform()->TransformPoint(engine::Vec3(box->center));
    engine::Vec2 at = camera->WorldToScreenPoint(world).XY();
    input.Enqueue([at](engine::Input& feed) { feed.BeginTouch(TAP_FINGER, at); });
    fingerDown_ = true;
    // If the window stays up after the press, it is read for the full time again before another
    // try.
    reading_ = 0.0f;
    return true;
}

void Autopilot::Steer(engine::Vec2 direction) {
    if (App::isTilt) {
        // Leans the phone the way a hand would: right for +x, toward the top for +y.
        float sideways = std::sin(direction.x * TILT_DEGREES * engine::Mathf::DEG_TO_RAD);
        float forward = std::sin(direction.y * TILT_DEGREES * engine::Mathf::DEG_TO_RAD);
        // The third part completes a reading of length 1, as gravity gives a phone held still.
        // Full right, (1, 0), gives sin 20° = 0.342 sideways and 0.940 here; a zero direction
        // gives (0, 0, -1), a phone lying flat. The lower bound of 0 keeps the square root valid
        // for a direction longer than 1.
        float flat = std::sqrt(std::max(0.0f, 1.0f - sideways * sideways - forward * forward));
        engine::Accelerometer::Current().SetSensorReading({sideways, forward, -flat});
        return;
    }
    engine::Input::Current().SetGamepadStickValue(direction);
}

}  // namespace gillwick::bot
