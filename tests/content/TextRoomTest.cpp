/*
 * Loads windows by path in each language and measures their texts against the boxes laid out for
 * them. The shared fixture registers the windows, loads the translations and installs the font's
 * metrics, which have to be in place before any text is measured. Both tests set the language
 * first and only then instantiate a window below the switched-off holder. One test checks each
 * text mesh as made and again with the terms that a window swaps in during use; the other compares
 * world rectangles inside the loading window.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/GameUITemplate.h"
#include "content/WindowCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMeasure.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Resources.h"
#include "engine/sdl/SdlTextMetrics.h"
#include "platform/Localization.h"
#include "support/EngineTest.h"
#include "ui/Localize.h"
#include "ui/MenuController.h"

namespace gillwick {
namespace {

using Menu = MenuController;

// Past this a text has outgrown its room: it would be hard to read, and the room needs a
// better layout rather than a smaller text.
constexpr float SMALLEST_SHARE = 0.6f;

// Every window made under a switched-off holder, its texts set in the game's font, in each of
// the game's languages.
class TextRoomTest : public testing_support::EngineTest {
  protected:
    // Registration and the font metrics come before any test body, because Make loads by path and
    // ExpectFits reads measured sizes. The checks here are EXPECT rather than ASSERT since a fatal
    // assertion returns from its function, which a constructor does not allow.
    TextRoomTest() {
        content::WindowCatalogue::Register();
        holder = engine::GameObject::Create("Holder");
        holder->SetActive(false);
        EXPECT_TRUE(texts.LoadFolder(std::filesystem::path(GILLWICK_TEST_ASSETS_DIR) / "lang").ok);
        EXPECT_TRUE(engine::SdlTextMetrics::InstallInto(runtime.Service<engine::TextMeasure>()));
    }

    engine::GameObject* Make(std::string_view path) {
        return engine::Object::Instantiate(engine::Resources::Load(path), &holder->transform());
    }

    // The object at a path of names below the window ("FishInfo/Description").
    static engine::GameObject* At(engine::GameObject& window, std::string_view path) {
        // Each turn takes one name off the front: "FishInfo/Description" finds "FishInfo", then
        // "Description" below it, and the emptied path ends the loop. An empty path gives the
        // window itself, and a name that is not found gives nullptr, which callers must check.
        engine::Transform* place = &window.transform();
        while (place != nullptr && !path.empty()) {
            const std::size_t slash = path.find('/');
            place = place->Find(path.substr(0, slash));
            // The test for npos is needed because npos + 1 wraps to 0, which would leave the last
            // name in the path and search for it again below itself.
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        }
        return place != nullptr ? place->gameObject() : nullptr;
    }

    static std::string PathOf(const engine::TextMesh& text) {
        std::string path;
        // Climbs through the parents and puts each name in front, so the result reads from the
        // outermost ancestor down to the text.
        for (const engine::Transform* at = text.transform(); at != nullptr; at = at->parent()) {
            path = at->gameObject()->name() + (path.empty() ? "" : "/") + path;
        }
        return path;
    }

    // The text as drawn keeps inside its room, at a readable size.
    static void ExpectFits(const engine::TextMesh& text) {
        SCOPED_TRACE(PathOf(text) + " \"" + text.text + "\"");
        // Checked before the early return, so even a text that is empty now must have a width for
        // what it may show later.
        EXPECT_GT(text.box.x, 0.0f) << "every text has a room";
        if (text.text.empty()) {
            return;
        }
        const engine::TextFit::Result& drawn = text.Fitted();
        // The small factor absorbs float rounding when a text is shrunk to fill its room exactly:
        // a room 2 wide accepts up to 2.0002.
        EXPECT_LE(drawn.size.x, text.box.x * 1.0001f);
        // A height of zero or less sets no limit, so such a text is held to its width and its
        // character size alone.
        if (text.box.y > 0.0f) {
            EXPECT_LE(drawn.size.y, text.box.y * 1.0001f);
        }
        // Shrinking is how a long text gets into its room, so fitting alone proves little: a
        // character size of 0.1 may drop to 0.06 but no further.
        EXPECT_GE(drawn.characterSize, text.characterSize * SMALLEST_SHARE);
    }

    platform::Localization& texts = platform::Localization::Current();
    engine::GameObject* holder = nullptr;
};

struct Window {
    std::string_view path;
    // Texts whose term the window changes as it is used, with every term they can show.
    struct Shown {
        // A path for At, relative to the window; the terms are handed to the Localize components
        // found there.
        std::string_view text;
        std::vector<std::string_view> terms;
    };
    std::vector<Shown> changing;
};

// Built once, on the first call, and shared by later ones. The rows hold string views, so the
// paths and terms behind them must outlive the list. Windows added to ATTENTION_WINDOWS join by
// themselves; another window needs a row of its own.
const std::vector<Window>& Windows() {
    static const std::vector<Window> windows = [] {
        std::vector<Window> all{
            {Menu::MAIN_SCREEN, {}},
            {Menu::WORLD, {}},
            {Menu::CHARACTER_SCREEN,
             {{"FishInfo/Description",
               {"fish1_description", "fish2_description", "fish3_description"}}}},
            {Menu::UNLOCK_FISH_WINDOW, {{"Name", {"fish1_name", "fish2_name", "fish3_name"}}}},
            {Menu::STAT_WINDOW,
             {{"Title", {"stat_speed", "stat_combo", "stat_ability"}},
              {"Description",
               {"stat_speed_description", "stat_combo_description", "stat_ability_description"}}}},
            {Menu::UNLOCK_WORLD_WINDOW, {}},
            {Menu::BUY_UNLOCK_WORLD_WINDOW, {}},
            {Menu::LOADING_WINDOW, {}},
            {content::GameUITemplate::PATH, {}},
            {Menu::RESULT_WINDOW, {}},
            {Menu::GAMEOVER_WINDOW, {}},
            {Menu::ERROR_WINDOW, {}},
            {Menu::ERROR_AD_SHOW_WINDOW, {}},
            {Menu::LOADING_AD_WINDOW, {}},
            {Menu::SETTINGS, {}},
            {Menu::DAILY_REWARD, {}},
            {Menu::ITEMS_WINDOW, {}},
            {Menu::SHOP_WINDOW, {}},
            {Menu::NEED_MONEY_WINDOW, {}},
            {Menu::RATE_WINDOW, {}},
            {Menu::FEEDBACK_OFFER_WINDOW, {}},
            {Menu::CONSENT_WINDOW, {}},
            {Menu::COLOR_OFFER_WINDOW, {}},
        };
        for (std::string_view attention : Menu::ATTENTION_WINDOWS) {
            all.push_back({attention, {}});
        }
        return all;
    }();
    return windows;
}

TEST_F(TextRoomTest, EveryTextOfEveryWindowFitsItsRoomInEachLanguage) {
    for (const std::string& language : texts.languageCodes()) {
        texts.SetLanguage(language);
        for (const Window& shown : Windows()) {
            SCOPED_TRACE(language + " " + std::string(shown.path));
            engine::GameObject* window = Make(shown.path);
            ASSERT_NE(window, nullptr);
            // The true argument takes in switched-off objects, which matters because the whole
            // window hangs below a switched-off holder.
            for (const engine::TextMesh* text :
                 window->GetComponentsInChildren<engine::TextMesh>(true)) {
                ExpectFits(*text);
            }
            for (const Window::Shown& changing : shown.changing) {
                engine::GameObject* text = At(*window, changing.text);
                ASSERT_NE(text, nullptr) << changing.text;
                // Each term is set and measured before the next replaces it, so
                // "FishInfo/Description" is measured with three different descriptions in each
                // language.
                for (std::string_view term : changing.terms) {
                    for (Localize* words : text->GetComponentsInChildren<Localize>(true)) {
                        words->SetTerm(term);
                    }
                    for (const engine::TextMesh* mesh :
                         text->GetComponentsInChildren<engine::TextMesh>(true)) {
                        ExpectFits(*mesh);
                    }
                }
            }
            // Without this, a copy of each window for each language would pile up under the
            // holder.
            engine::Object::Destroy(window);
        }
    }
}

// Where a text may go, in world x and y.
struct Area {
    float left, bottom, right, top;
    // The comparisons are strict, so areas that merely touch do not overlap: with one spanning x 0
    // to 2 and the other 2 to 4, the test 2 < 2 fails. Both axes must overlap for the result to be
    // true.
    bool Overlaps(const Area& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
};

// A box around a text's origin, in the world.
Area InWorld(const engine::TextMesh& text, const engine::Bounds& local) {
    const engine::Vec3 at = text.transform()->position();
    const engine::Vec3 scale = text.transform()->lossyScale();
    return {at.x + local.Min().x * scale.x, at.y + local.Min().y * scale.y,
            at.x + local.Max().x * scale.x, at.y + local.Max().y * scale.y};
}

Area PictureArea(const engine::SpriteRenderer& picture) {
    const engine::Bounds box = picture.bounds();
    return {box.Min().x, box.Min().y, box.Max().x, box.Max().y};
}

// Compares the full rooms rather than the drawn letters, so the result depends on the layout and
// not on how short a translation happens to be. The list's pictures are checked as well as its
// texts, and each collision is reported because the checks do not stop the test.
TEST_F(TextRoomTest, TheTapToPlaySignKeepsClearOfThePowerUpList) {
    for (const std::string& language : texts.languageCodes()) {
        texts.SetLanguage(language);
        SCOPED_TRACE(language);
        engine::GameObject* window = Make(Menu::LOADING_WINDOW);
        engine::GameObject* sign = At(*window, "Ready/ReadyText");
        engine::GameObject* buffs = At(*window, "Buffs");
        ASSERT_NE(sign, nullptr);
        ASSERT_NE(buffs, nullptr);
        const auto& signText = *sign->GetComponent<engine::TextMesh>();
        const Area room = InWorld(signText, signText.LocalRoom());
        for (const engine::TextMesh* text :
             buffs->GetComponentsInChildren<engine::TextMesh>(true)) {
            EXPECT_FALSE(room.Overlaps(InWorld(*text, text->LocalRoom()))) << PathOf(*text);
        }
        for (const engine::SpriteRenderer* picture :
             buffs->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            EXPECT_FALSE(room.Overlaps(PictureArea(*picture))) << picture->gameObject()->name();
        }
        engine::Object::Destroy(window);
    }
}

}  // namespace
}  // namespace gillwick
