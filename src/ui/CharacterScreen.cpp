/*
 * Runs the fish selection screen: browsing, unlocking, stat upgrades, skin choice and the start of
 * play. The snapped index of the scroll area decides which fish is shown, and OnSnap redraws
 * everything from it. Stat rows are drawn from a cache on each character, so the cache must be
 * refreshed before a redraw that should show new levels. Purchases take two steps: a click raises
 * an event for a confirmation window, and a later event comes back to the buying handler, which
 * checks the balance again.
 */
#include "ui/CharacterScreen.h"

#include <string_view>

#include "core/App.h"
#include "core/GameEvents.h"
#include "economy/Assets.h"
#include "economy/CharacterItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TouchCollider.h"
#include "platform/Inventory.h"
#include "platform/StoreItem.h"
#include "services/MyAnalytics.h"
#include "services/SoundManager.h"
#include "ui/FishInfo.h"
#include "ui/Localize.h"
#include "ui/SnapScrollArea.h"

namespace gillwick {
namespace {

// The analytics key of each stat, in type order.
constexpr std::string_view STAT_KEYS[] = {"speed", "combo", "ability"};

std::string_view StatKey(StatItem::Type type) {
    // The enum value indexes the table unchecked, so a new stat type needs its key added at the
    // matching place.
    return STAT_KEYS[static_cast<std::size_t>(type)];
}

// The amount of the item's price, 0 when it is not sold.
int PriceAmount(const platform::StoreItem* item) {
    return item != nullptr && item->price ? item->price->amount : 0;
}

bool CanPay(const platform::StoreItem& item) {
    // A balance equal to the price is enough: 300 pays for 300. An item without a price can never
    // be paid for here.
    return item.price &&
           platform::Inventory::Current().GetBalance(item.price->currencyId) >= item.price->amount;
}

}  // namespace

CharacterScreen::~CharacterScreen() = default;

void CharacterScreen::Awake() {
    UIBase::Awake();
    // Fills the cache of every character up front, because browsing only reads it and Start
    // already draws from it.
    for (const auto& item : items) {
        if (item) {
            RefreshSkillForCharacter(*item);
        }
    }
}

void CharacterScreen::Start() {
    if (engine::Camera* camera = engine::Camera::main()) {
        engine::Transform& placed = *camera->transform();
        // A camera left at another height is brought back to the centre, keeping its depth.
        if (placed.position().y != 0.0f) {
            placed.SetPosition({0.0f, 0.0f, placed.position().z});
        }
    }
    // The scroll position is set first, since OnSnap draws whichever fish the area reports as
    // snapped.
    GoToEquippedFish();
    OnSnap();
    sm = SoundManager::instance();
    App::allCharacters = items;
}

void CharacterScreen::OnEnable() {
    namespace E = GameEvents;
    engine::Events::Add(E::ON_BUY_FISH_CLICK, this, &CharacterScreen::OnBuyFishClick);
    engine::Events::Add(E::ON_GOODS_CHANGE, this, &CharacterScreen::UpdateCharacterScreen);
    engine::Events::Add(E::ON_BUY_STAT, this, &CharacterScreen::OnBuyStat);
    engine::Events::Add(E::ON_UPGRADES_CHANGE, this, &CharacterScreen::OnUpgradesChange);
}

void CharacterScreen::OnDisable() {
    namespace E = GameEvents;
    engine::Events::Remove(E::ON_BUY_FISH_CLICK, this, &CharacterScreen::OnBuyFishClick);
    engine::Events::Remove(E::ON_GOODS_CHANGE, this, &CharacterScreen::UpdateCharacterScreen);
    engine::Events::Remove(E::ON_BUY_STAT, this, &CharacterScreen::OnBuyStat);
    engine::Events::Remove(E::ON_UPGRADES_CHANGE, this, &CharacterScreen::OnUpgradesChange);
}

CharacterItem* CharacterScreen::Shown() const {
    if (!snapArea) {
        return nullptr;
    }
    // A negative index becomes a huge unsigned value, so the single comparison below rejects both
    // ends of the range.
    const auto index = static_cast<std::size_t>(snapArea->snappedUILayoutItemIndex);
    return index < items.size() ? items[index].Get() : nullptr;
}

std::string CharacterScreen::StatGood(const CharacterItem& character, StatItem::Type type) {
    switch (type) {
        case StatItem::Type::SPEED:
            return character.GetSpeed();
        case StatItem::Type::COMBO:
            return character.GetCombo();
        case StatItem::Type::ABILITY:
            return character.GetAbility();
    }
    return {};
}

// Upgrades form a chain of ids. With none bought the answer is the first link, otherwise the link
// named by the current one; null means the chain has ended or the current item is unknown.
const platform::StoreItem* CharacterScreen::NextUpgrade(const std::string& good) {
    platform::Inventory& inventory = platform::Inventory::Current();
    const std::string current = inventory.GetCurrentUpgrade(good);
    if (current.empty()) {
        return inventory.GetFirstUpgrade(good);
    }
    const platform::StoreItem* bought = inventory.GetItem(current);
    if (bought == nullptr || bought->nextUpgradeId.empty()) {
        return nullptr;
    }
    return inventory.GetItem(bought->nextUpgradeId);
}

bool CharacterScreen::Owns(const CharacterItem& character) {
    return platform::Inventory::Current().GetBalance(character.GetAsset()) > 0;
}

void CharacterScreen::RefreshSkillForCharacter(CharacterItem& character) {
    for (const auto& row : skillItems) {
        if (!row) {
            continue;
        }
        const std::string good = StatGood(character, row->type);
        const int level = platform::Inventory::Current().GetUpgradeLevel(good);
        // Levels 0 to 4 can still have a price; from level 5 the stat is full and 0 is stored
        // without looking for a next upgrade.
        const int price = level <= 4 ? PriceAmount(NextUpgrade(good)) : 0;
        character.cachedUpgradeValues[row->type] = {level, price};
    }
}

void CharacterScreen::SetCachedSkillForCharacter(const CharacterItem& character) {
    for (const auto& row : skillItems) {
        if (!row) {
            continue;
        }
        const auto cached = character.cachedUpgradeValues.find(row->type);
        // A stat that was never cached is drawn as level 0 with price 0.
        const std::array<int, 2> values =
            cached != character.cachedUpgradeValues.end() ? cached->second : std::array<int, 2>{};
        row->SetCurrentSkills(values[0]);
        // At level 5 the row has nothing left to sell, so its button is turned off and the price
        // text is left untouched.
        if (values[0] >= 5) {
            row->EnableButton(false);
        } else {
            row->EnableButton(true);
            row->SetPrice(values[1]);
        }
    }
}

void CharacterScreen::DisableSkills() {
    for (const auto& row : skillItems) {
        if (row) {
            row->SetCurrentSkills(0);
            row->EnableButton(false);
        }
    }
}

void CharacterScreen::SetPlayButtonEnabled(bool st) {
    auto* collider = playButton ? playButton->GetComponent<engine::TouchCollider>() : nullptr;
    // The early return also skips playOffButton, so the two stay opposite only as long as both are
    // changed through this method.
    if (collider == nullptr || collider->enabled() == st) {
        return;
    }
    collider->SetEnabled(st);
    if (playOffButton) {
        playOffButton->SetActive(!st);
    }
}

void CharacterScreen::SetUnlockButtonEnabled(bool st) {
    if (unlockButton && unlockButton->activeSelf() != st) {
        unlockButton->SetActive(st);
    }
}

void CharacterScreen::OnSnap() {
    // ShowColors and FrameColor only switch things on, so whatever the previous fish left visible
    // must be hidden first.
    HideColors();
    CharacterItem* shown = Shown();
    if (shown == nullptr) {
        return;
    }
    if (fishInfo) {
        fishInfo->SetText(*shown);
    }
    if (Owns(*shown)) {
        SetPlayButtonEnabled(true);
        SetUnlockButtonEnabled(false);
        SetCachedSkillForCharacter(*shown);
        // Only an owned fish becomes the current character. Browsing on to a locked one leaves the
        // last owned fish in place, and SelectColor works on that fish.
        App::currentCharacter = shown;
    } else {
        SetPlayButtonEnabled(false);
        SetUnlockButtonEnabled(true);
        if (unlockPrice) {
            unlockPrice->text = std::to_string(
                PriceAmount(platform::Inventory::Current().GetItem(shown->GetAsset())));
        }
        DisableSkills();
    }
    // Shown returned a fish, so snapArea is known to be set here.
    const int index = snapArea->snappedUILayoutItemIndex;
    if (prevArrow) {
        // The arrows disappear at the ends: with four fish, index 0 hides the previous arrow and
        // index 3 hides the next one.
        prevArrow->SetActive(index != 0);
    }
    if (nextArrow) {
        nextArrow->SetActive(index != static_cast<int>(items.size()) - 1);
    }
    SelectLastSkin(*shown);
    ShowColors(*shown);
}

void CharacterScreen::SelectLastSkin(CharacterItem& character) {
    // Only FISH1 uses custom skins; for any other fish the shared choice is cleared so that it
    // does not carry over.
    if (character.asset != CharacterItem::Asset::FISH1) {
        App::CurrentCustomSkin.reset();
        return;
    }
    platform::Inventory& inventory = platform::Inventory::Current();
    for (const CharacterSkin& skin : character.skins) {
        // The first equipped skin in list order wins, and the return keeps the fallback below from
        // replacing it.
        if (inventory.IsEquipped(skin.assetID)) {
            App::CurrentCustomSkin = skin.material;
            FrameColor(skin);
            ChangeFishOnUIMaterial(character);
            return;
        }
    }
    // No skin is equipped yet, so the first in the list becomes the choice and is equipped in the
    // inventory too.
    if (!character.skins.empty()) {
        const CharacterSkin& first = character.skins.front();
        App::CurrentCustomSkin = first.material;
        inventory.Equip(first.assetID);
    }
}

void CharacterScreen::ShowColors(const CharacterItem& character) {
    int owned = 0;
    for (const CharacterSkin& skin : character.skins) {
        // A skin needs both a positive balance and a button to be counted; the others stay hidden,
        // as HideColors left them.
        if (platform::Inventory::Current().GetBalance(skin.assetID) <= 0 || !skin.go) {
            continue;
        }
        skin.go->SetActive(true);
        if (skinContent) {
            skinContent->gameObject()->SetActive(true);
        }
        ++owned;
    }
    // Arranged once, after the loop has settled which buttons are active.
    if (skinContent) {
        skinContent->Arrange();
    }
    if (skinGO) {
        // One owned skin offers no choice, so the picker appears from two upwards.
        skinGO->SetActive(owned > 1);
    }
}

void CharacterScreen::HideColors() {
    // Goes through all characters, since nothing records whose buttons were shown last.
    for (const auto& item : items) {
        if (!item) {
            continue;
        }
        for (const CharacterSkin& skin : item->skins) {
            if (skin.go) {
                skin.go->SetActive(false);
            }
        }
    }
    if (skinContent) {
        skinContent->Arrange();
        skinContent->gameObject()->SetActive(false);
    }
    if (skinColorBorder) {
        skinColorBorder->SetActive(false);
    }
    if (skinGO) {
        skinGO->SetActive(false);
    }
}

void CharacterScreen::SelectColor(engine::GameObject& button) {
    CharacterItem* character = App::currentCharacter.Get();
    if (character == nullptr) {
        return;
    }
    for (const CharacterSkin& skin : character->skins) {
        // The pressed button is matched by identity, not by name or position; one that belongs to
        // no skin of this character changes nothing.
        if (skin.go.Get() != &button) {
            continue;
        }
        App::CurrentCustomSkin = skin.material;
        platform::Inventory::Current().Equip(skin.assetID);
        FrameColor(skin);
        ChangeFishOnUIMaterial(*character);
        return;
    }
}

void CharacterScreen::FrameColor(const CharacterSkin& skin) {
    if (!skinColorBorder || !skin.go) {
        return;
    }
    // The frame rides on the button, so it stays round it however the row is arranged.
    engine::Transform& frame = skinColorBorder->transform();
    // The depth is read before the frame changes parent and put back afterwards, while x and y are
    // centred on the button.
    const float z = frame.localPosition().z;
    frame.SetParent(&skin.go->transform(), false);
    frame.SetLocalPosition({0.0f, 0.0f, z});
    skinColorBorder->SetActive(true);
}

void CharacterScreen::ChangeFishOnUIMaterial(CharacterItem& character) {
    if (!App::CurrentCustomSkin || !character.smr) {
        return;
    }
    std::vector<engine::Material>& materials = character.smr->materials;
    const engine::Material first = materials.empty() ? engine::Material{} : materials.front();
    // The list is rebuilt as exactly two entries, the first one kept and the skin second. Repeated
    // choices therefore replace each other: {A, B} with skin C becomes {A, C}. An empty list gets
    // a default material in the first place.
    materials = {first, *App::CurrentCustomSkin};
}

void CharacterScreen::GoToEquippedFish() {
    // Starts at 1, so item 0 is never searched for; when no later fish is equipped the area stays
    // where it is.
    for (std::size_t i = 1; i < items.size(); ++i) {
        if (items[i] && platform::Inventory::Current().IsEquipped(items[i]->GetAsset())) {
            GoTo(static_cast<int>(i));
            return;
        }
    }
}

void CharacterScreen::GoTo(int index) {
    if (snapArea) {
        snapArea->GoToUILayoutItemIndex(index);
    }
}

void CharacterScreen::OnNextFish() {
    if (!snapArea) {
        return;
    }
    const int next = snapArea->snappedUILayoutItemIndex + 1;
    // At the last fish the step is dropped: with four items, index 3 would lead to 4. Otherwise
    // the area moves before OnSnap reads its index.
    if (next < static_cast<int>(items.size())) {
        GoTo(next);
        OnSnap();
    }
}

void CharacterScreen::OnPrevFish() {
    if (!snapArea) {
        return;
    }
    const int previous = snapArea->snappedUILayoutItemIndex - 1;
    if (previous >= 0) {
        GoTo(previous);
        OnSnap();
    }
}

void CharacterScreen::OnUnlockClick() {
    const CharacterItem* shown = Shown();
    if (shown == nullptr) {
        return;
    }
    // Nothing is bought here. The window gets the price as text and the name as a localization
    // term, and the purchase waits for ON_BUY_FISH_CLICK.
    const int price = PriceAmount(platform::Inventory::Current().GetItem(shown->GetAsset()));
    const std::string name = shown->fishName ? shown->fishName->term() : std::string();
    engine::Events::Raise(GameEvents::ON_CREATE_UNLOCK_FISH_WINDOW,
                          GameEvents::Texts{std::to_string(price), name});
}

void CharacterScreen::OnBuyFishClick() {
    const CharacterItem* shown = Shown();
    if (shown == nullptr) {
        return;
    }
    platform::Inventory& inventory = platform::Inventory::Current();
    const platform::StoreItem* fish = inventory.GetItem(shown->GetAsset());
    if (fish == nullptr) {
        return;
    }
    // The balance is tested before anything is reported or bought, so a refused purchase leaves no
    // analytics event behind.
    if (!CanPay(*fish)) {
        engine::Events::Raise(GameEvents::NEED_MONEY_WINDOW);
        return;
    }
    // All four ids are copied before the inventory changes, so the steps after the purchase do not
    // depend on what the screen shows by then.
    const std::string asset = shown->GetAsset();
    const std::string stats[] = {shown->GetSpeed(), shown->GetCombo(), shown->GetAbility()};
    MyAnalytics::EventBuy(asset);
    inventory.Buy(asset);
    // A fish comes with one of each of its stat goods, which UpdateCharacterScreen requires before
    // it redraws.
    for (const std::string& stat : stats) {
        inventory.Give(stat, 1);
    }
    if (sm) {
        sm->OnSound(sm->buySound);
    }
    engine::Events::Raise(GameEvents::ON_CLOSE_UNLOCK_FISH);
}

void CharacterScreen::UpdateCharacterScreen() {
    const CharacterItem* shown = Shown();
    if (shown == nullptr) {
        return;
    }
    platform::Inventory& inventory = platform::Inventory::Current();
    for (const std::string& good :
         {shown->GetAsset(), shown->GetSpeed(), shown->GetCombo(), shown->GetAbility()}) {
        // Waits until the fish and its three stat goods are all owned. A goods change seen when
        // only the fish and its speed have arrived stops at the combo, and a later one does the
        // redraw. While a locked fish is shown, nothing is redrawn.
        if (inventory.GetBalance(good) <= 0) {
            return;
        }
    }
    OnSnap();
    if (auto* collider = playButton ? playButton->GetComponent<engine::TouchCollider>() : nullptr) {
        SetRecordedState(*collider, collider->enabled());
    }
}

void CharacterScreen::OnClickSpeedUpdate() {
    ClickStatOfType(StatItem::Type::SPEED);
}

void CharacterScreen::OnClickComboUpdate() {
    ClickStatOfType(StatItem::Type::COMBO);
}

void CharacterScreen::OnClickAbilityUpdate() {
    ClickStatOfType(StatItem::Type::ABILITY);
}

void CharacterScreen::ClickStatOfType(StatItem::Type type) {
    // The first row of the type is used; without one the click does nothing.
    for (const auto& row : skillItems) {
        if (row && row->type == type) {
            OnClickStat(*row);
            return;
        }
    }
}

void CharacterScreen::OnClickStat(StatItem& row) {
    // ON_BUY_STAT brings no argument, so the row is remembered here for OnBuyStat to know which
    // stat was confirmed.
    lastItem = &row;
    engine::Events::Raise(
        GameEvents::ON_CREATE_STATS_WINDOW,
        GameEvents::Texts{row.title ? row.title->term() : std::string(),
                          row.description ? row.description->term() : std::string(),
                          row.price ? row.price->text : std::string()});
}

void CharacterScreen::OnBuyStat() {
    const CharacterItem* shown = Shown();
    if (shown == nullptr || !lastItem) {
        return;
    }
    const StatItem::Type type = lastItem->type;
    const std::string good = StatGood(*shown, type);
    const std::string_view key = StatKey(type);
    // Looked up afresh from the inventory; the cached price serves only for display.
    const platform::StoreItem* upgrade = NextUpgrade(good);
    if (upgrade == nullptr) {
        engine::Log::Error("CharacterScreen: '" + good + "' has no upgrade left to buy");
        return;
    }
    if (!CanPay(*upgrade)) {
        engine::Events::Raise(GameEvents::NEED_MONEY_WINDOW);
        return;
    }
    platform::Inventory& inventory = platform::Inventory::Current();
    MyAnalytics::EventBuy(platform::AnalyticsParameters{{std::string(key), upgrade->id}});
    // Must come before the upgrade is bought, because it compares the chain's last link with the
    // one about to be bought. In a chain of five, only the fifth matches. The marker item given
    // here then blocks the branch, so the first full stat is reported once and later ones are not.
    const platform::StoreItem* last = inventory.GetLastUpgrade(good);
    if (inventory.GetBalance(Assets::FIRSTFULL_UPGRADE_ITEM_ID) <= 0 && last != nullptr &&
        last->id == upgrade->id) {
        inventory.Give(Assets::FIRSTFULL_UPGRADE_ITEM_ID, 1);
        MyAnalytics::EventBuy(
            platform::AnalyticsParameters{{std::string(MyAnalytics::SKILL_MAX), key}});
    }
    inventory.Upgrade(good);
    if (sm) {
        sm->OnSound(sm->skillUpSound);
    }
    engine::Events::Raise(GameEvents::ON_CLOSE_STATS_WINDOW);
}

void CharacterScreen::OnUpgradesChange() {
    if (CharacterItem* shown = Shown()) {
        // The cache is renewed before OnSnap, which would otherwise draw the old level and price.
        // Only the shown character is refreshed.
        RefreshSkillForCharacter(*shown);
    }
    OnSnap();
}

void CharacterScreen::OnPlayClick() {
    const CharacterItem* shown = Shown();
    // Ownership is checked again here, so starting play does not rely on the button's state alone.
    if (shown == nullptr || !Owns(*shown)) {
        return;
    }
    // The screen goes with the loading window; the goods to equip are taken first.
    const std::string goods[] = {shown->GetAsset(), shown->GetSpeed(), shown->GetCombo(),
                                 shown->GetAbility()};
    engine::Events::Raise(GameEvents::START_LOAD_FROM_CHARACTER);
    for (const std::string& good : goods) {
        platform::Inventory::Current().Equip(good);
    }
}

void CharacterScreen::OnBackFromCharacter() {
    engine::Events::Raise(GameEvents::ON_BACK_FROM_CHARACTER);
}

void CharacterScreen::OnItemsClick() {
    engine::Events::Raise(GameEvents::ON_ITEMS_CLICK);
}

void CharacterScreen::OnFishInfoClick() {
    const CharacterItem* shown = Shown();
    if (shown != nullptr && shown->description) {
        // Raised on every click, including the one that hides the panel again.
        engine::Events::Raise(GameEvents::ON_FISH_INFO, shown->description->term());
    }
    if (fishInfo) {
        // Toggles the panel: one click opens it, the next closes it.
        fishInfo->gameObject()->SetActive(!fishInfo->gameObject()->activeSelf());
    }
}

}  // namespace gillwick
