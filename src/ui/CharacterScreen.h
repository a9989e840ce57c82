#pragma once

#include <string>
#include <vector>

#include "engine/core/Weak.h"
#include "ui/StatItem.h"
#include "ui/UIBase.h"

namespace engine {
class GameObject;
class Layout;
class TextMesh;
}  // namespace engine

namespace platform {
struct StoreItem;
}

namespace gillwick {

class CharacterItem;
struct CharacterSkin;
class FishInfo;
class SnapScrollArea;
class SoundManager;

// The stop between choosing a level and playing it: a carousel of the three fish, where the
// player buys a fish, upgrades the three stats of an owned one and starts the level with the
// fish shown. The fish it settles on is the one the level plays.
class CharacterScreen : public UIBase {
  public:
    // Carousel order: index 0 is the first fish.
    std::vector<engine::Weak<CharacterItem>> items;
    engine::Weak<engine::GameObject> playButton;
    // The greyed look of the play button, shown while the fish is not owned.
    engine::Weak<engine::GameObject> playOffButton;
    engine::Weak<engine::GameObject> unlockButton;
    // The price on the unlock button: what the shown fish costs.
    engine::Weak<engine::TextMesh> unlockPrice;
    engine::Weak<SnapScrollArea> snapArea;
    // The row whose upgrade window was opened last.
    engine::Weak<StatItem> lastItem;
    engine::Weak<SoundManager> sm;
    engine::Weak<FishInfo> fishInfo;
    // The colour picker, the row that holds its colour buttons, and the frame around the
    // chosen colour.
    engine::Weak<engine::GameObject> skinGO;
    engine::Weak<engine::Layout> skinContent;
    engine::Weak<engine::GameObject> skinColorBorder;
    engine::Weak<engine::GameObject> prevArrow;
    engine::Weak<engine::GameObject> nextArrow;
    std::vector<engine::Weak<StatItem>> skillItems;

    ~CharacterScreen() override;

    // Shows the fish the carousel rests on.
    void OnSnap();
    void OnNextFish();
    void OnPrevFish();
    void OnUnlockClick();
    void OnPlayClick();
    void OnBackFromCharacter();
    void OnItemsClick();
    // Shows the info card of the fish, or hides it when it shows.
    void OnFishInfoClick();
    void OnClickSpeedUpdate();
    void OnClickComboUpdate();
    void OnClickAbilityUpdate();
    void OnClickStat(StatItem& row);
    // The colour button of a skin of the chosen fish was tapped.
    void SelectColor(engine::GameObject& button);

    void OnBuyFishClick();
    void OnBuyStat();
    void UpdateCharacterScreen();
    void OnUpgradesChange();

    // Reads the character's upgrade levels and next prices into its cache.
    void RefreshSkillForCharacter(CharacterItem& character);
    void SetCachedSkillForCharacter(const CharacterItem& character);
    void DisableSkills();
    void SetPlayButtonEnabled(bool st);
    void SetUnlockButtonEnabled(bool st);
    // Wears the skin equipped last (equipping the first one when none is); only the first
    // fish has skins.
    void SelectLastSkin(CharacterItem& character);
    void ShowColors(const CharacterItem& character);
    void HideColors();
    void ChangeFishOnUIMaterial(CharacterItem& character);

    // The fish the carousel rests on; null when there is none.
    CharacterItem* Shown() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    static std::string StatGood(const CharacterItem& character, StatItem::Type type);
    // The upgrade the good would get next; null at the top level.
    static const platform::StoreItem* NextUpgrade(const std::string& good);
    static bool Owns(const CharacterItem& character);

    void GoToEquippedFish();
    void GoTo(int index);
    void ClickStatOfType(StatItem::Type type);
    void FrameColor(const CharacterSkin& skin);
};

}  // namespace gillwick
