/*
 * Builds the mission rows as scene objects and wires their parts into the components that fill
 * them later. One pass over the missions of every level first gathers the icon art by sprite
 * number; the rows are then made with those lists and stored in the manager by index. Only the
 * display over the play is filled here, after its rows exist. The panel variant builds the same
 * list under a scaled holder and then changes its ink.
 */
#include "content/QuestListTemplate.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "content/BonusTemplates.h"
#include "content/FishLook.h"
#include "content/FishTemplates.h"
#include "content/LayerTable.h"
#include "content/LevelInk.h"
#include "content/WindowParts.h"
#include "core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "level/BalanceQuest.h"
#include "level/GainQuest.h"
#include "level/HuntQuest.h"
#include "level/LiveQuestList.h"
#include "level/Quest.h"
#include "level/QuestItem.h"
#include "level/QuestManager.h"
#include "ui/Localize.h"

namespace gillwick::content {
namespace {

constexpr float ROW = QuestListTemplate::ROW_HEIGHT;
constexpr float TEXT = 0.26f;
constexpr float STAR = 0.36f;
// A fish icon keeps the fish art's 320 x 200.
constexpr engine::Vec2 FISH_ICON{0.48f, 0.3f};
constexpr engine::Vec2 BONUS_ICON{0.34f, 0.34f};
constexpr float FRONT = -0.05f;
// Text starts 0.36 + 0.12 = 0.48 from the row's left edge, just past the star.
constexpr float DESCRIPTION_X = STAR + 0.12f;
// The progress is right-aligned at the row's end; "300.0/300s" still fits.
constexpr float COUNT_WIDTH = 1.45f;

engine::TextMesh& Text(engine::GameObject& object, engine::TextMesh::Anchor anchor, float width) {
    auto& text = object.AddComponent<engine::TextMesh>();
    text.characterSize = TEXT;
    text.anchor = anchor;
    text.bold = true;
    LevelInk::OverStage(text);
    text.box = {width, 0.0f};
    return text;
}

// The art of the counted class: the body of a fish kind, the picture of a bonus kind.
std::string PictureOf(const std::string& kind) {
    // Fish kinds are looked up before bonus kinds, so a name known to both gets the fish body. A
    // fish kind without a look falls through to the bonuses, and a name found in neither gives an
    // empty string.
    if (const FishTemplates::Kind* fish = FishTemplates::Find(kind)) {
        if (const FishLook* look = FishLook::Find(fish->look)) {
            return look->Part("body");
        }
    }
    if (const BonusTemplates::Kind* bonus = BonusTemplates::Find(kind)) {
        return std::string(bonus->art);
    }
    return {};
}

// Both lists are indexed by a mission's spriteIndex, so the position of an entry matters and gaps
// must stay.
struct IconCollections {
    std::vector<std::string> fish;
    std::vector<std::string> gain;
};

// Every level's missions number their icons: one collection for the hunted fish, one for the
// collected bonuses.
IconCollections Collections() {
    IconCollections collections;
    for (const auto& [level, quests] : App::quests) {
        for (const std::unique_ptr<Quest>& quest : quests) {
            const auto* counted = dynamic_cast<const BalanceQuest*>(quest.get());
            // Missions that count nothing have no icon. The negative check must come before the
            // cast below, which would turn -1 into a huge index.
            if (counted == nullptr || counted->spriteIndex < 0) {
                continue;
            }
            // Any counting mission that is not a GainQuest goes to the fish list.
            std::vector<std::string>& frames = dynamic_cast<const GainQuest*>(counted) != nullptr
                                                   ? collections.gain
                                                   : collections.fish;
            const auto index = static_cast<std::size_t>(counted->spriteIndex);
            // Missions arrive in any index order, so the list grows on demand. Index 3 on an empty
            // list makes four entries, with 0 to 2 left empty until a mission names them. When two
            // missions share an index, the later one read decides the picture.
            if (frames.size() <= index) {
                frames.resize(index + 1);
            }
            frames[index] = PictureOf(counted->objectType);
        }
    }
    return collections;
}

engine::GameObject& Icon(engine::GameObject& row, const std::string& name, engine::Vec2 size) {
    engine::GameObject& icon = WindowParts::Child(row, name, {0.0f, 0.0f, FRONT});
    icon.AddComponent<engine::SpriteRenderer>().size = size;
    // Rows hold both icons at the same place, so they start hidden and the row can show the one
    // its mission needs.
    icon.SetActive(false);
    return icon;
}

// Makes one row and hands its parts to the QuestItem. Rows hang downwards from the list's origin:
// with a height of 0.5, rows 0, 1 and 2 lie at y 0, -0.5 and -1.
QuestItem& AddRow(engine::GameObject& list, int index, const IconCollections& icons) {
    engine::GameObject& row = WindowParts::Child(list, "Quest" + std::to_string(index),
                                                 {0.0f, -ROW * static_cast<float>(index), 0.0f});
    auto& item = row.AddComponent<QuestItem>();

    item.starNo = &WindowParts::Child(row, "StarNo", {STAR * 0.5f, 0.0f, 0.0f});
    LevelInk::OverStage(WindowParts::Picture(*item.starNo, "ui/star_empty.svg", {STAR, STAR}),
                        LevelInk::LIGHT_RIM);
    // The earned star covers the empty one at the same x and lies in front of it, so showing it is
    // enough to mark a mission as met.
    item.starYes = &WindowParts::Child(row, "StarYes", {STAR * 0.5f, 0.0f, FRONT});
    LevelInk::OverStage(WindowParts::Picture(*item.starYes, "ui/star_filled.svg", {STAR, STAR}),
                        LevelInk::DARK_RIM);
    item.starYes->SetActive(false);

    // The row gives its text the room its progress and icon leave, once it knows them.
    engine::GameObject& description =
        WindowParts::Child(row, "Description", {DESCRIPTION_X, 0.0f, 0.0f});
    // The starting width is 3.3 - 0.48 - 1.45 = 1.37, less the icon gap.
    item.description =
        &Text(description, engine::TextMesh::Anchor::MiddleLeft,
              QuestListTemplate::WIDTH - DESCRIPTION_X - COUNT_WIDTH - QuestItem::ICON_GAP);
    description.AddComponent<Localize>();

    item.sprite = &Icon(row, "Icon", FISH_ICON);
    item.spriteGain = &Icon(row, "GainIcon", BONUS_ICON);
    item.spriteFrames = icons.fish;
    item.spriteGainFrames = icons.gain;

    engine::GameObject& count =
        WindowParts::Child(row, "Count", {QuestListTemplate::WIDTH, 0.0f, 0.0f});
    item.count = &Text(count, engine::TextMesh::Anchor::MiddleRight, COUNT_WIDTH);
    return item;
}

}  // namespace

QuestManager& QuestListTemplate::Build(engine::GameObject& parent, Mode mode) {
    engine::GameObject& list = WindowParts::Child(parent, "QuestList");
    auto& manager = list.AddComponent<QuestManager>();
    // True for the display over the play as well as for the loading screen; only the result window
    // clears it.
    manager.isLoading = mode != Mode::RESULT;
    const IconCollections icons = Collections();
    for (int i = 0; i < QuestManager::ROWS; ++i) {
        manager.qItems[static_cast<std::size_t>(i)] = &AddRow(list, i, icons);
    }
    if (mode == Mode::LEVEL_DISPLAY) {
        list.AddComponent<LiveQuestList>().list = &manager;
        // The current level may have no entry in the mission table, and then the rows stay as
        // built. The update has to follow the loop above, which puts the rows into qItems.
        if (App::quests.contains(App::currentLevel)) {
            manager.UpdateQuests(false);
        }
    }
    return manager;
}

QuestManager& QuestListTemplate::BuildOnPanel(engine::GameObject& panel, engine::Vec3 local,
                                              float scale, Mode mode) {
    engine::GameObject& missions = WindowParts::Child(panel, "Missions", local);
    // The scale sits on the holder, so the rows keep their own units: at 1.25 the row step of 0.5
    // shows as 0.625. Depth stays at 1 to keep the offsets between layers.
    missions.transform().SetLocalScale({scale, scale, 1.0f});
    QuestManager& list = Build(missions, mode);
    // Runs after Build because it restyles texts that must already exist, replacing the stage ink
    // they were given.
    LevelInk::OnPanel(missions, WindowParts::INK);
    return list;
}

}  // namespace gillwick::content
