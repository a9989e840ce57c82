/*
 * Plays the game headless from scripts of timed input and checks the JSON report each run leaves.
 * Most cases are rows of one table: the row's script and settings are written to a run folder, the
 * game is started through GameRun, and the report is compared with the row field by field. Several
 * other tests start the game again in the same folder to see what the settings file and the save
 * carry over, so a test that needs a fresh install must make a new GameRun. The scripts depend on
 * fixed times and on seed 3, so a slower screen change or a different seed can break them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/storage/SaveDatabase.h"

namespace gillwick::app::test {
namespace {

namespace fs = std::filesystem;

// Where a player ends up after a script of taps and keys, and what it changed. The game runs
// headless on the real binary from a fresh install (400 coins, 3 gems), so every row proves
// that a player can get from the start to that place, and back where the row goes back.
struct Flow {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits only.
    const char* name;
    // Besides --headless and a fixed seed; "--level 1-1" starts in a level, "--bot" lets the
    // autopilot play it (and tap its loading window).
    const char* arguments;
    // One command to a line: the time in seconds, a verb and its target. "tap" takes a control's
    // name, a path such as "GhostItem/Buy" where the name alone would not tell which one, or two
    // fractions of the view, as in "tap 0.05 0.5"; "key" and "pad" take a key or button name,
    // which may contain a space, as in "key Left Shift". Each step has to leave time for the
    // screen before it to finish its slide, or the tap finds no control and is reported as a miss.
    const char* script;
    // Game time for the whole run, counted at 60 frames a second. It must reach past the last
    // command far enough for its effect to settle: a key at 3.5 that opens a window is followed by
    // an end at 5.
    double seconds;
    // "menu", or the level's name such as "1-1".
    const char* scene;
    // Bottom to top, without the "Prefabs/Menu/" every window template path starts with.
    std::vector<std::string> windows;
    // The state of the level last started: "running", "won" or "lost". It outlives the level, so a
    // row that wins and then goes back to the menu still expects "won", while one that retries or
    // moves on to the next level expects "running" again. Rows that never start a level keep the
    // default too.
    const char* outcome = "running";
    // Checked in every row, unlike the coins, so a row that spends or earns a gem has to say so: 2
    // after buying one power-up, 4 after one watched advert.
    int gems = 3;
    // Checked where the row says.
    std::optional<int> coins = std::nullopt;
    // A lower bound and not an exact count; the default 0 asks for nothing.
    int minMeals = 0;
    std::optional<int> deaths = std::nullopt;
    // The game asked to quit before the script's time was up.
    bool quits = false;
    // Played with a first level in which the player's fish is eaten within seconds: six fast
    // hunters in a small sea. Deaths are what the second chance and the failed level need, and
    // no autopilot can be relied on to die.
    bool deadly = false;
    // Played with a first level whose tutorial opens its tip window a second into the level
    // and has nothing else to teach.
    bool tip = false;
    // The settings file of the run; empty for the defaults.
    const char* settings = "";
    // The consent the advert service was given, as JSON ("true", "false"; "null" while the
    // question is unsettled); unchecked when empty.
    const char* personalisedAds = "";
    // How the addresses handed to the browser or the mail program end, in order; a row opens
    // nothing unless it says so.
    std::vector<std::string> opened = {};
    // Game events that must not have been raised.
    std::vector<std::string> neverRaised = {};
    // The control the keyboard and gamepad focus is on at the end, where the row says ("" for
    // none: a level's own display).
    const char* focus = nullptr;
};

// No advert is ever found.
constexpr const char* NO_ADVERTS = "[ads]\nfill_rate = 0\n";

// Where personalised adverts need the player's consent.
constexpr const char* INSIDE = "[consent]\nregion = \"inside\"\n";
// Here no question is asked: the calendar comes at once and the advert service is told "true".
constexpr const char* OUTSIDE = "[consent]\nregion = \"outside\"\n";

// The main screen shows about two seconds after the start, and on a fresh install the day's
// calendar over it (the computer's clock), which a row takes first; a screen's slide takes
// under one. A return from a level to the level grid checks the day again.
const Flow FLOWS[] = {
    // The main screen.
    {.name = "MainPlayOpensTheWorlds",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Play",
     .seconds = 5,
     .scene = "menu",
     .windows = {"WorldScreen"}},
    {.name = "MainSettingsOpensAndCloses",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Settings\n4.5 tap Close",
     .seconds = 6,
     .scene = "menu",
     .windows = {"MainScreen"}},
    // The settings window. The music slider's track starts left of the view's middle; a press
    // just past its left end sets 0.
    {.name = "SettingsEscapeCloses",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Settings\n4.5 key Escape",
     .seconds = 6,
     .scene = "menu",
     .windows = {"MainScreen"}},
    {.name = "SettingsEveryControlThenClose",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Settings\n4 tap SoundBar\n4.3 tap 0.4437 0.43\n"
               "4.6 tap TiltOff\n4.9 tap TouchOff\n5.2 tap next\n5.5 tap previous\n"
               "5.8 tap LanguageField\n6.1 tap LanguageField\n6.4 tap Fullscreen\n"
               "6.7 tap ReduceMotion\n7 tap Policy\n7.3 tap ControlsTab\n7.6 tap KeysNext\n"
               "7.9 tap KeysPrevious\n8.2 tap ability/Key\n8.5 key Left Shift\n"
               "8.8 tap ResetKeys\n9.1 tap GeneralTab\n9.4 tap Close",
     .seconds = 10,
     .scene = "menu",
     .windows = {"MainScreen"},
     .opened = {"/privacy/en.html"}},
    {.name = "SettingsPolicyOpensThePageInTheLanguageJustChosen",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Settings\n4 tap next\n4.5 tap Policy",
     .seconds = 5.5,
     .scene = "menu",
     .windows = {"MainScreen", "Settings"},
     .opened = {"/privacy/ru.html"}},
    {.name = "SettingsEscapeWhileWaitingForAKeyKeepsTheWindow",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Settings\n4 tap ControlsTab\n4.5 tap ability/Key\n"
               "5 key Escape\n5.5 tap pause/Key\n6 key Escape",
     .seconds = 7,
     .scene = "menu",
     .windows = {"MainScreen", "Settings"}},
    {.name = "SettingsPolicyInsideTheConsentRegionAsksForConsent",
     .arguments = "",
     .script = "2 tap Close\n3 tap Take\n4 tap Settings\n5 tap Policy",
     .seconds = 6,
     .scene = "menu",
     .windows = {"MainScreen", "Settings", "ContestWIndow"},
     .settings = INSIDE},
    {.name = "MainEscapeAsksBeforeQuitting",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 key Escape",
     .seconds = 5,
     .scene = "menu",
     .windows = {"MainScreen", "QuitWindow"}},
    {.name = "MainEscapeTwiceQuits",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 key Escape\n4 key Escape",
     .seconds = 6,
     .scene = "menu",
     .windows = {"MainScreen", "QuitWindow"},
     .quits = true},
    {.name = "QuitAnswersTheQuestion",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 key Escape\n4 tap Quit",
     .seconds = 7,
     .scene = "menu",
     .windows = {"MainScreen", "QuitWindow"},
     .quits = true},
    {.name = "StayKeepsPlaying",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 key Escape\n4 tap Stay\n5 tap Play",
     .seconds = 7,
     .scene = "menu",
     .windows = {"WorldScreen"}},
    {.name = "ATapBesideTheQuestionKeepsPlaying",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 key Escape\n4 tap 0.05 0.5\n5 tap Play",
     .seconds = 6,
     .scene = "menu",
     .windows = {"WorldScreen"}},
    // The consent question of a first start, inside the region that asks for it; the calendar
    // waits for the answer.
    {.name = "ConsentIsAskedAtTheFirstStartInsideTheRegion",
     .arguments = "",
     .script = "",
     .seconds = 3,
     .scene = "menu",
     .windows = {"MainScreen", "ContestWIndow"},
     .settings = INSIDE,
     .personalisedAds = "null"},
    {.name = "ConsentIsNotAskedOutsideTheRegion",
     .arguments = "",
     .script = "",
     .seconds = 3,
     .scene = "menu",
     .windows = {"MainScreen", "DailyReward"},
     .settings = OUTSIDE,
     .personalisedAds = "true"},
    {.name = "ConsentOkKeepsPersonalisedAdverts",
     .arguments = "",
     .script = "2.5 tap Ok",
     .seconds = 4,
     .scene = "menu",
     .windows = {"MainScreen", "DailyReward"},
     .settings = INSIDE,
     .personalisedAds = "true"},
    {.name = "ConsentSwitchedOffAndClosedRefusesThem",
     .arguments = "",
     .script = "2.5 tap Consent\n3 tap Close",
     .seconds = 4,
     .scene = "menu",
     .windows = {"MainScreen", "DailyReward"},
     .settings = INSIDE,
     .personalisedAds = "false"},
    {.name = "ConsentSwitchedTwiceKeepsThem",
     .arguments = "",
     .script = "2.5 tap Consent\n3 tap Consent\n3.5 tap Ok",
     .seconds = 5,
     .scene = "menu",
     .windows = {"MainScreen", "DailyReward"},
     .settings = INSIDE,
     .personalisedAds = "true"},
    {.name = "ConsentEscapePutsTheQuestionAsideAndAdvertsRunUnpersonalised",
     .arguments = "",
     .script = "2.5 key Escape",
     .seconds = 4,
     .scene = "menu",
     .windows = {"MainScreen", "DailyReward"},
     .settings = INSIDE,
     .personalisedAds = "false"},
    {.name = "ConsentPolicyOpensThePrivacyPage",
     .arguments = "--lang en",
     .script = "2.5 tap Policy",
     .seconds = 3.5,
     .scene = "menu",
     .windows = {"MainScreen", "ContestWIndow"},
     .settings = INSIDE,
     .opened = {"/privacy/en.html"}},
    {.name = "ConsentPolicyOpensThePrivacyPageInRussian",
     .arguments = "--lang ru",
     .script = "2.5 tap Policy",
     .seconds = 3.5,
     .scene = "menu",
     .windows = {"MainScreen", "ContestWIndow"},
     .settings = INSIDE,
     .opened = {"/privacy/ru.html"}},
    // The daily calendar: a fresh install's first day, taken with its button or the back key.
    {.name = "DailyRewardOpensOverTheMainScreen",
     .arguments = "",
     .script = "",
     .seconds = 3,
     .scene = "menu",
     .windows = {"MainScreen", "DailyReward"},
     .coins = 400},
    {.name = "DailyRewardTakePays",
     .arguments = "",
     .script = "2.5 tap Take",
     .seconds = 4,
     .scene = "menu",
     .windows = {"MainScreen"},
     .coins = 500},
    {.name = "DailyRewardEscapeTakesIt",
     .arguments = "",
     .script = "2.5 key Escape",
     .seconds = 4,
     .scene = "menu",
     .windows = {"MainScreen"},
     .coins = 500},
    // The world cards, the level grid and the fish screen, there and back.
    {.name = "WorldBackGoesToMain",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Play\n5 tap Back",
     .seconds = 7,
     .scene = "menu",
     .windows = {"MainScreen"}},
    {.name = "WorldEscapeGoesToMain",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Play\n5 key Escape",
     .seconds = 7,
     .scene = "menu",
     .windows = {"MainScreen"}},
    {.name = "LevelGridBackGoesToTheWorldCards",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Play\n5 tap WorldCard1\n7 tap LevelBack\n9 tap "
               "WorldCard1\n11 tap Level1",
     .seconds = 13,
     .scene = "menu",
     .windows = {"CharacterScreen"}},
    {.name = "LevelGridEscapeGoesToTheWorldCards",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Play\n5 tap WorldCard1\n7 key Escape\n8.5 tap "
               "WorldCard1\n10.5 tap Level1",
     .seconds = 12,
     .scene = "menu",
     .windows = {"CharacterScreen"}},
    {.name = "WorldArrowsTurnTheCards",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Play\n5 tap NextWorld\n6.5 tap PrevWorld\n8 tap "
               "WorldCard1\n10 tap Level1",
     .seconds = 12,
     .scene = "menu",
     .windows = {"CharacterScreen"}},
    // The second world's lock: "Open now" leads to the price, which a fresh install cannot pay.
    {.name = "WorldTwoUnlockShowsItsOffer",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Play\n5 tap NextWorld\n6.5 tap Unlock",
     .seconds = 8,
     .scene = "menu",
     .windows = {"WorldScreen", "UnlockWindow"}},
    {.name = "WorldTwoOpenNowShowsThePrice",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Play\n5 tap NextWorld\n6.5 tap Unlock\n7.5 tap BuyNow",
     .seconds = 9,
     .scene = "menu",
     .windows = {"WorldScreen", "BuyUnlockWindow"}},
    {.name = "WorldTwoBuyShortOfGemsAsksForMoney",
     .arguments = "",
     .script =
         "2.5 tap Take\n3.5 tap Play\n5 tap NextWorld\n6.5 tap Unlock\n7.5 tap BuyNow\n8.5 tap Buy",
     .seconds = 10,
     .scene = "menu",
     .windows = {"WorldScreen", "NeedMoney"}},
    {.name = "WorldTwoNeedMoneyCloses",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Play\n5 tap NextWorld\n6.5 tap Unlock\n7.5 tap BuyNow\n8.5 "
               "tap Buy\n9.5 tap Close",
     .seconds = 11,
     .scene = "menu",
     .windows = {"WorldScreen"}},
    {.name = "WorldTwoOfferCloses",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Play\n5 tap NextWorld\n6.5 tap Unlock\n7.5 tap Close",
     .seconds = 9,
     .scene = "menu",
     .windows = {"WorldScreen"}},
    {.name = "WorldTwoOfferEscapeCloses",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Play\n5 tap NextWorld\n6.5 tap Unlock\n7.5 key Escape",
     .seconds = 9,
     .scene = "menu",
     .windows = {"WorldScreen"}},
    // The balances open the shop on their tab; the shop's tabs, its close and the back key.
    // The calendar's first day has paid 100 coins by then.
    {.name = "CoinBalanceOpensTheShop",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Coin",
     .seconds = 5,
     .scene = "menu",
     .windows = {"MainScreen", "ShopWindow"}},
    {.name = "ShopTabsAndCloseReturnToTheMainScreen",
     .arguments = "",
     .script =
         "2.5 tap Take\n3.5 tap Gem\n4.5 tap FreeTab\n5 tap CoinsTab\n5.5 tap GemsTab\n6 tap Close",
     .seconds = 7,
     .scene = "menu",
     .windows = {"MainScreen"}},
    {.name = "ShopEscapeCloses",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Free\n4.5 key Escape",
     .seconds = 6,
     .scene = "menu",
     .windows = {"MainScreen"}},
    // A fresh install has 3 gems: a coin pack of 5 turns the shop to the ways of earning gems.
    {.name = "ACoinPackShortOfGemsBuysNothing",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Coin\n4.5 tap CoinPouch/Buy\n5 tap GoToFree",
     .seconds = 6,
     .scene = "menu",
     .windows = {"MainScreen", "ShopWindow"},
     .coins = 500},
    {.name = "GemBalanceThenWatchingPaysAGem",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Gem\n4.5 tap GoToFree\n5.5 tap WatchGems",
     .seconds = 18,
     .scene = "menu",
     .windows = {"MainScreen", "ShopWindow"},
     .gems = 4},
    {.name = "FreeGiftThenWatchingPaysAHundredCoins",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Free\n4.5 tap WatchCoins",
     .seconds = 17,
     .scene = "menu",
     .windows = {"MainScreen", "ShopWindow"},
     .coins = 600},
    {.name = "AnAdvertClosedEarlyPaysNothing",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Free\n4.5 tap WatchCoins\n7 tap Close",
     .seconds = 17,
     .scene = "menu",
     .windows = {"MainScreen", "ShopWindow"},
     .coins = 500},
    {.name = "NoAdvertShowsTheErrorAndPaysNothing",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Gem\n4.5 tap GoToFree\n5.5 tap WatchGems",
     .seconds = 13,
     .scene = "menu",
     .windows = {"MainScreen", "ShopWindow", "ErrorWindowAdShow"},
     .settings = NO_ADVERTS},
    {.name = "TheNoAdvertErrorCloses",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Gem\n4.5 tap GoToFree\n5.5 tap WatchGems\n13 tap Ok",
     .seconds = 14,
     .scene = "menu",
     .windows = {"MainScreen", "ShopWindow"},
     .settings = NO_ADVERTS},
    {.name = "WaitingForAnAdvertCanBeGivenUp",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Free\n4.5 tap WatchCoins\n6 tap StopWaiting",
     .seconds = 13,
     .scene = "menu",
     .windows = {"MainScreen", "ShopWindow"},
     .settings = NO_ADVERTS},
    {.name = "WorldCardsBalanceOpensTheShop",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Play\n5 tap Coin",
     .seconds = 6,
     .scene = "menu",
     .windows = {"WorldScreen", "ShopWindow"}},
    {.name = "LevelGridBalanceOpensTheShopWhereThePlayerLooks",
     .arguments = "",
     .script =
         "2.5 tap Take\n3.5 tap Play\n5 tap WorldCard1\n7.5 tap Gem\n8.5 tap Close\n9 tap Level1",
     .seconds = 11,
     .scene = "menu",
     .windows = {"CharacterScreen"}},
    {.name = "FishScreenGiftOpensTheFreeTab",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Play\n5 tap WorldCard1\n7 tap Level1\n9 tap Free",
     .seconds = 10,
     .scene = "menu",
     .windows = {"CharacterScreen", "ShopWindow"}},
    {.name = "LoadingWindowBalanceOpensTheShopAndTheLevelWaits",
     .arguments = "--level 1-1",
     .script = "2 tap Gem\n3 tap Close\n4 tap TapArea",
     .seconds = 6,
     .scene = "1-1",
     .windows = {"GameUI"}},
    // Short of money: top up, more gifts, and free coins at once.
    {.name = "NeedMoneyTopUpOpensTheGemTab",
     .arguments = "",
     .script =
         "2.5 tap Take\n3.5 tap Play\n5 tap NextWorld\n6.5 tap Unlock\n7.5 tap BuyNow\n8.5 tap "
         "Buy\n9.5 tap TopUp",
     .seconds = 11,
     .scene = "menu",
     .windows = {"WorldScreen", "ShopWindow"}},
    {.name = "NeedMoneyMoreGiftsOpensTheFreeTab",
     .arguments = "",
     .script =
         "2.5 tap Take\n3.5 tap Play\n5 tap NextWorld\n6.5 tap Unlock\n7.5 tap BuyNow\n8.5 tap "
         "Buy\n9.5 tap Free\n10.5 tap Close",
     .seconds = 12,
     .scene = "menu",
     .windows = {"WorldScreen"}},
    {.name = "NeedMoneyFreeCoinsPaysAHundred",
     .arguments = "",
     .script =
         "2.5 tap Take\n3.5 tap Play\n5 tap NextWorld\n6.5 tap Unlock\n7.5 tap BuyNow\n8.5 tap "
         "Buy\n9.5 tap FreeCoins",
     .seconds = 22,
     .scene = "menu",
     .windows = {"WorldScreen", "NeedMoney"},
     .coins = 600},
    // The fish screen's purchases: a fresh install has too few coins for a fish or an upgrade.
    {.name = "FishUnlockShowsThePrice",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Play\n5 tap WorldCard1\n7 tap Level1\n9 tap NextFish\n10.5 "
               "tap Unlock",
     .seconds = 12,
     .scene = "menu",
     .windows = {"CharacterScreen", "UnlockFishWindow"}},
    {.name = "FishBuyShortOfCoinsAsksForMoney",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Play\n5 tap WorldCard1\n7 tap Level1\n9 tap NextFish\n10.5 "
               "tap Unlock\n11.5 tap Buy",
     .seconds = 13,
     .scene = "menu",
     .windows = {"CharacterScreen", "NeedMoney"}},
    {.name = "FishUnlockCloses",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Play\n5 tap WorldCard1\n7 tap Level1\n9 tap NextFish\n10.5 "
               "tap Unlock\n11.5 tap Close",
     .seconds = 13,
     .scene = "menu",
     .windows = {"CharacterScreen"}},
    {.name = "UpgradeShowsItsPrice",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Play\n5 tap WorldCard1\n7 tap Level1\n9 tap SpeedUp",
     .seconds = 11,
     .scene = "menu",
     .windows = {"CharacterScreen", "StatWindow"}},
    {.name = "UpgradeShortOfCoinsAsksForMoney",
     .arguments = "",
     .script =
         "2.5 tap Take\n3.5 tap Play\n5 tap WorldCard1\n7 tap Level1\n9 tap SpeedUp\n10 tap Buy",
     .seconds = 12,
     .scene = "menu",
     .windows = {"CharacterScreen", "NeedMoney"}},
    {.name = "UpgradeEscapeCloses",
     .arguments = "",
     .script =
         "2.5 tap Take\n3.5 tap Play\n5 tap WorldCard1\n7 tap Level1\n9 tap SpeedUp\n10 key Escape",
     .seconds = 12,
     .scene = "menu",
     .windows = {"CharacterScreen"}},
    {.name = "FishScreenBackGoesToTheLevelGrid",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Play\n5 tap WorldCard1\n7 tap Level1\n9 tap Back\n11 tap "
               "Level1",
     .seconds = 13,
     .scene = "menu",
     .windows = {"CharacterScreen"}},
    {.name = "FishScreenEscapeGoesToTheLevelGrid",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Play\n5 tap WorldCard1\n7 tap Level1\n9 key Escape\n11 "
               "tap Level1",
     .seconds = 13,
     .scene = "menu",
     .windows = {"CharacterScreen"}},
    // The fish screen's power-ups and what the fish is like.
    {.name = "FishScreenPowerUpsBuyForAGem",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Play\n5 tap WorldCard1\n7 tap Level1\n9 tap Items\n10 tap "
               "GhostItem/Buy\n11 tap Close",
     .seconds = 12,
     .scene = "menu",
     .windows = {"CharacterScreen"},
     .gems = 2},
    {.name = "FishScreenPowerUpsEscapeCloses",
     .arguments = "",
     .script =
         "2.5 tap Take\n3.5 tap Play\n5 tap WorldCard1\n7 tap Level1\n9 tap Items\n10 key Escape",
     .seconds = 11,
     .scene = "menu",
     .windows = {"CharacterScreen"}},
    {.name = "FishInfoShowsAndHides",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Play\n5 tap WorldCard1\n7 tap Level1\n9 tap Info\n10 tap "
               "FishInfo\n11 tap Info\n12 tap Info\n13 tap Play",
     .seconds = 14,
     .scene = "menu",
     .windows = {"LoadingWindow"}},
    {.name = "FromTheMainScreenIntoTheFirstLevel",
     .arguments = "",
     .script = "2.5 tap Take\n3.5 tap Play\n5 tap WorldCard1\n7 tap Level1\n9 tap Play\n11 tap "
               "TapArea",
     .seconds = 13,
     .scene = "1-1",
     .windows = {"GameUI"}},
    // The loading window's power-ups, bought for a gem each before the level starts.
    {.name = "LoadingWindowBuysAPowerUp",
     .arguments = "--level 1-1",
     .script = "2 tap BigItem/Buy\n3 tap TapArea",
     .seconds = 5,
     .scene = "1-1",
     .windows = {"GameUI"},
     .gems = 2},
    {.name = "LoadingWindowBuysTheCoinDoubler",
     .arguments = "--level 1-1",
     .script = "2 tap BuffItem/Buy\n3 tap TapArea",
     .seconds = 5,
     .scene = "1-1",
     .windows = {"GameUI"},
     .gems = 2},
    // A level's display and its pause window.
    {.name = "PauseThenResume",
     .arguments = "--level 1-1",
     .script = "3 tap TapArea\n5 tap Pause\n6 tap Resume",
     .seconds = 8,
     .scene = "1-1",
     .windows = {"GameUI"}},
    {.name = "EscapePausesAndEscapeResumes",
     .arguments = "--level 1-1",
     .script = "3 tap TapArea\n5 key Escape\n6 key Escape",
     .seconds = 8,
     .scene = "1-1",
     .windows = {"GameUI"}},
    {.name = "PauseShowsThePauseWindow",
     .arguments = "--level 1-1",
     .script = "3 tap TapArea\n5 key Escape",
     .seconds = 7,
     .scene = "1-1",
     .windows = {"GameUI", "ResultWindow"}},
    {.name = "PauseRetryPlaysTheLevelAgain",
     .arguments = "--level 1-1 --bot",
     .script = "11 tap Pause\n12 tap Restart",
     .seconds = 28,
     .scene = "1-1",
     .windows = {"GameUI"},
     .minMeals = 1},
    {.name = "PauseMenuGoesToTheLevelGrid",
     .arguments = "--level 1-1",
     .script = "3 tap TapArea\n5 tap Pause\n6 tap Menu\n8 tap Take\n9 tap Level1",
     .seconds = 11,
     .scene = "menu",
     .windows = {"CharacterScreen"}},
    {.name = "CoinCounterPausesForTheShop",
     .arguments = "--level 1-1",
     .script = "3 tap TapArea\n5 tap Coin",
     .seconds = 7,
     .scene = "1-1",
     .windows = {"GameUI", "ResultWindow", "ShopWindow"}},
    // Death: the second chance, giving up, and the failed level's window.
    {.name = "DeathOffersTheSecondChance",
     .arguments = "--level 1-1",
     .script = "3 tap TapArea",
     .seconds = 11,
     .scene = "1-1",
     .windows = {"GameUI", "GameOver"},
     .deaths = 1,
     .deadly = true},
    {.name = "SecondChancePaysAGemAndPlaysOn",
     .arguments = "--level 1-1",
     .script = "3 tap TapArea\n11 tap Pay",
     .seconds = 13,
     .scene = "1-1",
     .windows = {"GameUI"},
     .gems = 2,
     .deaths = 1,
     .deadly = true},
    {.name = "SecondChanceForAnAdvertPlaysOn",
     .arguments = "--level 1-1",
     .script = "3 tap TapArea\n11 tap Watch",
     .seconds = 24,
     .scene = "1-1",
     .windows = {"GameUI"},
     .deaths = 1,
     .deadly = true},
    {.name = "SecondChanceAdvertClosedEarlyWaitsForAChoice",
     .arguments = "--level 1-1",
     .script = "3 tap TapArea\n11 tap Watch\n13 tap Close",
     .seconds = 20,
     .scene = "1-1",
     .windows = {"GameUI", "GameOver"},
     .deaths = 1,
     .deadly = true},
    {.name = "GivingUpFailsTheLevel",
     .arguments = "--level 1-1",
     .script = "3 tap TapArea\n11 tap Skip",
     .seconds = 13,
     .scene = "1-1",
     .windows = {"GameUI", "ResultWindow"},
     .outcome = "lost",
     .deaths = 1,
     .deadly = true},
    {.name = "EscapeOnTheSecondChanceFailsTheLevel",
     .arguments = "--level 1-1",
     .script = "3 tap TapArea\n11 key Escape",
     .seconds = 13,
     .scene = "1-1",
     .windows = {"GameUI", "ResultWindow"},
     .outcome = "lost",
     .deaths = 1,
     .deadly = true},
    {.name = "RetryAfterTheCountdownPlaysTheLevelAgain",
     .arguments = "--level 1-1",
     .script = "3 tap TapArea\n16 tap Restart\n18 tap TapArea",
     .seconds = 19,
     .scene = "1-1",
     .windows = {"GameUI"},
     .deaths = 0,
     .deadly = true},
    {.name = "FailedLevelMenuGoesToTheLevelGrid",
     .arguments = "--level 1-1",
     .script = "3 tap TapArea\n11 tap Skip\n12 tap Menu",
     .seconds = 15,
     .scene = "menu",
     .windows = {"WorldScreen", "DailyReward"},
     .outcome = "lost",
     .deadly = true},
    {.name = "FailedLevelEscapeGoesToTheLevelGrid",
     .arguments = "--level 1-1",
     .script = "3 tap TapArea\n11 tap Skip\n12 key Escape",
     .seconds = 15,
     .scene = "menu",
     .windows = {"WorldScreen", "DailyReward"},
     .outcome = "lost",
     .deadly = true},
    // A tutorial's tip window: play stands still behind it until the player answers it.
    {.name = "TipWindowWaitsForAnAnswer",
     .arguments = "--level 1-1",
     .script = "3 tap TapArea",
     .seconds = 8,
     .scene = "1-1",
     .windows = {"GameUI", "Tutorial/AttentionScale"},
     .tip = true},
    {.name = "TipWindowOkPlaysOn",
     .arguments = "--level 1-1",
     .script = "3 tap TapArea\n6 tap Ok\n7 tap Pause",
     .seconds = 8,
     .scene = "1-1",
     .windows = {"GameUI", "ResultWindow"},
     .tip = true},
    {.name = "TipWindowCloseBadgePlaysOn",
     .arguments = "--level 1-1",
     .script = "3 tap TapArea\n6 tap Close\n7 tap Pause",
     .seconds = 8,
     .scene = "1-1",
     .windows = {"GameUI", "ResultWindow"},
     .tip = true},
    {.name = "TipWindowEscapePlaysOn",
     .arguments = "--level 1-1",
     .script = "3 tap TapArea\n6 key Escape\n7 tap Pause",
     .seconds = 8,
     .scene = "1-1",
     .windows = {"GameUI", "ResultWindow"},
     .tip = true},
    // A won level: the autopilot wins 1-1 with this seed, its first tutorial included, in about
    // 82 s.
    {.name = "WinShowsTheResult",
     .arguments = "--level 1-1 --bot",
     .script = "",
     .seconds = 90,
     .scene = "1-1",
     .windows = {"ResultWindow"},
     .outcome = "won",
     .minMeals = 10,
     .focus = "Next"},
    {.name = "WinNextGoesToTheNextLevel",
     .arguments = "--level 1-1 --bot",
     .script = "91 tap Next\n93 tap Play",
     .seconds = 97,
     .scene = "1-2",
     .windows = {"GameUI"}},
    // The rating question follows a won second level on a phone only: the desktop never asks.
    {.name = "WinOfTheSecondLevelAsksNoRatingOnTheDesktop",
     .arguments = "--level 1-2 --bot",
     .script = "",
     .seconds = 40,
     .scene = "1-2",
     .windows = {"ResultWindow"},
     .outcome = "won",
     .neverRaised = {"CreateRateWindow"}},
    {.name = "WinRetryPlaysTheLevelAgain",
     .arguments = "--level 1-1 --bot",
     .script = "91 tap Restart",
     .seconds = 97,
     .scene = "1-1",
     .windows = {"GameUI"},
     .minMeals = 1},
    {.name = "WinMenuGoesToTheLevelGrid",
     .arguments = "--level 1-1 --bot",
     .script = "91 tap Menu",
     .seconds = 95,
     .scene = "menu",
     .windows = {"WorldScreen", "DailyReward"},
     .outcome = "won"},
    {.name = "WinCoinsBoxPaysAHundredAndFiftyForAnAdvert",
     .arguments = "--level 1-1 --bot",
     .script = "91 tap WatchForCoins",
     .seconds = 104,
     .scene = "1-1",
     .windows = {"ResultWindow"},
     .outcome = "won",
     .coins = 615},
    // The autopilot wins 1-3 in about 97 s; its first win offers a colour, which an advert
    // gives, and the fish screen then offers the choice of two colours.
    {.name = "WinOfTheThirdLevelOffersAColourAndTheFishWearsIt",
     .arguments = "--level 1-3 --bot",
     .script = "101 tap Watch\n114 tap Menu\n117 tap Take\n118.5 tap Level1\n121 tap Color2",
     .seconds = 122,
     .scene = "menu",
     .windows = {"CharacterScreen"},
     .outcome = "won"},
    {.name = "TheColourOfferCloses",
     .arguments = "--level 1-3 --bot",
     .script = "101 tap Close",
     .seconds = 103,
     .scene = "1-3",
     .windows = {"ResultWindow"},
     .outcome = "won"},
    {.name = "WinEscapeGoesToTheLevelGrid",
     .arguments = "--level 1-1 --bot",
     .script = "91 key Escape",
     .seconds = 95,
     .scene = "menu",
     .windows = {"WorldScreen", "DailyReward"},
     .outcome = "won"},

    // Keys and pads alone: the focus moves with the arrows or the d-pad, Enter, Space or A press
    // it, Escape or B go back. Every screen opens with the focus on its main control, and a
    // closed window gives it back to the control that opened it.
    {.name = "KeysTheCalendarOpensOnTake",
     .arguments = "",
     .script = "",
     .seconds = 3,
     .scene = "menu",
     .windows = {"MainScreen", "DailyReward"},
     .coins = 400,
     .focus = "Take"},
    {.name = "KeysTheConsentQuestionOpensOnOk",
     .arguments = "",
     .script = "",
     .seconds = 3,
     .scene = "menu",
     .windows = {"MainScreen", "ContestWIndow"},
     .settings = INSIDE,
     .personalisedAds = "null",
     .focus = "Ok"},
    {.name = "KeysTheConsentSwitchedOffAndOkRefusesThem",
     .arguments = "",
     .script = "2.5 key Up\n3 key Up\n3.5 key Return\n4 key Down\n4.5 key Return",
     .seconds = 5,
     .scene = "menu",
     .windows = {"MainScreen", "DailyReward"},
     .settings = INSIDE,
     .personalisedAds = "false",
     .focus = "Take"},
    {.name = "KeysEnterTakesTheCalendarAndTheMainScreenOpensOnPlay",
     .arguments = "",
     .script = "2.5 key Return",
     .seconds = 3.5,
     .scene = "menu",
     .windows = {"MainScreen"},
     .coins = 500,
     .focus = "Play"},
    {.name = "KeysSettingsOpenAndGiveTheFocusBack",
     .arguments = "",
     .script = "2.5 key Return\n3 key Down\n3.5 key Return\n4.5 key Escape",
     .seconds = 5.5,
     .scene = "menu",
     .windows = {"MainScreen"},
     .focus = "Settings"},
    {.name = "KeysSettingsOpen",
     .arguments = "",
     .script = "2.5 key Return\n3 key Down\n3.5 key Return",
     .seconds = 4.5,
     .scene = "menu",
     .windows = {"MainScreen", "Settings"}},
    {.name = "KeysTheQuitQuestionOpensOnStay",
     .arguments = "",
     .script = "2.5 key Return\n3.5 key Escape",
     .seconds = 4.5,
     .scene = "menu",
     .windows = {"MainScreen", "QuitWindow"},
     .focus = "Stay"},
    {.name = "KeysStayThenPlayOpensTheWorldsOnTheFirstCard",
     .arguments = "",
     .script = "2.5 key Return\n3.5 key Escape\n4 key Return\n5 key Return",
     .seconds = 6.5,
     .scene = "menu",
     .windows = {"WorldScreen"},
     .focus = "WorldCard1"},
    {.name = "KeysRightTurnsToTheSecondWorldAndItsUnlock",
     .arguments = "",
     .script = "2.5 key Return\n3 key Return\n4.5 key Right\n5.5 key Return",
     .seconds = 7,
     .scene = "menu",
     .windows = {"WorldScreen", "UnlockWindow"},
     .focus = "BuyNow"},
    {.name = "KeysTheUnlockOfferClosesBackOntoUnlock",
     .arguments = "",
     .script = "2.5 key Return\n3 key Return\n4.5 key Right\n5.5 key Return\n6.5 key Escape",
     .seconds = 8,
     .scene = "menu",
     .windows = {"WorldScreen"},
     .focus = "Unlock"},
    {.name = "KeysLeftTurnsBackToTheFirstWorld",
     .arguments = "",
     .script = "2.5 key Return\n3 key Return\n4.5 key Right\n5.5 key Left\n6.5 key Return",
     .seconds = 8.5,
     .scene = "menu",
     .windows = {"WorldScreen"},
     .focus = "Level1"},
    {.name = "KeysTheFishScreenOpensOnPlay",
     .arguments = "",
     .script = "2.5 key Return\n3 key Return\n4.5 key Return\n6.5 key Return",
     .seconds = 8.5,
     .scene = "menu",
     .windows = {"CharacterScreen"},
     .focus = "Play"},
    {.name = "KeysTheLoadingWindowOpensOnItsStart",
     .arguments = "",
     .script = "2.5 key Return\n3 key Return\n4.5 key Return\n6.5 key Return\n8.5 key Return",
     .seconds = 11,
     .scene = "menu",
     .windows = {"LoadingWindow"},
     .focus = "TapArea"},
    {.name = "KeysAloneFromTheMainScreenIntoALevelAndBack",
     .arguments = "",
     .script = "2.5 key Return\n3 key Return\n4.5 key Return\n6.5 key Return\n8.5 key Return\n"
               "12 key Return\n15 key Escape\n16 key Return\n17 key Escape\n18 key Left\n"
               "18.5 key Left\n19 key Return\n23 key Escape\n24.5 key Escape\n26 key Down\n"
               "26.5 key Return\n27.5 key Escape",
     .seconds = 29,
     .scene = "menu",
     .windows = {"MainScreen"},
     .focus = "Settings"},
    {.name = "PadAloneFromTheMainScreenIntoALevelAndBack",
     .arguments = "",
     .script = "2.5 pad South\n3 pad South\n4.5 pad South\n6.5 pad South\n8.5 pad South\n"
               "12 pad South\n15 pad East\n16 pad South\n17 pad East\n18 pad DpadLeft\n"
               "18.5 pad DpadLeft\n19 pad South\n23 pad East\n24.5 pad East\n26 pad DpadDown\n"
               "26.5 pad South\n27.5 pad Back",
     .seconds = 29,
     .scene = "menu",
     .windows = {"MainScreen"},
     .focus = "Settings"},
    // In a level the arrows steer and nothing has the focus; the level's windows take the keys.
    {.name = "KeysStartTheLevelAndPauseOnResume",
     .arguments = "--level 1-1",
     .script = "3 key Return\n5 key Escape",
     .seconds = 6,
     .scene = "1-1",
     .windows = {"GameUI", "ResultWindow"},
     .focus = "Resume"},
    {.name = "KeysResumePlaysOnWithoutAFocus",
     .arguments = "--level 1-1",
     .script = "3 key Return\n5 key Escape\n6 key Return",
     .seconds = 7,
     .scene = "1-1",
     .windows = {"GameUI"},
     .focus = ""},
    {.name = "KeysARemappedPauseKeyPausesAndResumes",
     .arguments = "--level 1-1",
     .script = "3 key Return\n5 key P\n6 key P",
     .seconds = 7,
     .scene = "1-1",
     .windows = {"GameUI"},
     .settings = "[keys]\npause = \"P\"\n"},
    {.name = "KeysGivingUpFromThePauseGoesToTheLevelGrid",
     .arguments = "--level 1-1",
     .script = "3 key Return\n5 key Escape\n6 key Left\n6.5 key Left\n7 key Return",
     .seconds = 10,
     .scene = "menu",
     .windows = {"WorldScreen", "DailyReward"},
     .focus = "Take"},
    {.name = "KeysTheSecondChanceOpensOnWatch",
     .arguments = "--level 1-1",
     .script = "3 key Return",
     .seconds = 11,
     .scene = "1-1",
     .windows = {"GameUI", "GameOver"},
     .deaths = 1,
     .deadly = true,
     .focus = "Watch"},
    {.name = "KeysTheSecondChanceAdvertPlaysOn",
     .arguments = "--level 1-1",
     .script = "3 key Return\n11 key Return",
     .seconds = 24,
     .scene = "1-1",
     .windows = {"GameUI"},
     .deaths = 1,
     .deadly = true},
    // Over the advert only its close control has the focus; the second chance has its back.
    {.name = "KeysEnterOnTheAdvertClosesItEarly",
     .arguments = "--level 1-1",
     .script = "3 key Return\n11 key Return\n13 key Return",
     .seconds = 20,
     .scene = "1-1",
     .windows = {"GameUI", "GameOver"},
     .deaths = 1,
     .deadly = true,
     .focus = "Watch"},
    {.name = "KeysGivingUpOpensTheFailedLevelOnRestart",
     .arguments = "--level 1-1",
     .script = "3 key Return\n11 key Right\n11.5 key Return",
     .seconds = 13,
     .scene = "1-1",
     .windows = {"GameUI", "ResultWindow"},
     .outcome = "lost",
     .deaths = 1,
     .deadly = true,
     .focus = "Restart"},
    {.name = "KeysTheFailedLevelMenuGoesToTheLevelGrid",
     .arguments = "--level 1-1",
     .script = "3 key Return\n11 key Right\n11.5 key Return\n12.5 key Left\n13 key Return",
     .seconds = 16,
     .scene = "menu",
     .windows = {"WorldScreen", "DailyReward"},
     .outcome = "lost",
     .deadly = true},
    {.name = "KeysTheTipWindowOpensOnOk",
     .arguments = "--level 1-1",
     .script = "3 key Return",
     .seconds = 8,
     .scene = "1-1",
     .windows = {"GameUI", "Tutorial/AttentionScale"},
     .tip = true,
     .focus = "Ok"},
    {.name = "KeysOkOnTheTipPlaysOn",
     .arguments = "--level 1-1",
     .script = "3 key Return\n6 key Return\n7 key Escape",
     .seconds = 8,
     .scene = "1-1",
     .windows = {"GameUI", "ResultWindow"},
     .tip = true},
    {.name = "KeysWinNextGoesToTheNextLevel",
     .arguments = "--level 1-1 --bot",
     .script = "91 key Return\n93 key Return",
     .seconds = 97,
     .scene = "1-2",
     .windows = {"GameUI"}},
};

// A failing row names itself rather than dumping its bytes.
void PrintTo(const Flow& flow, std::ostream* out) {
    *out << flow.name;
}

// googletest builds a new fixture for every row, so each has its own run folder and starts as a
// fresh install whatever the rows before it did.
class FlowTest : public ::testing::TestWithParam<Flow> {
  protected:
    // The game's assets, but for a first level changed by `change`.
    fs::path AssetsWithFirstLevel(const std::function<void(nlohmann::json&)>& change) {
        // Lies in the row's own folder, so the changed level cannot be seen by another row.
        const fs::path assets = run.folder / "assets";
        // Should be an absolute path: a link keeps its target as written, and a relative one would
        // be looked up from the folder that holds the link.
        const fs::path source = GILLWICK_TEST_ASSETS_DIR;
        // Makes "assets" and "levels" in one call. Both must exist before the links and the copies
        // below are made.
        fs::create_directories(assets / "levels");
        // These three are used unchanged and are only linked. Another top-level folder in the
        // assets has to be added to this list, or the game started with these assets will not find
        // it.
        for (const char* folder : {"art", "lang", "sounds"}) {
            // Throws when the link is already there, so AssetsWithFirstLevel can be called only
            // once for each run folder.
            fs::create_directory_symlink(source / folder, assets / folder);
        }
        for (const auto& level : fs::directory_iterator(source / "levels")) {
            // Copies rather than links, because 1-1.json is written over below and a write through
            // a link would change the source file itself.
            fs::copy_file(level.path(), assets / "levels" / level.path().filename());
        }
        std::ifstream in(source / "levels" / "1-1.json");
        // Throws when the file is missing or is not JSON, which ends the test before a game is
        // started with half a level.
        nlohmann::json level = nlohmann::json::parse(in);
        change(level);
        // Replaces the copy made in the loop. The unnamed stream closes at the end of the
        // statement, so the file is complete before the path is returned and the game is started.
        std::ofstream(assets / "levels" / "1-1.json") << level.dump(1);
        return assets;
    }

    // A first level in which the player is soon eaten.
    fs::path DeadlyAssets() {
        return AssetsWithFirstLevel([](nlohmann::json& level) {
            // update() changes only the keys named here and keeps the rest of the stage. The
            // swimming area stays 2 smaller than the stage each way, 16 in 18 and 8 in 10, so both
            // pairs should be changed together.
            level["stage"].update(
                {{"width", 18}, {"height", 10}, {"swimWidth", 16}, {"swimHeight", 8}});
            // Assigning replaces the whole list, so none of the level's own fish remain. What is
            // left is one harmless FishSimple of level 0 and a pool of six FishZebra of level 3
            // that have the predator's look and a speed of 3.0. The deadly rows wait until 11 s
            // for the death, 8 s after the tap that starts the level, so weaker hunters would call
            // for longer scripts.
            level["fishRules"] = nlohmann::json::parse(R"([
                {"kind": "FishSimple", "level": 0, "limit": [1, 1, 1], "score": 2, "pool": 1},
                {"kind": "FishZebra", "look": "predator", "level": 3, "limit": [6, 6, 6],
                 "score": 0, "pool": 6, "speed": 3.0}])");
            // A tutorial's tip window stops play until it is answered, and no deadly row answers
            // one. Erasing a key that is not there does nothing, so this holds for a level without
            // a tutorial as well.
            level.erase("tutorial");
        });
    }

    fs::path TipAssets() {
        return AssetsWithFirstLevel([](nlohmann::json& level) {
            // The nested braces give {"which": "third", "parts": ["SCALE"]}: lists made only of
            // pairs that start with a string become an object, and the single "SCALE" becomes an
            // array. The whole tutorial is replaced, so no other part can open a window or hold
            // the play. The rows find the result as the window "Tutorial/AttentionScale".
            level["tutorial"] = {{"which", "third"}, {"parts", {"SCALE"}}};
        });
    }

    // Owns the folder that the assets, the script, the settings and the game's data of one row go
    // into.
    GameRun run;
};

// Prepares the row's files, runs the game once and then checks the report. The checks up to the
// run are fatal, since without a good run there is no report to read; most of those after it are
// not, so one failing row shows everything that ended up wrong.
TEST_P(FlowTest, EndsWhereThePlayerWent) {
    const Flow& flow = GetParam();
    std::string arguments = flow.arguments;
    // A row may set "deadly" or "tip" but not both: each builds its assets in the same folder, and
    // the second build would find the first one's links there.
    if (flow.deadly) {
        // The quotation marks keep the path one argument even when the folder's name has a space
        // in it.
        arguments += " --assets '" + DeadlyAssets().string() + "'";
    }
    if (flow.tip) {
        arguments += " --assets '" + TipAssets().string() + "'";
    }
    const fs::path script = run.Write("script.txt", flow.script);
    // Written for every row, also when the row has no settings; an empty file then stands for the
    // defaults.
    run.Write("settings.toml", flow.settings);
    // to_string writes six decimals, so 3.5 goes out as "3.500000". The row's own arguments follow
    // the fixed ones. The exit code must be 0 for the rows that quit early as well, and on any
    // other code the game's error output is shown.
    ASSERT_EQ(run.Run("--headless --seed 3 --seconds " + std::to_string(flow.seconds) +
                      " --input '" + script.string() + "' " + arguments + " " + run.ReportFlag()),
              0)
        << run.Stderr();
    // The report is const, and on a const value the [] of nlohmann::json needs the key to be
    // present. A field that is dropped from the report must therefore be dropped here as well.
    const nlohmann::json report = run.Report();

    // Lists the commands that found no control. Without this check a script could miss half its
    // taps and still pass, because many rows end on a screen that fewer taps would reach too:
    // opening and closing a window ends where doing nothing does.
    EXPECT_EQ(report["inputMisses"], nlohmann::json::array()) << "every tap reached its control";
    EXPECT_EQ(report["scene"], flow.scene);
    std::vector<std::string> windows;
    for (const std::string& path : flow.windows) {
        // Turns "MainScreen" into "Prefabs/Menu/MainScreen", and "Tutorial/AttentionScale" into
        // "Prefabs/Menu/Tutorial/AttentionScale".
        windows.push_back("Prefabs/Menu/" + path);
    }
    // The whole stack must match in order, so a window left open below or on top fails the row
    // just as a missing one does.
    EXPECT_EQ(report["windows"].get<std::vector<std::string>>(), windows);
    EXPECT_EQ(report["outcome"], flow.outcome);
    EXPECT_EQ(report["balances"]["gems"], flow.gems);
    // An empty text means that the row leaves this unchecked. The pointer is read without a null
    // check, so a row must not set it to null.
    if (*flow.personalisedAds != '\0') {
        // dump() gives the JSON text, so an unsettled question is the word "null" and can be told
        // apart from "false" with one comparison of text.
        EXPECT_EQ(report["personalisedAds"].dump(), flow.personalisedAds);
    }
    for (const std::string& event : flow.neverRaised) {
        // The events are looked up by name as keys, so one that was never raised is simply absent.
        EXPECT_FALSE(report["events"].contains(event)) << event;
    }
    const auto opened = report["opened"].get<std::vector<std::string>>();
    // Fatal, because the loop uses one index for both lists. A row that lists no address requires
    // that none was opened.
    ASSERT_EQ(opened.size(), flow.opened.size()) << report["opened"];
    for (std::size_t i = 0; i < opened.size(); ++i) {
        // Only the end is compared, since the part in front depends on where the page is kept. The
        // ending names the language, as in "/privacy/ru.html".
        EXPECT_TRUE(opened[i].ends_with(flow.opened[i])) << opened[i];
        // Either a local file or a web address will do, but a bare path will not.
        EXPECT_TRUE(opened[i].starts_with("file://") || opened[i].starts_with("http"));
    }
    if (flow.coins) {
        // A fresh install has 400 coins, the calendar's first day brings 500, and one watched
        // advert for coins after that brings 600.
        EXPECT_EQ(report["balances"]["coins"], *flow.coins);
    }
    EXPECT_GE(report["meals"].get<int>(), flow.minMeals);
    // Null and "" mean different things here: null leaves the focus unchecked, while "" requires
    // that nothing has it.
    if (flow.focus != nullptr) {
        EXPECT_EQ(report["focus"], flow.focus);
    }
    // An optional rather than a plain number, so that a row can ask for 0. The retry row does: the
    // player died in the first try, and the count must have started again with the second.
    if (flow.deaths) {
        EXPECT_EQ(report["deaths"], *flow.deaths);
    }
    // The rows last whole or half seconds, so the product is exact and the cast cuts nothing off:
    // 5.5 s gives 330 frames.
    const auto fullRun = static_cast<std::int64_t>(flow.seconds * 60.0);
    // Compares two truth values, so it fails both when a run stops early without being asked to
    // and when a row that should quit runs to its end. "MainEscapeTwiceQuits" is given 6 s, or 360
    // frames, and presses its second key at 4 s, about frame 240, so it must report fewer than
    // 360.
    EXPECT_EQ(report["frames"].get<std::int64_t>() < fullRun, flow.quits)
        << "frames run: " << report["frames"];
}

// The display's mission list follows the counts while the level is played: a list that shows
// only what it was filled with at the start would still read 0.
TEST(LevelDisplayRunTest, TheMissionListShowsTheMissionsAsTheyCount) {
    GameRun run;
    // 30 seconds are well short of the 82 or so the autopilot needs to win 1-1 with this seed, so
    // the level is still being played when the report is written and its display is still there to
    // be read. No script is needed, as the autopilot taps the loading window itself.
    ASSERT_EQ(run.Run("--headless --level 1-1 --bot --seed 3 --seconds 30 " + run.ReportFlag()), 0);
    const nlohmann::json report = run.Report();
    const auto& missions = report["missions"];
    const auto& shown = report["missionsShown"];
    // Fatal, because the loop reads three entries. Entry i of one list must be the same mission as
    // entry i of the other.
    ASSERT_EQ(shown.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(missions[i]["kind"].get<std::string>());
        // Cuts off the fraction, so a time of 29.7 counts as 29.
        const int value = static_cast<int>(missions[i]["value"].get<double>());
        const int target = static_cast<int>(missions[i]["target"].get<double>());
        const std::string count = shown[i]["count"];
        if (missions[i]["kind"] == "time") {
            // The clock on the display may be one second behind the mission's own: for a value of
            // 29 both "28/" and "29/" pass. The slash belongs to the comparison, as without it a
            // value of 2 would also accept "29/60".
            EXPECT_TRUE(count.starts_with(std::to_string(value - 1) + "/") ||
                        count.starts_with(std::to_string(value) + "/"))
                << count << " after " << value << " s";
            EXPECT_FALSE(shown[i]["star"]) << "a time mission is met only by winning";
        } else {
            // Other missions count in whole steps and must agree exactly, so a value of 4 with a
            // target of 10 has to read "4/10".
            EXPECT_EQ(count, std::to_string(value) + "/" + std::to_string(target));
            // The star comes with the target itself and not one step later: 10 of 10 has it, 9 of
            // 10 has not.
            EXPECT_EQ(shown[i]["star"], value >= target);
        }
    }
    // Makes sure that something was eaten. If the autopilot had stood still, a display stuck at 0
    // would agree with missions that are still at 0.
    EXPECT_GT(report["meals"].get<int>(), 0);
}

// What the player chose in the settings window is there after a restart: the music (in the
// save), the language and the ability's key (in the settings file, beside the player's own
// lines), and the fish's ability answers the new key.
TEST(SettingsRunTest, TheMusicTheLanguageAndAKeyAreKeptForTheNextStart) {
    // One run folder serves all three starts below, which is how the settings file and the save
    // get from one start to the next.
    GameRun run;
    // Has a comment line, a section of its own and a comment behind a value, but neither [game]
    // nor [keys]. The game's lines must therefore be added below it, and this text must remain as
    // the start of the file.
    const std::string own = "# my own settings\n[ads]\nfill_rate = 0.5 # half the loads\n";
    run.Write("settings.toml", own);
    // The tap at 4 s uses fractions of the view, because a named tap could not choose a place on
    // the slider; it lands just past the left end of the music slider and sets it to 0. "next"
    // turns the language from English to Russian. The tap on "ability/Key" makes the window wait
    // for a key, and the next command supplies it. Closing at 6.5 leaves half a second before the
    // run ends at 7.
    const fs::path choose = run.Write(
        "choose.txt",
        "2.5 tap Take\n3.5 tap Settings\n4 tap 0.4437 0.43\n4.5 tap next\n5 tap ControlsTab\n"
        "5.5 tap ability/Key\n6 key Left Shift\n6.5 tap Close\n");
    ASSERT_EQ(run.Run("--headless --seed 3 --seconds 7 --input '" + choose.string() + "' " +
                      run.ReportFlag()),
              0)
        << run.Stderr();
    // Fatal, since after a missed tap the checks below would fail for a reason they do not show.
    ASSERT_EQ(run.Report()["inputMisses"], nlohmann::json::array());

    std::ifstream file(run.folder / "settings.toml");
    // Braces are needed here: with round brackets the line would declare a function instead of a
    // string.
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // The comparison is byte for byte, so even the comment behind "fill_rate" must have survived
    // three changed settings.
    EXPECT_TRUE(text.starts_with(own)) << text;
    EXPECT_NE(text.find("language = \"ru\""), std::string::npos) << text;
    EXPECT_NE(text.find("ability = \"Left Shift\""), std::string::npos) << text;
    {
        // The inner block ends the life of this database object before the game is started again
        // on the same file.
        engine::SaveDatabase save;
        ASSERT_TRUE(save.Open(run.folder / "data" / "save.db").Ok());
        // The slider's 0 is stored as -1.0 and not as 0.
        EXPECT_EQ(engine::PrefsStore(&save).GetFloat("music_volume"), -1.0f) << "music at 0";
    }

    struct Case {
        const char* key;
        bool used;
    };
    // The new key must work and the old one must have stopped working. Checking only the new key
    // would miss a change that adds a second key instead of replacing the first.
    for (const Case& c : {Case{"Left Shift", true}, Case{"Space", false}}) {
        SCOPED_TRACE(c.key);
        // The key's name may have a space in it, as in "6 hold Left Shift 1.5", so the last word
        // is the duration and what stands before it is the key. The second hold starts at 9 s and
        // ends at 10.5, within the 11 s of the run. The file is written anew for each key.
        const fs::path play = run.Write("play.txt", std::string("3 tap TapArea\n6 hold ") + c.key +
                                                        " 1.5\n9 hold " + c.key + " 1.5\n");
        // Starts in the same folder as the settings run, so the key comes from the file written
        // there and not from this command line.
        ASSERT_EQ(run.Run("--headless --seed 3 --seconds 11 --level 1-1 --input '" + play.string() +
                          "' " + run.ReportFlag()),
                  0)
            << run.Stderr();
        const nlohmann::json report = run.Report();
        // Without this a run that never reached the level would count no uses and pass for
        // "Space".
        EXPECT_EQ(report["scene"], "1-1");
        // Only whether the ability was used matters, as the number of uses depends on how long it
        // lasts and recovers.
        EXPECT_EQ(report["abilityUses"].get<int>() > 0, c.used);
    }
}

// While the settings window waits for a key, the menu keys are that key and nothing else: the
// confirm key becomes the ability's key instead of pressing the focused control, and an arrow
// does not move the focus.
TEST(SettingsRunTest, TheKeyWaitedForIsNotAlsoAMenuKey) {
    struct Case {
        const char* key;
        const char* written;
    };
    // Return is the confirm key of the menus and Down moves the focus, so each has a menu meaning
    // that must be suspended while the window waits.
    for (const Case& c :
         {Case{"Return", "ability = \"Return\""}, Case{"Down", "ability = \"Down\""}}) {
        SCOPED_TRACE(c.key);
        // Made inside the loop, so the key written for the first case is not yet in the settings
        // of the second.
        GameRun run;
        // The tap at 4.5 s makes the window wait, and the key under test follows at 5 s. It is the
        // only key in the script, so whatever a key has done by the end was done by this one.
        const fs::path script =
            run.Write("script.txt", std::string("2.5 tap Take\n3.5 tap Settings\n4 tap "
                                                "ControlsTab\n4.5 tap ability/Key\n5 key ") +
                                        c.key + "\n");
        ASSERT_EQ(run.Run("--headless --seed 3 --seconds 6 --input '" + script.string() + "' " +
                          run.ReportFlag()),
                  0)
            << run.Stderr();
        const nlohmann::json report = run.Report();
        // The extra round brackets are needed because the macro would otherwise split its
        // arguments at the comma inside the braces. Settings must still be on top: the key has
        // neither closed it nor opened something else.
        EXPECT_EQ(report["windows"],
                  (nlohmann::json{"Prefabs/Menu/MainScreen", "Prefabs/Menu/Settings"}));
        // The script uses taps apart from this one key, so a focus on show would mean that the key
        // had also reached the menu.
        EXPECT_EQ(report["focusShown"], false);
        std::ifstream file(run.folder / "settings.toml");
        const std::string text{std::istreambuf_iterator<char>(file),
                               std::istreambuf_iterator<char>()};
        // Shows that the key was really taken. The two checks above would also pass if it had been
        // ignored.
        EXPECT_NE(text.find(c.written), std::string::npos) << text;
    }
}

// The computer's day as the game counts it (UTC).
std::chrono::sys_days Today() {
    // system_clock counts from midnight UTC, so rounding down to days gives the UTC date whatever
    // the computer's time zone: 23:59 still belongs to the day that is ending, 00:00 to the next.
    return std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
}

// A second start on the same day offers nothing: the taken day is in the save.
TEST(DailyRewardRunTest, TheCalendarComesOnceADay) {
    GameRun run;
    // Read before the first start, so that a midnight anywhere between here and the second reading
    // is noticed.
    const std::chrono::sys_days day = Today();
    const fs::path take = run.Write("take.txt", "2.5 tap Take\n");
    const fs::path wait = run.Write("wait.txt", "");
    // Ends with an open quotation mark, which each call closes behind the script's path.
    const std::string headless = "--headless --seed 3 --seconds 4 --input '";
    ASSERT_EQ(run.Run(headless + take.string() + "' " + run.ReportFlag()), 0) << run.Stderr();
    // 400 coins and the 100 of the first day. Fatal, because a reward that was not taken would
    // rightly be offered again and the second start would prove nothing.
    ASSERT_EQ(run.Report()["balances"]["coins"], 500);

    ASSERT_EQ(run.Run(headless + wait.string() + "' " + run.ReportFlag()), 0) << run.Stderr();
    // After midnight the calendar opens again for the new day, which is correct but would fail the
    // checks below. The day is read after the second run, so a midnight during that run also skips
    // the test.
    if (Today() != day) {
        GTEST_SKIP() << "midnight (UTC) passed between the two starts";
    }
    const nlohmann::json report = run.Report();
    // array() makes the single path a list for certain. With plain braces around one value it
    // depends on the compiler whether a list or just the text comes out.
    EXPECT_EQ(report["windows"], nlohmann::json::array({"Prefabs/Menu/MainScreen"}));
    // Nothing was paid a second time, not even without a window.
    EXPECT_EQ(report["balances"]["coins"], 500);
}

// The consent answer of a first start is kept: the next start asks nothing and hands the
// saved answer to the advert service.
TEST(ConsentRunTest, TheAnswerIsAskedOnceAndKept) {
    GameRun run;
    // Only inside the region is the question asked at all, so this setting has to be there for
    // both starts.
    run.Write("settings.toml", INSIDE);
    // The switch starts on, so one tap turns it off, and Ok then confirms the refusal.
    const fs::path refuse = run.Write("refuse.txt", "2.5 tap Consent\n3 tap Ok\n");
    const fs::path wait = run.Write("wait.txt", "");
    const std::string headless = "--headless --seed 3 --seconds 4 --input '";
    ASSERT_EQ(run.Run(headless + refuse.string() + "' " + run.ReportFlag()), 0) << run.Stderr();
    // Fatal, since the second start can only show that an answer is kept if there was one to keep.
    ASSERT_EQ(run.Report()["personalisedAds"], false);

    ASSERT_EQ(run.Run(headless + wait.string() + "' " + run.ReportFlag()), 0) << run.Stderr();
    const nlohmann::json report = run.Report();
    // Personalised adverts are switched on in the question until the player changes it, so "false"
    // here must come from the saved answer.
    EXPECT_EQ(report["personalisedAds"], false);
    EXPECT_FALSE(report["events"].contains("CloseConsentWindow")) << "not asked again";
    // Only the bottom window is compared. The first start answered the question but did not take
    // the day's calendar, which may therefore lie on top again.
    EXPECT_EQ(report["windows"][0], "Prefabs/Menu/MainScreen");
}

// Until the player picks a language the game speaks the system's, as the page it opens shows.
TEST(SystemLanguageRunTest, TheGameSpeaksTheSystemsLanguageUntilOneIsChosen) {
    // The rows go from the weakest source to the strongest. LANG alone decides the first; LANGUAGE
    // is a list in order of preference and goes before LANG, so "fr:ru" skips French, which the
    // game does not have, and gives Russian. German alone and no variable at all both fall back to
    // English. The last three show that --lang and the settings file each win over the system, the
    // file in both directions.
    const struct {
        // One or more NAME=value pairs with spaces between them, or nothing for a system that
        // names no language.
        const char* environment;
        const char* arguments;
        // Text added to the settings file below the consent section; it opens a section of its
        // own.
        const char* game;
        const char* page;
    } cases[] = {
        {"LANG=ru_RU.UTF-8", "", "", "ru.html"},
        {"LANG=de_DE.UTF-8 LANGUAGE=fr:ru", "", "", "ru.html"},
        {"LANG=de_DE.UTF-8", "", "", "en.html"},
        {"", "", "", "en.html"},
        {"LANG=ru_RU.UTF-8", "--lang en", "", "en.html"},
        {"LANG=ru_RU.UTF-8", "", "[game]\nlanguage = \"en\"\n", "en.html"},
        {"LANG=en_GB.UTF-8", "", "[game]\nlanguage = \"ru\"\n", "ru.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.environment) + " " + c.arguments + " " + c.game);
        // New for each row, so a settings file or a save from one language cannot decide the next.
        GameRun run;
        // Puts the game inside the consent region. The question then opens at the first start, and
        // its policy link can be reached with a single tap.
        run.Write("settings.toml", std::string(INSIDE) + c.game);
        const fs::path script = run.Write("policy.txt", "2.5 tap Policy\n");
        // env first removes all four variables that can name a language, so the settings of the
        // computer that runs the tests have no effect, and then sets the row's own. The space at
        // the end separates this from the game's command line.
        const std::string launcher =
            std::string("env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG ") + c.environment + " ";
        // The script taps at 2.5 s and the run ends at 3.5, which leaves a second for the page to
        // be handed over.
        ASSERT_EQ(run.Run("--headless --seed 3 --seconds 3.5 --input '" + script.string() + "' " +
                              c.arguments + " " + run.ReportFlag(),
                          launcher),
                  0)
            << run.Stderr();
        const auto opened = run.Report()["opened"].get<std::vector<std::string>>();
        // Fatal, because the next line reads the first entry. Exactly one page may have been
        // opened by the one tap.
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_TRUE(opened[0].ends_with(std::string("/privacy/") + c.page)) << opened[0];
    }
}

// Copies the table's rows into the suite, so a row added to FLOWS becomes a test without any
// change here.
INSTANTIATE_TEST_SUITE_P(Flows, FlowTest, ::testing::ValuesIn(FLOWS),
                         [](const ::testing::TestParamInfo<Flow>& info) {
                             // Makes names such as
                             // Flows/FlowTest.EndsWhereThePlayerWent/MainPlayOpensTheWorlds, which
                             // lets one row be run alone with a filter.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace gillwick::app::test
