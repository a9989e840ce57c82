/*
 * Builds the shared pieces of the game's windows as small trees of game objects. Child makes an
 * object under a parent, Picture gives it a sprite and Text or Amount gives it letters; the
 * buttons, badges and ribbon are put together from these, and Dialog joins several of them into a
 * whole window. Sizes follow from one width or height through the proportions of the SVG pictures,
 * so a piece scales as one. Positions are local to the parent, so z steps add up down the tree.
 * Nothing is kept between calls: the returned references lead to the new objects and components,
 * for the caller to fill in or adjust.
 */
#include "content/WindowParts.h"

#include <algorithm>
#include <utility>

#include "content/LayerTable.h"
#include "economy/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/CameraAnchor.h"
#include "engine/ui/TouchCollider.h"
#include "ui/LoadingIndicator.h"
#include "ui/Localize.h"
#include "ui/MenuButton.h"

namespace gillwick::content {
namespace {

// ui/button_wide.svg is 400 x 148: a 140-unit face over an 8-unit lip, the label area (300 x 80)
// centred 4 units above the picture's middle.
constexpr float WIDE_ASPECT = 148.0f / 400.0f;
constexpr float WIDE_FACE = 140.0f / 148.0f;
constexpr float WIDE_LABEL_RISE = 4.0f / 148.0f;
constexpr float WIDE_LABEL_WIDTH = 300.0f / 400.0f;
constexpr float WIDE_LABEL_HEIGHT = 80.0f / 148.0f;
// ui/button_round.svg is 160 x 168: the face (radius 72) centred 6 units above the middle.
constexpr float ROUND_ASPECT = 168.0f / 160.0f;
constexpr float ROUND_FACE_RISE = 6.0f / 168.0f;
// ui/window_panel.svg is 1200 x 800; ui/ribbon.svg 900 x 220 with its label area (600 x 100)
// centred at y 96.
constexpr float PANEL_ASPECT = 800.0f / 1200.0f;
constexpr float RIBBON_ASPECT = 220.0f / 900.0f;
// The picture's middle is at y 110 and SVG y grows downwards, so a label centre at 96 lies 14
// units above it and the rise is positive.
constexpr float RIBBON_LABEL_RISE = (110.0f - 96.0f) / 220.0f;
constexpr float RIBBON_LABEL_WIDTH = 600.0f / 900.0f;
constexpr float RIBBON_LABEL_HEIGHT = 100.0f / 220.0f;
// ui/title_plate.svg is 1000 x 400 with its text area (660 wide) centred at 510, 215.
constexpr float PLATE_WIDTH = 9.6f;
constexpr float PLATE_HEIGHT = PLATE_WIDTH * 0.4f;
constexpr float PLATE_TEXT_WIDTH = PLATE_WIDTH * 660.0f / 1000.0f;
// The text area's centre is 10 units right of and 15 below the picture's middle (500, 200), which
// gives x 0.096 and y -0.144 at this plate's size.
constexpr engine::Vec3 PLATE_TEXT{PLATE_WIDTH * 10.0f / 1000.0f, -PLATE_HEIGHT * 15.0f / 400.0f,
                                  WindowParts::STEP};
// How far a text's shadow falls, as a share of its height.
constexpr float SHADOW_OFFSET = 0.06f;
// ui/price_badge.svg is 160 x 80 with its pill centred 4 units above the picture's middle;
// ui/count_badge.svg is 96 x 64, its pill centred.
constexpr float TAG_RISE = 4.0f / 80.0f;
constexpr float COUNT_BADGE_ASPECT = 96.0f / 64.0f;

// Makes a text without a term or content: whoever receives it writes the number. The height of 0
// in its box leaves only the width as a limit.
engine::TextMesh& Amount(engine::GameObject& holder, float size, float width, engine::Color color) {
    auto& text = holder.AddComponent<engine::TextMesh>();
    text.characterSize = size;
    text.color = color;
    text.bold = true;
    text.box = {width, 0.0f};
    return text;
}

// Puts a text, and its shadow when it has one, in a room.
void Fit(engine::GameObject& text, WindowParts::Room room) {
    // The shadow hangs under the text it belongs to, so one walk gives both the same box and
    // overflow. With different boxes the two could shrink or wrap differently and drift apart.
    for (engine::TextMesh* mesh : text.GetComponentsInChildren<engine::TextMesh>(true)) {
        mesh->box = {room.width, room.height};
        mesh->overflow =
            room.wrap ? engine::TextMesh::Overflow::Wrap : engine::TextMesh::Overflow::Shrink;
    }
}

}  // namespace

engine::GameObject& WindowParts::Child(engine::GameObject& parent, const std::string& name,
                                       engine::Vec3 local) {
    // The layer is set on each new object, but the parent's is left alone. A template therefore
    // sets the layer of its own root, as Dialog does.
    engine::GameObject* child = engine::GameObject::Create(name, &parent.transform());
    child->SetLayer(LayerTable::UI);
    child->transform().SetLocalPosition(local);
    return *child;
}

engine::SpriteRenderer& WindowParts::Picture(engine::GameObject& object, const std::string& art,
                                             engine::Vec2 size) {
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(art);
    renderer.size = size;
    return renderer;
}

void WindowParts::Veil(engine::GameObject& root, float alpha) {
    // Wider than the view, so no edge shows on a window that is not quite 16:9.
    auto& veil =
        Picture(Child(root, "Veil"), "ui/shade.svg", {VIEW_WIDTH * 1.5f, VIEW_HEIGHT * 1.5f});
    // The veil stays at z 0 of the root, so whatever is to stand in front of it needs a negative
    // z, as the panel has with its one STEP.
    veil.color = {0.01f, 0.06f, 0.16f, alpha};
}

engine::GameObject& WindowParts::Panel(engine::GameObject& root, float width) {
    engine::GameObject& panel = Child(root, "Panel", {0.0f, 0.0f, STEP});
    Picture(panel, "ui/window_panel.svg", {width, width * PANEL_ASPECT});
    return panel;
}

Localize& WindowParts::Ribbon(engine::GameObject& root, std::string_view term, float y,
                              float width) {
    const float height = width * RIBBON_ASPECT;
    // Three steps forward puts the ribbon in front of the panel, which is one step forward, and
    // leaves a layer between them. Its title adds one more step and ends at four from the root.
    engine::GameObject& ribbon = Child(root, "Ribbon", {0.0f, y, 3 * STEP});
    Picture(ribbon, "ui/ribbon.svg", {width, height});
    // At a width of 5.6 the ribbon is about 1.37 high, its title about 0.55 high, and the room
    // about 3.73 x 0.62, so the letters start out lower than their room.
    return Text(ribbon, "Title", term, {0.0f, height * RIBBON_LABEL_RISE, STEP}, height * 0.4f,
                {width * RIBBON_LABEL_WIDTH, height * RIBBON_LABEL_HEIGHT}, engine::Color::White(),
                SHADOW, true);
}

Localize& WindowParts::Text(engine::GameObject& parent, const std::string& name,
                            std::string_view term, engine::Vec3 local, float size, Room room,
                            engine::Color color, engine::Color shadow, bool bold) {
    engine::GameObject& holder = Child(parent, name, local);
    // The default shadow colour is fully clear, and then no second object is made at all.
    if (shadow.a > 0.0f) {
        // STEP is negative, so minus half a step moves the shadow away from the camera: behind its
        // text, yet still in front of the ground when the text itself is a full step ahead of it.
        engine::GameObject& behind = Child(
            holder, name + "Shadow", {size * SHADOW_OFFSET, -size * SHADOW_OFFSET, -STEP * 0.5f});
        auto& shade = behind.AddComponent<engine::TextMesh>();
        shade.characterSize = size;
        shade.color = shadow;
        shade.bold = bold;
        // The shadow carries its own Localize with the same term, so both copies resolve to the
        // same words. The one returned below belongs to the front text.
        behind.AddComponent<Localize>().SetTerm(term);
    }
    auto& text = holder.AddComponent<engine::TextMesh>();
    text.characterSize = size;
    text.color = color;
    text.bold = bold;
    auto& localize = holder.AddComponent<Localize>();
    localize.SetTerm(term);
    // Has to come after both text meshes are added, since it sizes the ones it finds under the
    // holder.
    Fit(holder, room);
    return localize;
}

WindowParts::Room WindowParts::WideLabelRoom(float width) {
    const float height = width * WIDE_ASPECT;
    return {width * WIDE_LABEL_WIDTH, height * WIDE_LABEL_HEIGHT};
}

// Half the button's height: a button 4 wide is 1.48 high, so its label is 0.74 high in a room 3
// wide and 0.8 high. A long label is shrunk by its width before the height matters.
float WindowParts::WideLabelSize(float width) {
    return width * WIDE_ASPECT * 0.5f;
}

MenuButton& WindowParts::WideButton(engine::GameObject& parent, const std::string& name,
                                    engine::Vec3 local, float width, std::string_view term,
                                    std::function<void()> action) {
    const float height = width * WIDE_ASPECT;
    engine::GameObject& button = Child(parent, name, local);
    Picture(button, "ui/button_wide.svg", {width, height});
    Text(button, "Label", term, {0.0f, height * WIDE_LABEL_RISE, STEP}, WideLabelSize(width),
         WideLabelRoom(width), engine::Color::White(), GREEN_SHADOW, true);
    // The touch area is as high as the face without the lip: 1.4 of the 1.48 units on a button 4
    // wide.
    button.AddComponent<engine::TouchCollider>().size = {width, height * WIDE_FACE};
    auto& item = button.AddComponent<MenuButton>();
    // The wrapper drops the touch argument and owns the action. What the action captures by
    // reference must outlive the button. An empty action still yields a filled onClick, and
    // calling it would throw std::bad_function_call, so pass a real one.
    item.onClick = [action = std::move(action)](engine::TouchItem&) { action(); };
    return item;
}

MenuButton& WindowParts::RoundButton(engine::GameObject& parent, const std::string& name,
                                     engine::Vec3 local, float size, const std::string& icon,
                                     std::function<void()> action) {
    engine::GameObject& button = Child(parent, name, local);
    Picture(button, "ui/button_round.svg", {size, size * ROUND_ASPECT});
    // The name "Icon" is relied upon: the world window finds this child by it to mirror the arrow
    // of its previous button, and uses the result without a check.
    Picture(Child(button, "Icon", {0.0f, size * ROUND_FACE_RISE, STEP}), icon,
            {size * 0.6f, size * 0.6f});
    button.AddComponent<engine::TouchCollider>().size = {size, size};
    auto& item = button.AddComponent<MenuButton>();
    item.onClick = [action = std::move(action)](engine::TouchItem&) { action(); };
    return item;
}

MenuButton& WindowParts::BackButton(engine::GameObject& parent, const std::string& name,
                                    engine::Vec3 local, float size, std::function<void()> action) {
    return RoundButton(parent, name, local, size, "ui/icon_back.svg", std::move(action));
}

WindowParts::PricedButton WindowParts::PriceButton(engine::GameObject& parent,
                                                   const std::string& name, engine::Vec3 local,
                                                   float width, std::string_view currencyId,
                                                   std::function<void()> action) {
    const float height = width * WIDE_ASPECT;
    engine::GameObject& button = Child(parent, name, local);
    Picture(button, "ui/button_wide.svg", {width, height});
    // The icon leads inside the button's rounded end; the amount is centred in the rest.
    const float rise = height * WIDE_LABEL_RISE;
    const float icon = height * 0.55f;
    // On a button 4 wide (1.48 high) the icon is 0.81 large and centred at x -1.19, so its left
    // edge stays about 0.41 inside the button's end.
    const float iconX = -width * 0.5f + height * 0.55f;
    Picture(Child(button, "Currency", {iconX, rise, STEP}), CurrencyArt(currencyId), {icon, icon});
    // The middle between the icon's right edge and a margin of 0.3 heights at the far end. For a
    // width of 4 these are -0.78 and 1.56, so the amount is centred at 0.39 and may be 2.33 wide.
    // Changing the icon's size or place moves both values along.
    const float amountX = (iconX + icon * 0.5f + width * 0.5f - height * 0.3f) * 0.5f;
    // Centred between the icon and the button's far end.
    const float amountWidth = 2.0f * (width * 0.5f - height * 0.3f - amountX);
    engine::TextMesh& price = Amount(Child(button, "Price", {amountX, rise, STEP}), height * 0.5f,
                                     amountWidth, engine::Color::White());
    button.AddComponent<engine::TouchCollider>().size = {width, height * WIDE_FACE};
    auto& item = button.AddComponent<MenuButton>();
    item.onClick = [action = std::move(action)](engine::TouchItem&) { action(); };
    // The price has no text yet; the caller sets it through this reference, while the click action
    // is already in place.
    return {item, price};
}

engine::TextMesh& WindowParts::PriceTag(engine::GameObject& button, float buttonWidth,
                                        engine::Vec2 size, std::string_view currencyId) {
    // Over the corner, a little in from the end so the tag does not hang off the button.
    const float buttonHeight = buttonWidth * WIDE_ASPECT;
    // Two steps forward keeps the tag in front of the button's own label or icon, which sit one
    // step ahead. As a child of the button it moves and hides along with it.
    engine::GameObject& tag = Child(
        button, "PriceTag", {buttonWidth * 0.5f - size.x * 0.35f, buttonHeight * 0.45f, 2 * STEP});
    Picture(tag, "ui/price_badge.svg", size);
    const float rise = size.y * TAG_RISE;
    const float icon = size.y * 0.6f;
    const float iconX = -size.x * 0.5f + size.y * 0.45f;
    Picture(Child(tag, "Currency", {iconX, rise, STEP}), CurrencyArt(currencyId), {icon, icon});
    // Here x is where the amount starts, not its middle: 0.6 of the icon from the icon's centre
    // leaves a gap of a tenth of the icon. With a tag of 1.6 x 0.8 it starts at -0.15 and has 0.79
    // of room, ending 0.16 before the tag's right edge.
    engine::TextMesh& price =
        Amount(Child(tag, "Price", {iconX + icon * 0.6f, rise, STEP}), size.y * 0.5f,
               size.x * 0.5f - size.y * 0.2f - (iconX + icon * 0.6f), INK);
    // Goes with the position and width worked out above, which count from the left end; with a
    // centred anchor the amount would run over the icon.
    price.anchor = engine::TextMesh::Anchor::MiddleLeft;
    return price;
}

engine::TextMesh& WindowParts::CountBadge(engine::GameObject& parent, engine::Vec3 local,
                                          float height) {
    engine::GameObject& badge = Child(parent, "CountBadge", local);
    Picture(badge, "ui/count_badge.svg", {height * COUNT_BADGE_ASPECT, height});
    // The number's width leaves 0.2 of the height free at each end of the pill: a badge 0.6 high
    // is 0.9 wide and gives the number 0.66. Longer counts have to fit in that.
    return Amount(Child(badge, "Count", {0.0f, 0.0f, STEP}), height * 0.62f,
                  height * COUNT_BADGE_ASPECT - height * 0.4f, engine::Color::White());
}

std::string WindowParts::CurrencyArt(std::string_view currencyId) {
    // Any id other than gold gets the gem, an unknown one included, so a further currency needs
    // its own case here.
    return currencyId == Assets::GOLD_CURRENCY_ITEM_ID ? "ui/icon_coin.svg" : "ui/icon_gem.svg";
}

MenuButton& WindowParts::CloseButton(engine::GameObject& parent, engine::Vec3 local, float size,
                                     std::function<void()> action) {
    engine::GameObject& button = Child(parent, "Close", local);
    Picture(button, "ui/icon_close.svg", {size, size});
    button.AddComponent<engine::TouchCollider>().size = {size, size};
    auto& item = button.AddComponent<MenuButton>();
    item.onClick = [action = std::move(action)](engine::TouchItem&) { action(); };
    return item;
}

engine::GameObject& WindowParts::TitlePlate(engine::GameObject& parent, engine::Vec3 local) {
    engine::GameObject& plate = Child(parent, "TitlePlate", local);
    Picture(plate, "ui/title_plate.svg", {PLATE_WIDTH, PLATE_HEIGHT});
    // The text is looked up by the term "title". Only a width is given for its room, so the height
    // stays free.
    Text(plate, "Title", "title", PLATE_TEXT, 1.45f, {PLATE_TEXT_WIDTH}, engine::Color::White(),
         SHADOW, true);
    return plate;
}

LoadingIndicator& WindowParts::Spinner(engine::GameObject& parent, engine::Vec3 local, float size,
                                       int degreesPerSecond) {
    engine::GameObject& holder = Child(parent, "LoadingIndicator", local);
    // The picture sits on a child of its own, so the indicator can turn the wheel while the holder
    // keeps its place, and anything else put on the holder does not turn with it.
    engine::GameObject& wheel = Child(holder, "Wheel");
    Picture(wheel, "ui/spinner.svg", {size, size});
    auto& spinner = holder.AddComponent<LoadingIndicator>();
    spinner.indicator = &wheel.transform();
    spinner.speed = degreesPerSecond;
    return spinner;
}

void WindowParts::InTheView(engine::GameObject& root) {
    // Adds a new anchor on each call, so use it once per root. Dialog already calls it for its
    // window.
    auto& anchor = root.AddComponent<engine::CameraAnchor>();
    anchor.anchor = engine::CameraAnchor::Anchor::MiddleCenter;
    anchor.followInterfaceCamera = true;
}

void WindowParts::Dialog(engine::GameObject& root, float width, std::string_view titleTerm,
                         std::function<void()> close, std::optional<float> ribbonWidth) {
    constexpr float CLOSE_SIZE = 1.0f;
    constexpr float MAX_RIBBON_WIDTH = 6.4f;
    // Half the height of the 3:2 panel, so it has to agree with PANEL_ASPECT. A panel 9 wide has
    // its top edge at y 3, and the ribbon is centred just below that, at 2.85.
    const float top = width * (2.0f / 3.0f) * 0.5f;
    root.SetLayer(LayerTable::UI);
    InTheView(root);
    Veil(root);
    Panel(root, width);
    // Without a given width the ribbon takes 0.62 of the panel's, 5.58 for a panel of 9, and stops
    // growing at 6.4, which a panel of about 10.3 reaches. A given width is used as it is, without
    // that limit.
    Ribbon(root, titleTerm, top - 0.15f,
           ribbonWidth.value_or(std::min(width * 0.62f, MAX_RIBBON_WIDTH)));
    const float corner = CLOSE_SIZE * 0.55f;
    // For a panel 9 wide the badge is centred at 3.95, 2.45 and its outer edges end 0.05 inside
    // the panel's. Four steps forward puts it in front of the ribbon's picture, so a wide ribbon
    // cannot cover it.
    CloseButton(root, {width * 0.5f - corner, top - corner, 4 * STEP}, CLOSE_SIZE,
                std::move(close));
}

}  // namespace gillwick::content
