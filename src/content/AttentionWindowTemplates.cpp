/*
 * Registers a builder for each tutorial tip window under its resource path. A table pairs every
 * path with a short name and a function that draws the picture. Build makes the dialog common to
 * them all, derives the text terms from the name and lets the picture function fill a holder in
 * the middle. The pictures are composed from the game's own fish art and interface pictures, with
 * sizes chosen to tell the story.
 */
#include "content/AttentionWindowTemplates.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/FishArt.h"
#include "content/FishLook.h"
#include "content/LayerTable.h"
#include "content/LevelInk.h"
#include "content/WindowParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Resources.h"
#include "ui/Attention.h"
#include "ui/MenuController.h"

namespace gillwick::content {
namespace {

using Parts = WindowParts;

constexpr float STEP = Parts::STEP;
// A 10-unit panel (6.7 high): the ribbon on its top edge, the picture under it, the two lines
// of advice, the button at the bottom.
constexpr float WIDTH = 10.0f;
constexpr float PICTURE_Y = 1.05f;
constexpr float FIRST_LINE_Y = -0.65f;
constexpr float SECOND_LINE_Y = -1.2f;
constexpr float LINE_SIZE = 0.36f;
constexpr float BUTTON_Y = -2.3f;
constexpr float BUTTON_WIDTH = 3.0f;
constexpr WindowParts::Room LINE_ROOM{WIDTH * WindowParts::PANEL_CONTENT_WIDTH};
// ui/progress_frame.svg is 512 x 64 with its trough at 10..502 x 10..54.
constexpr engine::Vec2 BAR{5.0f, 0.625f};

// Recurses so that the parts FishArt::Build made below a holder get the interface layer too; call
// it only once they exist.
void ToInterface(engine::GameObject& object) {
    object.SetLayer(LayerTable::UI);
    engine::Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i) {
        ToInterface(*transform.GetChild(i)->gameObject());
    }
}

// A fish of the game as it swims, `length` units long; facing left when `left`.
engine::GameObject& Fish(engine::GameObject& picture, std::string_view look, engine::Vec3 at,
                         float length, bool left = false) {
    // The look doubles as the object's name and must be one that FishLook::Find knows, as the
    // result is dereferenced at once.
    engine::GameObject& holder = Parts::Child(picture, std::string(look), at);
    FishArt::Build(holder, *FishLook::Find(look), length, 0);
    if (left) {
        // Mirroring the holder turns the whole fish round while its art stays as built.
        holder.transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    }
    ToInterface(holder);
    return holder;
}

void Badge(engine::GameObject& picture, const std::string& art, engine::Vec3 at, float size) {
    Parts::Picture(Parts::Child(picture, "Badge", at), art, {size, size});
}

void RedArrow(engine::GameObject& picture, engine::Vec3 at) {
    Parts::Picture(Parts::Child(picture, "RedArrow", at), "ui/red_arrow.svg", {0.6f, 0.7f});
}

// The level display's bar, most of the way full, with a bigger fish at its end.
void ScalePicture(engine::GameObject& picture) {
    Parts::Picture(Parts::Child(picture, "Bar", {-0.6f, 0.0f, 0.0f}), "ui/progress_frame.svg", BAR);
    // The trough is 4.80 long and the fill 3.36, so the fill's centre moves left by half the
    // difference, 0.72. That keeps its left end on the trough's left end at about -3.0, and only
    // the right end shows the missing share.
    const float trough = BAR.x * 492.0f / 512.0f;
    const float filled = trough * 0.7f;
    Parts::Picture(Parts::Child(picture, "Fill", {-0.6f - (trough - filled) * 0.5f, 0.0f, STEP}),
                   "ui/progress_fill.svg", {filled, BAR.y * 44.0f / 64.0f});
    Fish(picture, "fishsimple", {-2.2f, 0.75f, STEP}, 0.7f);
    Fish(picture, "fishsimple", {-1.2f, 0.75f, STEP}, 0.7f);
    Fish(picture, "mainfish1", {3.2f, 0.1f, STEP}, 1.7f);
}

void GrowPicture(engine::GameObject& picture) {
    Fish(picture, "mainfish1", {-2.2f, -0.2f, 0.0f}, 1.1f);
    // The tutorial's red arrow, turned to point from the small fish to the big one.
    engine::GameObject& grows = Parts::Child(picture, "Grows", {-0.5f, -0.1f, 0.0f});
    Parts::Picture(grows, "ui/red_arrow.svg", {0.6f, 0.7f});
    // Unturned the arrow points down, as it does over the gold fish in EatGoldFishPicture; a
    // quarter turn makes it point right.
    grows.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    Fish(picture, "mainfish1", {1.6f, 0.0f, 0.0f}, 2.2f);
}

// Danger is told by size: the player's fish is 1.0 long, the gold fish facing it 2.3, with the
// warning badge between them.
void GoldFishPicture(engine::GameObject& picture) {
    Fish(picture, "mainfish1", {-2.0f, -0.2f, 0.0f}, 1.0f);
    Fish(picture, "fishgold", {1.4f, 0.0f, 0.0f}, 2.3f, true);
    Badge(picture, "ui/badge_warning.svg", {0.0f, 0.5f, STEP}, 0.9f);
}

// The reverse of GoldFishPicture: now the player's fish is the longer, 2.2 against 1.3, and the
// arrow marks the gold fish as prey.
void EatGoldFishPicture(engine::GameObject& picture) {
    Fish(picture, "mainfish1", {-1.8f, -0.1f, 0.0f}, 2.2f);
    Fish(picture, "fishgold", {1.6f, -0.3f, 0.0f}, 1.3f, true);
    RedArrow(picture, {1.6f, 0.75f, STEP});
    Badge(picture, "ui/day_taken.svg", {-0.2f, 0.7f, STEP}, 0.7f);
}

// A run of small fish, each a meal, and the combo counter's ring with its count.
void ComboPicture(engine::GameObject& picture) {
    // The meals stand at x -3, -2 and -1, all facing right towards the player's fish, which is
    // mirrored to face them. Their number matches the "x3" in the ring.
    for (int i = 0; i < 3; ++i) {
        Fish(picture, "fishsimple", {-3.0f + 1.0f * static_cast<float>(i), -0.3f, 0.0f}, 0.8f);
    }
    Fish(picture, "mainfish1", {0.4f, -0.3f, 0.0f}, 1.4f, true);
    engine::GameObject& ring = Parts::Child(picture, "Ring", {2.4f, 0.1f, 0.0f});
    Parts::Picture(ring, "fx/bubble.svg", {1.5f, 1.5f});
    engine::GameObject& count = Parts::Child(ring, "Count", {0.0f, 0.0f, STEP});
    auto& text = count.AddComponent<engine::TextMesh>();
    text.characterSize = 0.6f;
    // Inside the ring.
    text.box = {1.1f, 0.8f};
    text.bold = true;
    text.text = "x3";
    LevelInk::OverStage(text);
}

// One row of the table: the resource path to register, the stem of the text terms, and the
// function that fills the picture holder.
struct AttentionWindow {
    std::string_view path;
    std::string_view name;
    std::function<void(engine::GameObject&)> picture;
};

// Builds one window on the root. The name "scale" gives the terms "attention_scale_title",
// "attention_scale_1" and "attention_scale_2", so a new window needs all three in the language
// tables. The dialog's own handler and the Ok button both end in CloseWindow, and both hold the
// Attention component by reference, so it is added first.
void Build(engine::GameObject& root, const AttentionWindow& shown) {
    auto& window = root.AddComponent<Attention>();
    // Must match the name given to the button below.
    window.firstFocus = {"Ok"};
    const std::string terms = "attention_" + std::string(shown.name);
    Parts::Dialog(root, WIDTH, terms + "_title", [&window] { window.CloseWindow(); });
    shown.picture(Parts::Child(root, "Picture", {0.0f, PICTURE_Y, 3 * STEP}));
    Parts::Text(root, "FirstLine", terms + "_1", {0.0f, FIRST_LINE_Y, 3 * STEP}, LINE_SIZE,
                LINE_ROOM, Parts::INK);
    Parts::Text(root, "SecondLine", terms + "_2", {0.0f, SECOND_LINE_Y, 3 * STEP}, LINE_SIZE,
                LINE_ROOM, Parts::INK);
    Parts::WideButton(root, "Ok", {0.0f, BUTTON_Y, 3 * STEP}, BUTTON_WIDTH, "ok",
                      [&window] { window.CloseWindow(); });
}

const std::vector<AttentionWindow>& Windows() {
    using Menu = MenuController;
    // Static because the registered builders keep references to these rows and run long after
    // RegisterAll has returned; a local table would leave them dangling.
    static const std::vector<AttentionWindow> windows{
        {Menu::ATTENTION_SCALE, "scale", ScalePicture},
        {Menu::ATTENTION_GROW, "grow", GrowPicture},
        {Menu::ATTENTION_GOLD_FISH, "gold_fish", GoldFishPicture},
        {Menu::ATTENTION_EAT_GOLD_FISH, "eat_gold_fish", EatGoldFishPicture},
        {Menu::ATTENTION_COMBO, "combo", ComboPicture},
    };
    return windows;
}

}  // namespace

void AttentionWindowTemplates::RegisterAll() {
    for (const AttentionWindow& shown : Windows()) {
        engine::Resources::Register(std::string(shown.path),
                                    [&shown](engine::GameObject& root) { Build(root, shown); });
    }
}

}  // namespace gillwick::content
