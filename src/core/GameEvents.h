/*
 * Declares the typed constants through which parts of the game signal one another. The template
 * arguments are the payload; with empty brackets a listener learns only that something happened
 * and has to read the state elsewhere. App shows the order this needs: it changes a balance first
 * and raises the event afterwards. The constants are inline, so the program has one object for
 * each, however many files include the header. Payload pointers are plain ones and pass on no
 * ownership.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/events/EventName.h"

namespace engine {
// Forward declarations are enough here because the payloads hold only pointers to these types.
// Code that uses the object's members has to include its full header.
class Collider2D;
class GameObject;
}  // namespace engine

namespace gillwick {

class Bonus;
class Danger;
class Fish;
class FishSchoolMusic;
class MovableObject;
class MusicBonus;
class PartBase;

// Every game event, once: its name and what it carries. Senders and listeners use these
// constants, so a name is never typed twice and a wrong argument type does not compile.
namespace GameEvents {

using engine::EventName;
using Texts = std::vector<std::string>;
using TextPair = std::pair<std::string, std::string>;

// Level play
inline constexpr EventName<engine::GameObject*> ON_MAIN_FISH_EAT{"OnMainFishEat"};
// Carries a list where the event above carries a single object. The type allows an empty list, so
// a listener should loop and not reach for the first element.
inline constexpr EventName<std::vector<Fish*>> ON_FISH_EAT{"OnFishEat"};
// The payload is a collider, not a fish or a game object, so a listener that needs the owner has
// to get to it from the collider.
inline constexpr EventName<engine::Collider2D*> ON_SHARK_EAT{"OnSharkEat"};
inline constexpr EventName<MovableObject*> KILL_ENEMY{"KillEnemy"};
// Both arguments have the same type, so the compiler does not notice when they are swapped. Sender
// and listeners have to agree on the order.
inline constexpr EventName<MovableObject*, MovableObject*> POST_KILL{"PostKill"};
inline constexpr EventName<engine::GameObject*> ON_POSITION{"OnPosition"};
inline constexpr EventName<FishSchoolMusic*> ON_POSITION_MUSIC_FISH{"OnPositionMusicFish"};
inline constexpr EventName<> ON_LEVEL_UP{"OnLevelUp"};
inline constexpr EventName<> ON_LEVEL_CHANGE{"OnLevelChange"};
inline constexpr EventName<> ON_LEVEL_END{"OnLevelEnd"};
// The compiler checks the constant's spelling wherever it is used, but not the text in the braces.
inline constexpr EventName<> ON_LEVEL_SUCCESFULLY_FINISHED{"OnLevelSuccesfullyFinished"};
inline constexpr EventName<int> ON_MAIN_FISH_DIE{"OnMainFishDie"};
inline constexpr EventName<> DIE_ANALYTIC{"DieAnalytic"};
inline constexpr EventName<> DIE_ON_TUTOR{"DieOnTutor"};
inline constexpr EventName<> ON_SAVE_ME_SUCCESFULL{"OnSaveMeSuccesfull"};
inline constexpr EventName<Bonus*> ON_BONUS_FINISH{"OnBonusFinish"};
inline constexpr EventName<MusicBonus*> MUSIC_BONUS_START{"MusicBonusStart"};
inline constexpr EventName<Danger*> ON_DANGER_FINISH{"OnDangerFinish"};
// Has the same payload type as the event above, so using one in place of the other still compiles.
inline constexpr EventName<Danger*> ON_DANGER_DIE{"OnDangerDie"};
inline constexpr EventName<> ON_CANCEL_2_FINGERS{"OnCancel2Fingers"};
inline constexpr EventName<> ON_GOLD_INC{"OnGoldInc"};
inline constexpr EventName<> ON_DIAMOND_INC{"OnDiamondInc"};

// Economy and balances
inline constexpr EventName<> ON_CURRENCY_CHANGE{"OnCurrencyChange"};
// App raises this after changing or reloading cached entries. The inventory may still hold the old
// balance at that moment, until App::SyncCachedWithDB writes the change back.
inline constexpr EventName<> ON_CACHED_CURRENCY_CHANGE{"OnCachedCurrencyChange"};
// Taking from or giving to a cached entry raises this straight after the cached-currency event,
// while App::UpdateGoods raises it alone. A listener that does the same work for both events does
// it twice for one such change.
inline constexpr EventName<> ON_GOODS_CHANGE{"OnGoodsChange"};
// App::UpdateUpgrades raises this without saying which upgrade changed, so a listener has to
// refresh everything it shows about upgrades.
inline constexpr EventName<> ON_UPGRADES_CHANGE{"OnUpgradesChange"};
inline constexpr EventName<> UPDATE_WORLD_SCREEN{"UpdateWorldScreen"};
inline constexpr EventName<> ON_BUY_FISH_CLICK{"OnBuyFishClick"};
inline constexpr EventName<> ON_BUY_STAT{"OnBuyStat"};
inline constexpr EventName<int> ON_SHOW_DAILY_REWARD{"OnShowDailyReward"};
inline constexpr EventName<> ON_TAKE_DAILY_REWARD{"OnTakeDailyReward"};
// The pair is one argument holding two strings of the same type, so their order is an agreement
// between sender and listener that the compiler cannot check.
inline constexpr EventName<TextPair> CREATE_SKIN_OFFER_WINDOW{"CreateSkinOfferWindow"};
inline constexpr EventName<> CLOSE_SKIN_OFFER_WINDOW{"CloseSkinOfferWindow"};
inline constexpr EventName<> REMOVE_COINS_RESULT_WINDOW{"RemoveCoinsResultWindow"};

// Menus and windows
inline constexpr EventName<> SETTINGS_CLICKED{"SettingsClicked"};
inline constexpr EventName<> ON_SETTINGS_CLOSED{"OnSettingsClosed"};
inline constexpr EventName<> PLAY_FROM_MAIN_MENU_CLICKED{"PlayFromMainMenuClicked"};
inline constexpr EventName<> TO_MAIN_MENU_FROM_WORLD{"ToMainMenuFromWorld"};
inline constexpr EventName<int> ON_WORLD_SELECT{"OnWorldSelect"};
inline constexpr EventName<int> ON_LEVEL_SELECT{"OnLevelSelect"};
inline constexpr EventName<> UNLOCK_WORLD_CLICK{"UnlockWorldClick"};
inline constexpr EventName<> CLOSE_UNLOCK_WORLD_WINDOW{"CloseUnlockWorldWindow"};
inline constexpr EventName<> BUY_UNLOCK_WORLD_WINDOW{"BuyUnlockWorldWindow"};
inline constexpr EventName<> CLOSE_BUY_UNLOCK_WORLD_WINDOW{"CloseBuyUnlockWorldWindow"};
inline constexpr EventName<> NEED_MONEY_WINDOW{"NeedMoneyWindow"};
inline constexpr EventName<> NEED_MONEY_WINDOW_WITHOUT_DESTROY{"NeedMoneyWindowWithoutDestroy"};
inline constexpr EventName<> ON_CLOSE_NEED_MONEY_WINDOW{"OnCloseNeedMoneyWindow"};
inline constexpr EventName<> TOP_UP_CURRENCY{"TopUpCurrency"};
inline constexpr EventName<> TOP_UP_FOR_FREE{"TopUpForFree"};
inline constexpr EventName<> ON_SHOP_COIN{"OnShopCoin"};
inline constexpr EventName<> ON_SHOP_GEM{"OnShopGem"};
inline constexpr EventName<> ON_SHOP_FREE{"OnShopFree"};
inline constexpr EventName<> ON_CLOSE_SHOP{"OnCloseShop"};
inline constexpr EventName<> ON_BACK_FROM_CHARACTER{"OnBackFromCharacter"};
inline constexpr EventName<> START_LOAD_FROM_CHARACTER{"StartLoadFromCharacter"};
inline constexpr EventName<> ON_ITEMS_CLICK{"OnItemsClick"};
// The list travels as one argument. Its type fixes neither the number of strings nor their order,
// so a listener should check the size before it indexes.
inline constexpr EventName<Texts> ON_CREATE_UNLOCK_FISH_WINDOW{"OnCreateUnlockFishWindow"};
inline constexpr EventName<> ON_CLOSE_UNLOCK_FISH{"OnCloseUnlockFish"};
inline constexpr EventName<Texts> ON_CREATE_STATS_WINDOW{"OnCreateStatsWindow"};
inline constexpr EventName<> ON_CLOSE_STATS_WINDOW{"OnCloseStatsWindow"};
inline constexpr EventName<> ON_PAUSE_CLICK{"OnPauseClick"};
inline constexpr EventName<> ON_RESUME_GAME{"OnResumeGame"};
inline constexpr EventName<> ON_MENU_FROM_GAME{"OnMenuFromGame"};
inline constexpr EventName<> ON_RESTART{"OnRestart"};
inline constexpr EventName<> ON_NEXT_LEVEL_CLICK{"OnNextLevelClick"};
inline constexpr EventName<> START_LOADING_FROM_GAME{"StartLoadingFromGame"};
inline constexpr EventName<> ON_SKIP_GAME_OVER{"OnSkipGameOver"};
inline constexpr EventName<> CREATE_RATE_WINDOW{"CreateRateWindow"};
inline constexpr EventName<> CLOSE_RATE_WINDOW{"CloseRateWindow"};
inline constexpr EventName<> GO_TO_MARKET{"GoToMarket"};
inline constexpr EventName<> NOT_NOW_CLICK{"NotNowClick"};
inline constexpr EventName<> WRITE_FEEDBACK{"WriteFeedback"};
inline constexpr EventName<> CLOSE_FEEDBACK_OFFER{"CloseFeedbackOffer"};
inline constexpr EventName<> CLOSE_ERROR_WINDOW{"CloseErrorWindow"};
inline constexpr EventName<> ON_DESTROY_ATTENTION{"OnDestroyAttention"};
inline constexpr EventName<PartBase*> ON_PART_COMPLETE{"OnPartComplete"};
inline constexpr EventName<> SHOW_LEADERBOARD{"ShowLeaderboard"};
inline constexpr EventName<> CLOSE_LEADERBOARD{"CloseLeaderboard"};
inline constexpr EventName<> ON_OPEN_CONSENT{"OnOpenConsent"};
// Unlike the other closing events here, this one carries a value, so whoever raises it has to
// supply the bool.
inline constexpr EventName<bool> CLOSE_CONSENT_WINDOW{"CloseConsentWindow"};
// Neither this event nor the sound one passes a volume. The new value has to be stored before the
// raise for a listener to find it.
inline constexpr EventName<> ON_MUSIC_CHANGE{"OnMusicChange"};
inline constexpr EventName<> ON_SOUND_CHANGE{"OnSoundChange"};
inline constexpr EventName<engine::GameObject*> ON_UPDATE_CONTAINER{"OnUpdateContainer"};

// Raised with no listener
inline constexpr EventName<std::string> CLICK_FB_SHARE{"ClickFBShare"};
inline constexpr EventName<> CLICK_INVITE_FB_FRIENDS{"ClickInviteFBFriends"};
inline constexpr EventName<std::string> ON_FISH_INFO{"OnFishInfo"};

// Heard by the menu controller; no component of the game raises them
inline constexpr EventName<Texts> CREATE_CUSTOM_ERROR_WINDOW{"CreateCustomErrorWindow"};
inline constexpr EventName<> ON_LEVEL_FAILED{"OnLevelFailed"};
inline constexpr EventName<> ON_ADS_FINISHED_GAME_OVER{"OnAdsFinishedGameOver"};
inline constexpr EventName<> CLOSE_CURRENT_WINDOW{"CloseCurrentWindow"};
inline constexpr EventName<> ON_CLOSE_ITEMS_WINDOW{"OnCloseItemsWindow"};
inline constexpr EventName<> OPEN_FEEDBACK_OFFER_WINDOW{"OpenFeedbackOfferWindow"};
// Carries no texts, unlike the custom error event above, so the listener has to supply the message
// itself.
inline constexpr EventName<> CREATE_DEFAULT_ERROR_WINDOW{"CreateDefaultErrorWindow"};
// The text is lower case, unlike the other event names here.
inline constexpr EventName<> CLICK{"click"};
// Heard by the result window's score rows; no component of the game raises them
inline constexpr EventName<> ON_FRIENDS_COMPLETE{"OnFriendsComplete"};
inline constexpr EventName<> UPDATE_TOP_COMPLETE{"UpdateTopComplete"};
inline constexpr EventName<> UPDATE_FRIENDS_TOP_COMPLETE{"UpdateFriendsTopComplete"};

}  // namespace GameEvents

}  // namespace gillwick
