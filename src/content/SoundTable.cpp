/*
 * Ties clip names to SoundManager fields and loads them all in one pass. Clips covers the fields
 * that hold a single sound, EatClips the list of eating sounds, and Fill walks both, turning each
 * name into a path through the current AssetFolders.
 */
#include "content/SoundTable.h"

#include "content/AssetFolders.h"
#include "engine/audio/AudioClip.h"
#include "services/SoundManager.h"

namespace gillwick::content {

// Each entry pairs a name with a pointer to a member, so a new sound needs only its field and a
// row here. A field without a row is left untouched by Fill. The table is built on the first call
// and then shared.
const std::vector<SoundTable::Entry>& SoundTable::Clips() {
    using S = SoundManager;
    static const std::vector<Entry> clips{
        {"game_music", &S::gameMusic},
        {"menu_music", &S::menuMusic},
        {"note_music", &S::noteMusic},
        {"frenzy_music", &S::frenzyMusic},
        {"ability_sound", &S::abilitySound},
        {"bomb_sound", &S::bombSound},
        {"bonus_sound", &S::bonusSound},
        {"buy_sound", &S::buySound},
        {"coin_sound", &S::coinSound},
        {"diamond_sound", &S::diamondSound},
        {"freeze_sound", &S::freezeSound},
        {"frenzy_in_sound", &S::frenzyInSound},
        {"frenzy_out_sound", &S::frenzyOutSound},
        {"full_scale_sound", &S::fullScaleSound},
        {"ghost_fish_sound", &S::ghostFishSound},
        {"growth_fish_sound", &S::growthFishSound},
        {"growth_power_sound", &S::growthPowerSound},
        {"meduse_sound", &S::meduseSound},
        {"level_complete_sound", &S::levelCompleteSound},
        {"other_menu_sound", &S::otherMenuSound},
        {"die_sound", &S::dieSound},
        {"save_me_sound", &S::saveMeSound},
        {"skill_up_sound", &S::skillUpSound},
        {"time_scale_sound", &S::timeScaleSound},
    };
    return clips;
}

const std::vector<std::string_view>& SoundTable::EatClips() {
    static const std::vector<std::string_view> clips{"eat_fish_sound_1", "eat_fish_sound_2",
                                                     "eat_fish_sound_3", "eat_fish_sound_4"};
    return clips;
}

void SoundTable::Fill(SoundManager& manager) {
    const AssetFolders& folders = AssetFolders::Current();
    for (const Entry& entry : Clips()) {
        // Reads entry.field first, then applies that member pointer to the manager.
        manager.*entry.field = engine::AudioClip::Load(folders.Sound(entry.clip));
    }
    // Clearing first lets a second Fill replace the eating sounds; otherwise four would become
    // eight.
    manager.eatFishSound.clear();
    for (std::string_view clip : EatClips()) {
        manager.eatFishSound.push_back(engine::AudioClip::Load(folders.Sound(clip)));
    }
}

}  // namespace gillwick::content
