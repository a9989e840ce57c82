#include "content/MenuScene.h"

#include <cstdint>
#include <optional>
#include <string>

#include "content/LayerTable.h"
#include "content/MenuStage.h"
#include "content/SoundTable.h"
#include "economy/DailyRewardCheck.h"
#include "economy/OfferController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/TouchRouter.h"
#include "services/GoogleAdsHelper.h"
#include "services/SoundManager.h"
#include "ui/FocusRing.h"
#include "ui/Localize.h"
#include "ui/MenuController.h"
#include "ui/RateMe.h"
#include "ui/WorldScreen.h"

namespace gillwick::content {
namespace {

// The command line's level, taken by the first menu controller of the run.
std::optional<MenuController::LevelChoice>& LevelAtStart() {
    static std::optional<MenuController::LevelChoice> choice;
    return choice;
}

// The camera the menus' windows are drawn and touched through; the world screen slides it
// between its world cards and its level grid while the backdrop stays where it is. It is the
// main camera of the menus, so screens that want the top view find it there.
void AddDynamicCamera(engine::Camera& backdrop) {
    engine::GameObject* object =
        engine::GameObject::Create(std::string(WorldScreen::DYNAMIC_CAMERA));
    object->transform().SetPosition(backdrop.transform()->position());
    auto& camera = object->AddComponent<engine::Camera>();
    camera.orthographicSize = backdrop.orthographicSize;
    camera.depth = backdrop.depth + 1.0f;
    camera.clearFlags = engine::Camera::ClearFlags::Nothing;
    const std::uint32_t windows = 1u << LayerTable::UI;
    camera.cullingMask = windows;
    backdrop.cullingMask &= ~windows;
    backdrop.gameObject()->SetTag({});
    object->SetTag("MainCamera");
    auto& router = engine::Runtime::Current().Service<engine::TouchRouter>();
    router.RemoveCamera(backdrop);
    router.AddCamera(camera);
}

SoundManager& AddSoundManager() {
    // Made switched off and woken once complete: the manager must not start without clips.
    engine::GameObject* object = engine::GameObject::Create(std::string(SoundManager::OBJECT_NAME));
    object->SetActive(false);
    auto& music = object->AddComponent<engine::AudioSource>();
    music.SetLoop(true);
    auto& effects = object->AddComponent<engine::AudioSource>();
    effects.playOnAwake = false;
    auto& manager = object->AddComponent<SoundManager>();
    manager.music = &music;
    manager.sound = &effects;
    SoundTable::Fill(manager);
    object->SetActive(true);
    return manager;
}

struct FeedbackPlaces {
    std::string email;
    std::string storePage;
};

FeedbackPlaces& Feedback() {
    static FeedbackPlaces places;
    return places;
}

void AddMenuController(SoundManager& sounds) {
    engine::GameObject* object =
        engine::GameObject::Create(std::string(MenuController::OBJECT_NAME));
    object->SetActive(false);
    auto& controller = object->AddComponent<MenuController>();
    controller.sm = &sounds;
    controller.offerController = &object->AddComponent<OfferController>();
    auto& rateMe = object->AddComponent<RateMe>();
    rateMe.email = Feedback().email;
    rateMe.storePage = Feedback().storePage;
    controller.rateMe = &rateMe;
    controller.levelAtStart = LevelAtStart();
    // The focus ring goes with the controller, across every scene load.
    engine::GameObject::Create("FocusRing", &object->transform())->AddComponent<FocusRing>();
    object->SetActive(true);
    // Only the run's first controller stays; a later one is already on its way out.
    if (MenuController::instance() == &controller) {
        LevelAtStart().reset();
    }
}

// The rewarded adverts' helper, reached by name from the menus and the levels alike.
void AddStoreEvents() {
    engine::GameObject::Create(std::string(GoogleAdsHelper::OBJECT_NAME))
        ->AddComponent<GoogleAdsHelper>();
}

// A text in the current language that is never drawn: the reminder is written with it.
engine::TextMesh& ReminderText(engine::GameObject& parent, const std::string& name,
                               std::string_view term) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent.transform());
    auto& text = object->AddComponent<engine::TextMesh>();
    text.SetEnabled(false);
    object->AddComponent<Localize>().SetTerm(term);
    return text;
}

void AddDailyRewardCheck() {
    engine::GameObject* object =
        engine::GameObject::Create(std::string(DailyRewardCheck::OBJECT_NAME));
    auto& check = object->AddComponent<DailyRewardCheck>();
    check.title = &ReminderText(*object, "ReminderTitle", "daily_reminder_title");
    check.description = &ReminderText(*object, "ReminderBody", "daily_reminder_body");
}

}  // namespace

void MenuScene::ChooseLevelAtStart(int world, int level) {
    LevelAtStart() = MenuController::LevelChoice{world - 1, level - 1};
}

void MenuScene::UseFeedback(std::string email, std::string storePage) {
    Feedback() = {std::move(email), std::move(storePage)};
}

void MenuScene::Build(engine::Scene&) {
    AddDynamicCamera(MenuStage::AddCamera());
    MenuStage::AddBackdrop();
    MenuStage::AddLife();
    engine::GameObject::Create(std::string(MenuController::UI_OBJECT));
    AddDailyRewardCheck();
    // The run's first sound manager, controller and advert helper stay for good; the copies a
    // later load brings destroy themselves as they wake.
    AddMenuController(AddSoundManager());
    AddStoreEvents();
}

}  // namespace gillwick::content
