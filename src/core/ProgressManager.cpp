/*
 * Reads and writes the player's settings and progress marks. Most are numbers or text in
 * engine::Prefs, while the first-start mark and the daily-reward dates are kept as item balances
 * in the inventory. On/off marks are stored as 1 and read back through IsSet. Dates from both
 * stores pass through ParseDate, and a missing or unreadable one becomes MIN_DATE, so callers get
 * a date in every case. WriteVolume is the one writer here that also calls Prefs::Save.
 */
#include "core/ProgressManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "economy/Assets.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "platform/Inventory.h"
#include "platform/SaveSession.h"

namespace gillwick {
namespace {

// These texts are the keys of values already saved. Changing one makes the old value unreachable,
// and the setting then reads as never set.
constexpr std::string_view MUSIC_VOLUME = "music_volume";
constexpr std::string_view SOUND_VOLUME = "sound_volume";
constexpr std::string_view CONTROLS = "controls";
constexpr std::string_view RATED = "rated";
constexpr std::string_view GAME_STARTED = "game_started";
constexpr std::string_view DATE_FOR_RATE = "date_for_rate";
constexpr std::string_view TUTORIAL = "tutorial";
constexpr std::string_view TUTORIAL2 = "tutorial2";
constexpr std::string_view TUTORIAL3 = "tutorial3";
constexpr std::string_view POLICY = "policy";
constexpr std::string_view ADS_CONSENT = "adsconsent";
constexpr std::string_view SKIN_OFFER = "skin_offer_";

// "policy" holds 2 once the privacy consent is settled.
constexpr int POLICY_SETTLED = 2;
// A volume of 0 is stored as this, because a stored 0 means "never set".
constexpr float MUTED = -1.0f;

// Only exactly 1 counts as set; 0 and other numbers read as false.
bool IsSet(std::string_view key) {
    return engine::Prefs::GetInt(key) == 1;
}

// The offer's name is part of the key, so each offer has its own mark: "abc" is kept under
// "skin_offer_abc".
std::string SkinOfferKey(std::string_view offer) {
    return std::string(SKIN_OFFER) + std::string(offer);
}

// A run of 1..maxDigits decimal digits at the front of text, consumed.
std::optional<int> TakeNumber(std::string_view& text, std::size_t minDigits,
                              std::size_t maxDigits) {
    // Digits are only counted at first and removed once there are enough, so a failure leaves the
    // text untouched. The digit limit also keeps the value small. With a limit of 2, "123/" yields
    // 12 and leaves "3/", which TakeSlash then refuses.
    std::size_t digits = 0;
    int value = 0;
    while (digits < text.size() && digits < maxDigits && text[digits] >= '0' &&
           text[digits] <= '9') {
        value = value * 10 + (text[digits] - '0');
        ++digits;
    }
    if (digits < minDigits) {
        return std::nullopt;
    }
    text.remove_prefix(digits);
    return value;
}

bool TakeSlash(std::string_view& text) {
    if (text.empty() || text.front() != '/') {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

}  // namespace

// The order of the checks matters. 0 means unset, and MUTED has to be recognised before the range
// check, or a deliberately muted volume of -1 would be reported as a bad one.
float ProgressManager::ReadVolume(std::string_view key, float unset) {
    const float stored = engine::Prefs::GetFloat(key);
    if (stored == 0.0f) {
        return unset;
    }
    if (stored == MUTED) {
        return 0.0f;
    }
    // Only the volume setters write these, but a save edited by hand or from another build
    // may hold anything: the nearest sound volume is used, and said.
    if (!(stored >= 0.0f && stored <= 1.0f)) {
        // The negated condition above also catches NaN, for which every comparison is false. NaN
        // has no nearest volume, so the unset value is used; 1.7 becomes 1 and -0.3 becomes 0.
        const float used = std::isnan(stored) ? unset : std::clamp(stored, 0.0f, 1.0f);
        engine::Log::Warning("The saved " + std::string(key) + " " + std::to_string(stored) +
                             " is not a volume from 0 to 1; " + std::to_string(used) + " is used");
        return used;
    }
    return stored;
}

void ProgressManager::WriteVolume(std::string_view key, float volume) {
    // The counterpart of ReadVolume: 0 is written as -1 and read back as 0, and other volumes are
    // stored as given.
    engine::Prefs::SetFloat(key, volume == 0.0f ? MUTED : volume);
    engine::Prefs::Save();
}

void ProgressManager::SetMusicVolume(float volume) {
    WriteVolume(MUSIC_VOLUME, volume);
}

float ProgressManager::GetMusicVolume() {
    // Music that was never set starts at half volume, while sound starts at full.
    return ReadVolume(MUSIC_VOLUME, 0.5f);
}

void ProgressManager::SetSoundVolume(float volume) {
    WriteVolume(SOUND_VOLUME, volume);
}

float ProgressManager::GetSoundVolume() {
    return ReadVolume(SOUND_VOLUME, 1.0f);
}

void ProgressManager::SetControlTilt(bool t) {
    engine::Prefs::SetInt(CONTROLS, t ? 1 : 0);
}

bool ProgressManager::IsControlTilt() {
    return IsSet(CONTROLS);
}

bool ProgressManager::IsFirstStart() {
    return platform::Inventory::Current().GetBalance(Assets::FIRST_START_ITEM_ID) == 0;
}

// Marks the first start as done: once the item is held, IsFirstStart returns false. Further calls
// only raise the balance and do not change that answer.
void ProgressManager::SetFirstStart() {
    platform::Inventory::Current().Give(Assets::FIRST_START_ITEM_ID, 1);
}

bool ProgressManager::IsRated() {
    return IsSet(RATED);
}

void ProgressManager::SetRated() {
    engine::Prefs::SetInt(RATED, 1);
}

// Stores the number as given and does not add to it, so a caller that counts starts has to read
// the count, add one and pass the sum.
void ProgressManager::SetGameStarted(int i) {
    engine::Prefs::SetInt(GAME_STARTED, i);
}

int ProgressManager::GetGameStartedCount() {
    return engine::Prefs::GetInt(GAME_STARTED);
}

void ProgressManager::SetDateForRate(Date date) {
    // ParseDate accepts only four-digit years from 1 up, so anything outside that is refused here,
    // before the old date is overwritten.
    if (!date.ok() || date.year() < std::chrono::year{1} || date.year() > std::chrono::year{9999}) {
        engine::Log::Error("the rating date must be a real date with a four-digit year; \"" +
                           std::string(DATE_FOR_RATE) + "\" is left as it was");
        return;
    }
    // The check above limits the text to ten characters, such as "05/03/2024", plus the closing
    // zero, which fits in the buffer.
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    engine::Prefs::SetString(DATE_FOR_RATE, text);
}

ProgressManager::Date ProgressManager::GetDateForRate() {
    const std::string stored = engine::Prefs::GetString(DATE_FOR_RATE);
    // An empty text is the normal case of no date yet, so it is not logged; text that cannot be
    // parsed is.
    if (stored.empty()) {
        return MIN_DATE;
    }
    const std::optional<Date> date = ParseDate(stored);
    if (!date) {
        engine::Log::Error("preference \"" + std::string(DATE_FOR_RATE) + "\" holds \"" + stored +
                           "\", which is not a day/month/year date; read as no date");
        return MIN_DATE;
    }
    return *date;
}

void ProgressManager::SetTutorialComplete() {
    engine::Prefs::SetInt(TUTORIAL, 1);
}

bool ProgressManager::IsTutorialCompleted() {
    return IsSet(TUTORIAL);
}

void ProgressManager::SetTutorial2Complete() {
    engine::Prefs::SetInt(TUTORIAL2, 1);
}

bool ProgressManager::IsTutorial2Completed() {
    return IsSet(TUTORIAL2);
}

void ProgressManager::SetTutorial3Complete() {
    engine::Prefs::SetInt(TUTORIAL3, 1);
}

bool ProgressManager::IsTutorial3Completed() {
    return IsSet(TUTORIAL3);
}

void ProgressManager::NoNeedPolicyForUser() {
    engine::Prefs::SetInt(POLICY, POLICY_SETTLED);
}

// Both 0 and 1 ask for the policy to be shown. POLICY_SETTLED, or any other number, does not.
bool ProgressManager::IsPolicyNeedToShow() {
    const int policy = engine::Prefs::GetInt(POLICY);
    return policy == 0 || policy == 1;
}

// The argument answers the question in the name and does not give consent: true stores 1, and
// IsAdsConsentFalse then returns true.
void ProgressManager::SetAdsConsentFalse(bool t) {
    engine::Prefs::SetInt(ADS_CONSENT, t ? 1 : 0);
}

bool ProgressManager::IsAdsConsentFalse() {
    return IsSet(ADS_CONSENT);
}

void ProgressManager::SetSkinOfferTrueFor(std::string_view t) {
    engine::Prefs::SetInt(SkinOfferKey(t), 1);
}

bool ProgressManager::IsSkinOfferShowed(std::string_view t) {
    return IsSet(SkinOfferKey(t));
}

// The start date and the last date use separate sets of three items, so writing one leaves the
// other alone.
void ProgressManager::SetStartDailyReward(Date date) {
    WriteDate(Assets::START_DAY_ITEM_ID, Assets::START_MONTH_ITEM_ID, Assets::START_YEAR_ITEM_ID,
              date);
}

ProgressManager::Date ProgressManager::GetStartDailyReward() {
    return ReadDate(Assets::START_DAY_ITEM_ID, Assets::START_MONTH_ITEM_ID,
                    Assets::START_YEAR_ITEM_ID);
}

void ProgressManager::SetLastDailyReward(Date date) {
    WriteDate(Assets::LAST_DAY_ITEM_ID, Assets::LAST_MONTH_ITEM_ID, Assets::LAST_YEAR_ITEM_ID,
              date);
}

ProgressManager::Date ProgressManager::GetLastDailyReward() {
    return ReadDate(Assets::LAST_DAY_ITEM_ID, Assets::LAST_MONTH_ITEM_ID,
                    Assets::LAST_YEAR_ITEM_ID);
}

void ProgressManager::WriteDate(std::string_view day, std::string_view month, std::string_view year,
                                Date date) {
    // Checked before the inventory is touched, so a refused date leaves the old one whole.
    if (!date.ok() || date.year() < std::chrono::year{1} || date.year() > std::chrono::year{9999}) {
        engine::Log::Error("a daily-reward date must be a real date with a four-digit year; '" +
                           std::string(day) + "', '" + std::string(month) + "' and '" +
                           std::string(year) + "' are left as they were");
        return;
    }
    platform::Inventory& inventory = platform::Inventory::Current();
    // Half a date would read as another, real date; all six steps land together.
    platform::SaveSession::Current().Run([&] {
        // Give adds to a balance, so the old numbers have to be removed first. With 31 still held,
        // giving day 5 would leave 36.
        for (std::string_view item : {day, month, year}) {
            const int held = inventory.GetBalance(item);
            if (held > 0 && !inventory.Take(item, held)) {
                return false;
            }
        }
        // The chain stops at the first Give that fails, and the false result tells the session
        // that the step did not succeed.
        return inventory.Give(day, static_cast<int>(static_cast<unsigned>(date.day()))) &&
               inventory.Give(month, static_cast<int>(static_cast<unsigned>(date.month()))) &&
               inventory.Give(year, static_cast<int>(date.year()));
    });
}

ProgressManager::Date ProgressManager::ReadDate(std::string_view day, std::string_view month,
                                                std::string_view year) {
    platform::Inventory& inventory = platform::Inventory::Current();
    const int d = inventory.GetBalance(day);
    const int m = inventory.GetBalance(month);
    const int y = inventory.GetBalance(year);
    // A single zero is enough to mean no date, because no real day, month or accepted year is 0.
    // This is not logged.
    if (d == 0 || m == 0 || y == 0) {
        return MIN_DATE;
    }
    // The numbers are turned into text so that both stores share the same checks. Balances of 5, 3
    // and 2024 become "5/3/2024", which is why ParseDate accepts days and months of one digit.
    const std::string text = std::to_string(d) + "/" + std::to_string(m) + "/" + std::to_string(y);
    const std::optional<Date> date = ParseDate(text);
    if (!date) {
        engine::Log::Error("the balances of '" + std::string(day) + "', '" + std::string(month) +
                           "' and '" + std::string(year) + "' make " + text +
                           ", which is not a date; read as no date");
        return MIN_DATE;
    }
    return *date;
}

// Reads day, month and year from left to right, each step consuming its part of the text. The view
// is a copy, so the caller's text does not change.
std::optional<ProgressManager::Date> ProgressManager::ParseDate(std::string_view text) {
    const std::optional<int> day = TakeNumber(text, 1, 2);
    if (!day || !TakeSlash(text)) {
        return std::nullopt;
    }
    const std::optional<int> month = TakeNumber(text, 1, 2);
    if (!month || !TakeSlash(text)) {
        return std::nullopt;
    }
    const std::optional<int> year = TakeNumber(text, 4, 4);
    // Text left over after the year is an error: "5/3/20245" yields 2024 and leaves "5", so it is
    // refused.
    if (!year || *year < 1 || !text.empty()) {
        return std::nullopt;
    }
    const Date date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                    std::chrono::day{static_cast<unsigned>(*day)}};
    // The digits alone do not make a real date. This refuses 31/2 and month 13, and allows
    // 29/2/2024 but not 29/2/2023.
    if (!date.ok()) {
        return std::nullopt;
    }
    return date;
}

}  // namespace gillwick
