#include "content/UnlockWindowTemplates.h"

#include <functional>
#include <string>

#include "content/WindowParts.h"
#include "economy/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "ui/UnlockNowScreen.h"
#include "ui/UnlockScreen.h"

namespace gillwick::content {
namespace {

using Parts = WindowParts;

constexpr float STEP = Parts::STEP;
constexpr float WIDTH = 9.0f;
constexpr float BUTTON_Y = -1.55f;
constexpr float BUTTON_WIDTH = 3.8f;
// The count beside its star or gem.
constexpr float ICON_SIZE = 1.2f;
constexpr float COUNT_SIZE = 1.0f;
constexpr float ROW_Y = -0.05f;
constexpr float COUNT_WIDTH = 1.3f;
// A sentence over the count may take two lines between the title ribbon and the count row.
constexpr WindowParts::Room SENTENCE_ROOM{WIDTH * Parts::PANEL_CONTENT_WIDTH, 1.0f, true};

// An icon and a number side by side, centred together.
engine::TextMesh& CountRow(engine::GameObject& root, const std::string& iconName,
                           const std::string& art, const std::string& countName) {
    Parts::Picture(Parts::Child(root, iconName, {-0.75f, ROW_Y, 3 * STEP}), art,
                   {ICON_SIZE, ICON_SIZE});
    engine::GameObject& holder = Parts::Child(root, countName, {0.55f, ROW_Y, 3 * STEP});
    auto& count = holder.AddComponent<engine::TextMesh>();
    count.characterSize = COUNT_SIZE;
    count.color = Parts::INK;
    count.bold = true;
    count.box = {COUNT_WIDTH, 0.0f};
    return count;
}

}  // namespace

void UnlockWindowTemplates::BuildUnlockWindow(engine::GameObject& root) {
    auto& window = root.AddComponent<UnlockScreen>();
    Parts::Dialog(root, WIDTH, "unlock_world", [&window] { window.CloseUnlockWindow(); });
    Parts::Text(root, "Needed", "stars_missing", {0.0f, 1.1f, 3 * STEP}, 0.42f, SENTENCE_ROOM,
                Parts::INK);
    window.text = &CountRow(root, "Star", "ui/star_filled.svg", "StarsMissing");
    Parts::WideButton(root, "BuyNow", {0.0f, BUTTON_Y, 3 * STEP}, BUTTON_WIDTH, "unlock",
                      [&window] { window.BuyUnlockWorld(); });
}

void UnlockWindowTemplates::BuildBuyUnlockWindow(engine::GameObject& root) {
    auto& window = root.AddComponent<UnlockNowScreen>();
    Parts::Dialog(root, WIDTH, "buy_unlock_world", [&window] { window.CloseBuyUnlockWindow(); });
    Parts::Text(root, "Offer", "open_world_now", {0.0f, 1.1f, 3 * STEP}, 0.42f, SENTENCE_ROOM,
                Parts::INK);
    engine::TextMesh& price = CountRow(root, "Gem", "ui/icon_gem.svg", "Price");
    const auto& cost = Assets::WORLD2_OPEN_GOOD.price;
    price.text = cost ? std::to_string(cost->amount) : std::string();
    Parts::WideButton(root, "Buy", {0.0f, BUTTON_Y, 3 * STEP}, BUTTON_WIDTH, "buy",
                      [&window] { window.BuyUnlockWorld(); });
}

}  // namespace gillwick::content
