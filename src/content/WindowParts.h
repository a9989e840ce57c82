#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/render/Color.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace gillwick {
class LoadingIndicator;
class Localize;
class MenuButton;
}  // namespace gillwick

namespace gillwick::content {

// The pieces every window template is made of, in one look: the veil behind a dialog, the
// panel, the title ribbon, buttons with a label or an icon, texts by term with a soft shadow,
// and the spinner. Everything lands on the interface layer. Within a window, nearer the
// camera (smaller z) is drawn later, so the parts are stacked by small z steps.
class WindowParts {
  public:
    // The menu camera's view at the 16:9 design aspect.
    static constexpr float VIEW_HEIGHT = 10.0f;
    static constexpr float VIEW_WIDTH = VIEW_HEIGHT * 16.0f / 9.0f;
    // One layer of a window above the one below it.
    static constexpr float STEP = -0.1f;
    // The share of a panel's width inside its border (ui/window_panel.svg: x 80..1120 of 1200).
    static constexpr float PANEL_CONTENT_WIDTH = 1040.0f / 1200.0f;
    // The large tabbed windows (the shop, the settings): the panel's width and top edge (the
    // panel is 3:2), the title ribbon's width, and the tabs
    // (ui/tab_on.svg and ui/tab_off.svg are 320 x 120) standing on the rows' panel.
    static constexpr float TABBED_WIDTH = 12.5f;
    static constexpr float TABBED_TOP = TABBED_WIDTH * (2.0f / 3.0f) * 0.5f;
    static constexpr float TABBED_RIBBON_WIDTH = 5.6f;
    static constexpr float TAB_WIDTH = 3.3f;
    static constexpr float TAB_HEIGHT = TAB_WIDTH * 120.0f / 320.0f;
    static constexpr float TAB_Y = TABBED_TOP - 1.35f;

    static constexpr engine::Color INK{0.09f, 0.21f, 0.37f, 1.0f};
    static constexpr engine::Color SHADOW{0.03f, 0.16f, 0.38f, 0.85f};
    static constexpr engine::Color GREEN_SHADOW{0.06f, 0.19f, 0.06f, 0.85f};

    // The room a text has, in the units of its size, laid around its anchor: a text that does
    // not fit is drawn smaller, or with `wrap` broken onto more lines first. A height of 0
    // leaves the height free.
    struct Room {
        float width = 0.0f;
        float height = 0.0f;
        bool wrap = false;
    };

    static engine::GameObject& Child(engine::GameObject& parent, const std::string& name,
                                     engine::Vec3 local = {});
    static engine::SpriteRenderer& Picture(engine::GameObject& object, const std::string& art,
                                           engine::Vec2 size);

    // Dark see-through cover over the whole view (and a margin), so the window below steps
    // back while a dialog is up.
    static void Veil(engine::GameObject& root, float alpha = 0.5f);
    // The 3:2 dialog panel of ui/window_panel.svg, `width` units wide, centred on the root.
    static engine::GameObject& Panel(engine::GameObject& root, float width);
    // The title ribbon with its text, centred at y.
    static Localize& Ribbon(engine::GameObject& root, std::string_view term, float y, float width);

    // A text from a term, one line `size` units high, in its room; a copy a little down and
    // right in `shadow` keeps it readable on light and busy ground (none when shadow is fully
    // clear).
    static Localize& Text(engine::GameObject& parent, const std::string& name,
                          std::string_view term, engine::Vec3 local, float size, Room room,
                          engine::Color color, engine::Color shadow = engine::Color::Clear(),
                          bool bold = false);

    // The wide green button of ui/button_wide.svg, `width` units wide, with a label in the
    // button's label area.
    static MenuButton& WideButton(engine::GameObject& parent, const std::string& name,
                                  engine::Vec3 local, float width, std::string_view term,
                                  std::function<void()> action);
    // The label area of a wide button `width` units wide, and its label's size.
    static Room WideLabelRoom(float width);
    static float WideLabelSize(float width);
    // The round orange button of ui/button_round.svg with an icon.
    static MenuButton& RoundButton(engine::GameObject& parent, const std::string& name,
                                   engine::Vec3 local, float size, const std::string& icon,
                                   std::function<void()> action);
    // The round button with the back arrow (ui/icon_back.svg): every way back looks the same.
    static MenuButton& BackButton(engine::GameObject& parent, const std::string& name,
                                  engine::Vec3 local, float size, std::function<void()> action);

    // A button that pays: the wide green button with the currency's icon and the amount as
    // its label. The amount is filled in by whoever knows the price.
    struct PricedButton {
        MenuButton& button;
        engine::TextMesh& price;
    };
    static PricedButton PriceButton(engine::GameObject& parent, const std::string& name,
                                    engine::Vec3 local, float width, std::string_view currencyId,
                                    std::function<void()> action);
    // A price pinned to the top-right corner of a wide button `buttonWidth` units wide that
    // leads to an offer, so the player knows the cost before going there: a light tag
    // (ui/price_badge.svg) `size` units large with the currency's icon and the amount.
    static engine::TextMesh& PriceTag(engine::GameObject& button, float buttonWidth,
                                      engine::Vec2 size, std::string_view currencyId);
    // How many of a power-up are held: a white number on a dark pill (ui/count_badge.svg)
    // `height` units high, in front of whatever it is pinned to.
    static engine::TextMesh& CountBadge(engine::GameObject& parent, engine::Vec3 local,
                                        float height);
    // The picture of a currency; the game sells for coins and gems only.
    static std::string CurrencyArt(std::string_view currencyId);

    // Keeps a window in the middle of the view that shows it: the menus' camera slides down to
    // the level grid, and a window opened there must open where the player looks.
    static void InTheView(engine::GameObject& root);

    // A small dialog on the interface layer, in the middle of the view: the veil, the panel
    // `width` units wide, the title ribbon on its top edge and the close badge in its
    // top-right corner. The ribbon's width follows the panel's unless given.
    static void Dialog(engine::GameObject& root, float width, std::string_view titleTerm,
                       std::function<void()> close, std::optional<float> ribbonWidth = {});
    // A red close badge (ui/icon_close.svg).
    static MenuButton& CloseButton(engine::GameObject& parent, engine::Vec3 local, float size,
                                   std::function<void()> action);

    // The game's name on the wave banner of ui/title_plate.svg, 9.6 units wide.
    static engine::GameObject& TitlePlate(engine::GameObject& parent, engine::Vec3 local);

    // A spinner of bubbles turning at `degreesPerSecond`.
    static LoadingIndicator& Spinner(engine::GameObject& parent, engine::Vec3 local, float size,
                                     int degreesPerSecond);
};

}  // namespace gillwick::content
