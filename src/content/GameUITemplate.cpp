#include "content/GameUITemplate.h"

#include <functional>
#include <string>

#include "content/AbilityBarTemplate.h"
#include "content/LayerTable.h"
#include "content/LevelInk.h"
#include "content/QuestListTemplate.h"
#include "content/SpellButtonsTemplate.h"
#include "content/WindowParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Resources.h"
#include "engine/ui/CameraAnchor.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RadialSprite.h"
#include "engine/ui/TouchCollider.h"
#include "engine/ui/TouchItem.h"
#include "engine/ui/TouchRouter.h"
#include "level/Combo.h"
#include "level/FishSprites.h"
#include "level/GameUI.h"
#include "level/StageCues.h"
#include "ui/CurrencyButtonsCached.h"
#include "ui/Localize.h"
#include "ui/PauseButton.h"

namespace gillwick::content {
namespace {

using Anchor = engine::CameraAnchor::Anchor;

// The display's camera shows 10 units of height, like the level camera, and draws over it.
constexpr float VIEW_HALF_HEIGHT = 5.0f;
constexpr float CAMERA_DEPTH = 10.0f;
constexpr float CAMERA_DISTANCE = 10.0f;

// The growth bar: ui/progress_frame.svg is 512 x 64 with its trough at 10..502 x 10..54,
// where ui/progress_fill.svg (492 x 44) sits. 6 units wide leaves room at 4:3 for the pause
// button on the left and the counters on the right.
constexpr float BAR_WIDTH = 6.0f;
constexpr float BAR_HEIGHT = 0.75f;
constexpr float FILL_WIDTH = BAR_WIDTH * 492.0f / 512.0f;
constexpr float FILL_HEIGHT = BAR_HEIGHT * 44.0f / 64.0f;
// Icon slots sit on the bar's upper edge. Their scale also spaces them (FishSprites), so the
// pictures are drawn large and scaled down: 0.6 x 0.375 units, the fish art's 320 x 200.
constexpr float ICON_SCALE = 0.25f;
constexpr engine::Vec2 ICON_SIZE{2.4f, 1.5f};
constexpr float ICON_HEIGHT = 0.45f;

constexpr float COMBO_RING = 1.3f;
constexpr float PAUSE_SIZE = 1.0f;
constexpr float COUNTER_ICON = 0.55f;
constexpr float COUNTER_TEXT = 0.45f;
constexpr float COUNTER_ROW = 0.7f;
constexpr float COUNTER_TAP_WIDTH = 2.2f;
// A balance's number runs from beside its icon to the end of its tap area.
constexpr float COUNTER_TEXT_X = 0.45f;
constexpr float COUNTER_TEXT_WIDTH = COUNTER_TAP_WIDTH - COUNTER_ICON - COUNTER_TEXT_X;
// The combo's count keeps inside its ring.
constexpr float COMBO_TEXT_WIDTH = COMBO_RING * 0.75f;

// Nearer the camera is drawn later: backgrounds at 0, what lies on them in front.
constexpr float FRONT = -0.1f;
constexpr float FRONTMOST = -0.2f;
// The stage's tint and rim lie behind everything else of the display.
constexpr float COVERS = 0.5f;
// The banner across the stage: above the middle, clear of the fish that swims there, in a room
// as wide as a 4:3 view leaves.
constexpr float BANNER_Y = 1.6f;
constexpr float BANNER_SIZE = 0.8f;
// As a share of the line height: under 3 pixels at 720 lines.
constexpr float BANNER_RIM = 0.05f;
constexpr float BANNER_WIDTH = 11.0f;

engine::TextMesh& Text(engine::GameObject& object, float characterSize, float width,
                       engine::TextMesh::Anchor anchor) {
    auto& text = object.AddComponent<engine::TextMesh>();
    text.characterSize = characterSize;
    text.box = {width, 0.0f};
    text.anchor = anchor;
    text.bold = true;
    LevelInk::OverStage(text);
    return text;
}

engine::GameObject& Anchored(engine::GameObject& root, const std::string& name, Anchor anchor,
                             engine::Vec2 offset, engine::Camera& camera) {
    engine::GameObject& placed = WindowParts::Child(root, name);
    auto& follow = placed.AddComponent<engine::CameraAnchor>();
    follow.anchor = anchor;
    follow.offset = offset;
    follow.camera = &camera;
    return placed;
}

engine::Camera& AddCamera(engine::GameObject& root) {
    engine::GameObject& object =
        WindowParts::Child(root, "UICamera", {0.0f, 0.0f, -CAMERA_DISTANCE});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.orthographicSize = VIEW_HALF_HEIGHT;
    camera.depth = CAMERA_DEPTH;
    camera.cullingMask = 1u << LayerTable::UI;
    camera.clearFlags = engine::Camera::ClearFlags::Nothing;
    // Fingers reach the pause button through this camera; the router forgets it with the
    // display.
    engine::Runtime::Current().Service<engine::TouchRouter>().AddCamera(camera);
    return camera;
}

void AddFishSprites(engine::GameObject& hungry) {
    engine::GameObject& holder = WindowParts::Child(hungry, "FishSprites");
    auto& icons = holder.AddComponent<FishSprites>();
    icons.iconFrames = GameUITemplate::FishIconFrames();
    icons.line = &WindowParts::Picture(WindowParts::Child(holder, "Line"), "ui/progress_frame.svg",
                                       {BAR_WIDTH, BAR_HEIGHT});
    for (int i = 0; i < GameUITemplate::ICON_SLOTS; ++i) {
        engine::GameObject& slot =
            WindowParts::Child(holder, "Icon" + std::to_string(i), {0.0f, ICON_HEIGHT, FRONTMOST});
        slot.transform().SetLocalScale({ICON_SCALE, ICON_SCALE, 1.0f});
        auto& picture = slot.AddComponent<engine::SpriteRenderer>();
        picture.size = ICON_SIZE;
        picture.SetEnabled(false);
        icons.sprites.push_back(&picture);
    }
}

engine::GameObject& AddGrowthBar(engine::GameObject& root, engine::Camera& camera) {
    engine::GameObject& hungry =
        Anchored(root, "Hungry", Anchor::UpperCenter, {0.0f, -0.7f}, camera);
    AddFishSprites(hungry);
    engine::GameObject& fill = WindowParts::Child(hungry, "Fill", {0.0f, 0.0f, FRONT});
    auto& bar = hungry.AddComponent<engine::ProgressBar>();
    bar.bar = &WindowParts::Picture(fill, "ui/progress_fill.svg", {FILL_WIDTH, FILL_HEIGHT});
    bar.SetValue(0.0f);
    return hungry;
}

engine::GameObject& AddCombo(engine::GameObject& root, engine::Camera& camera) {
    engine::GameObject& holder = Anchored(root, "Combo", Anchor::UpperLeft, {1.0f, -2.1f}, camera);
    engine::GameObject& group = WindowParts::Child(holder, "Sprite");
    engine::GameObject& ring = WindowParts::Child(group, "Ring");
    WindowParts::Picture(ring, "fx/bubble.svg", {COMBO_RING, COMBO_RING});
    auto& sweep = ring.AddComponent<engine::RadialSprite>();
    engine::GameObject& count = WindowParts::Child(group, "Count", {0.0f, 0.0f, FRONT});
    auto& text = Text(count, 0.55f, COMBO_TEXT_WIDTH, engine::TextMesh::Anchor::MiddleCenter);
    text.text = std::to_string(0);

    auto& combo = holder.AddComponent<Combo>();
    combo.textCombo = &text;
    combo.radialSprite = &sweep;
    combo.sprite = &group;
    return group;
}

void AddCues(engine::GameObject& root, engine::Camera& camera, engine::GameObject& growthBar,
             engine::GameObject& comboGroup) {
    engine::GameObject& covers = WindowParts::Child(root, "Cues", {0.0f, 0.0f, COVERS});
    auto& cues = covers.AddComponent<StageCues>();
    cues.camera = &camera;
    const char* edges[] = {"fx/rim_top.svg", "fx/rim_bottom.svg", "fx/rim_left.svg",
                           "fx/rim_right.svg"};
    for (std::size_t i = 0; i < cues.rim.size(); ++i) {
        cues.rim[i] = &WindowParts::Picture(WindowParts::Child(covers, "Rim" + std::to_string(i)),
                                            edges[i], {1.0f, 1.0f});
    }
    cues.barFlash =
        &WindowParts::Picture(WindowParts::Child(growthBar, "Flash", {0.0f, 0.0f, FRONTMOST}),
                              "fx/bar_flash.svg", {FILL_WIDTH, FILL_HEIGHT});
    cues.comboGroup = &comboGroup.transform();
    if (auto* bar = growthBar.GetComponent<engine::ProgressBar>()) {
        cues.barFill = bar->bar.Get();
    }
    // danger/warning.svg is 200 x 180.
    cues.sharkEdge =
        &WindowParts::Picture(WindowParts::Child(covers, "SharkEdge", {0.0f, 0.0f, -0.2f}),
                              "danger/warning.svg", {1.1f, 1.1f * 0.9f});
    engine::GameObject& banner = WindowParts::Child(root, "Banner", {0.0f, BANNER_Y, FRONTMOST});
    cues.banner = &WindowParts::Text(banner, "Text", "level_up", {}, BANNER_SIZE,
                                     {BANNER_WIDTH, BANNER_SIZE * 1.4f}, LevelInk::LETTERS,
                                     engine::Color::Clear(), true);
    cues.bannerText = cues.banner->gameObject()->GetComponent<engine::TextMesh>();
    if (cues.bannerText != nullptr) {
        LevelInk::OverStage(*cues.bannerText);
        // The rim is drawn as copies of the letters all round; up to 3 pixels wide it takes
        // half as many copies as a wider one, which these big letters would pay for dearly.
        cues.bannerText->outlineWidth = BANNER_RIM;
    }
    cues.bannerHolder = &banner.transform();
}

// A balance with its icon; a tap on it opens the shop on that balance's tab.
engine::TextMesh& AddCounter(engine::GameObject& holder, const std::string& name,
                             const std::string& icon, float y, std::function<void()> onTap) {
    engine::GameObject& row = WindowParts::Child(holder, name, {0.0f, y, 0.0f});
    WindowParts::Picture(WindowParts::Child(row, name + "Icon"), icon,
                         {COUNTER_ICON, COUNTER_ICON});
    engine::GameObject& value = WindowParts::Child(row, name + "s", {COUNTER_TEXT_X, 0.0f, 0.0f});
    auto& tap = row.AddComponent<engine::TouchCollider>();
    tap.size = {COUNTER_TAP_WIDTH, COUNTER_ROW};
    tap.center = {COUNTER_TAP_WIDTH * 0.5f - COUNTER_ICON, 0.0f};
    auto& item = row.AddComponent<engine::TouchItem>();
    item.pressFeedback = true;
    item.onClick = [onTap](engine::TouchItem&) { onTap(); };
    return Text(value, COUNTER_TEXT, COUNTER_TEXT_WIDTH, engine::TextMesh::Anchor::MiddleLeft);
}

void AddCurrency(engine::GameObject& root, engine::Camera& camera) {
    engine::GameObject& holder =
        Anchored(root, "Currency", Anchor::UpperRight, {-2.3f, -0.6f}, camera);
    auto& buttons = holder.AddComponent<CurrencyButtonsCached>();
    buttons.coin =
        &AddCounter(holder, "Coin", "ui/icon_coin.svg", 0.0f, [&buttons] { buttons.OnShopCoin(); });
    buttons.gem = &AddCounter(holder, "Gem", "ui/icon_gem.svg", -COUNTER_ROW,
                              [&buttons] { buttons.OnShopGem(); });
}

void AddPause(engine::GameObject& root, engine::Camera& camera) {
    engine::GameObject& button = Anchored(root, "Pause", Anchor::UpperLeft, {0.8f, -0.8f}, camera);
    // ui/button_round.svg is 160 x 168: the face and an 8-unit lip below it.
    WindowParts::Picture(button, "ui/button_round.svg", {PAUSE_SIZE, PAUSE_SIZE * 168.0f / 160.0f});
    WindowParts::Picture(WindowParts::Child(button, "Icon", {0.0f, 0.03f, FRONT}),
                         "ui/icon_pause.svg", {PAUSE_SIZE * 0.6f, PAUSE_SIZE * 0.6f});
    button.AddComponent<engine::TouchCollider>().size = {PAUSE_SIZE, PAUSE_SIZE};
    auto& pause = button.AddComponent<PauseButton>();
    auto& item = button.AddComponent<engine::TouchItem>();
    item.pressFeedback = true;
    item.onClick = [&pause](engine::TouchItem&) { pause.OnPauseClick(); };
}

}  // namespace

void GameUITemplate::Register() {
    engine::Resources::Register(std::string(PATH), Build);
}

void GameUITemplate::Build(engine::GameObject& root) {
    root.SetLayer(LayerTable::UI);
    root.AddComponent<GameUI>();
    engine::Camera& camera = AddCamera(root);
    engine::GameObject& growthBar = AddGrowthBar(root, camera);
    engine::GameObject& comboGroup = AddCombo(root, camera);
    AddCurrency(root, camera);
    AddPause(root, camera);
    SpellButtonsTemplate::Build(
        Anchored(root, "Spells", Anchor::LowerRight, {-1.0f, 1.0f}, camera));
    AbilityBarTemplate::Build(Anchored(root, "Ability", Anchor::LowerCenter, {0.0f, 0.7f}, camera));
    QuestListTemplate::Build(Anchored(root, "Quests", Anchor::UpperRight,
                                      {-QuestListTemplate::WIDTH - 0.2f, -2.0f}, camera),
                             QuestListTemplate::Mode::LEVEL_DISPLAY);
    // Last, so that the cues find the spell buttons already built below the display.
    AddCues(root, camera, growthBar, comboGroup);
}

const std::vector<std::string>& GameUITemplate::FishIconFrames() {
    static const std::vector<std::string> frames{
        "fish/fishsimple_body.svg", "fish/fishsimple2_body.svg", "fish/fishgold_body.svg",
        "fish/fishcock_body.svg",   "fish/fishcandy_body.svg",   "fish/fishscalar_body.svg",
        "fish/fishdark_body.svg",   "fish/fishzebra_body.svg",   "fish/fishmoon_body.svg",
        "fish/freezefish_body.svg", "fish/predator_body.svg",
    };
    return frames;
}

}  // namespace gillwick::content
