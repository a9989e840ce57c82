/*
 * Keeps one manager alive and drives two audio sources, one for music and one for effects. Awake
 * settles which object is the instance, and only that one subscribes to the volume events, so a
 * duplicate never reacts to settings. Track changes during play go through OnMusic, except while
 * the music is paused, when OnFrenzyMusic swaps the clip silently. Either source may be null, and
 * the calls that need it then do nothing.
 */
#include "services/SoundManager.h"

#include "core/App.h"
#include "core/GameEvents.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FirstInstance.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/random/Random.h"
#include "engine/ui/TouchItem.h"

namespace gillwick {

engine::Weak<SoundManager> SoundManager::instance_;

SoundManager* SoundManager::instance() {
    return instance_.Get();
}

SoundManager::~SoundManager() = default;

void SoundManager::Awake() {
    // The menu scene brings a sound manager every time it loads; the first one stays.
    if (!engine::KeepFirstInstance(*this, instance_)) {
        // A duplicate leaves before it can replace the press hook.
        return;
    }
    // Every plain button of the game clicks like the menus' buttons when pressed.
    engine::TouchItem::pressSound = [] {
        // The instance is looked up at each press instead of being captured, so the hook holds no
        // pointer that could outlive the manager.
        if (SoundManager* manager = SoundManager::instance()) {
            manager->OnSound(manager->otherMenuSound);
        }
    };
}

void SoundManager::OnEnable() {
    if (!IsTheInstance()) {
        return;
    }
    engine::Events::Add(GameEvents::ON_MUSIC_CHANGE, this, &SoundManager::RefreshMusicVolume);
    engine::Events::Add(GameEvents::ON_SOUND_CHANGE, this, &SoundManager::RefreshSoundVolume);
}

void SoundManager::OnDisable() {
    // Mirrors the check in OnEnable: a duplicate added no handlers, so it has none to remove.
    if (!IsTheInstance()) {
        return;
    }
    engine::Events::Remove(GameEvents::ON_MUSIC_CHANGE, this, &SoundManager::RefreshMusicVolume);
    engine::Events::Remove(GameEvents::ON_SOUND_CHANGE, this, &SoundManager::RefreshSoundVolume);
}

void SoundManager::Start() {
    // Both volumes are set before the first track starts, so the menu music begins at the player's
    // level.
    RefreshMusicVolume();
    RefreshSoundVolume();
    OnMusic(menuMusic);
}

void SoundManager::OnMusic(engine::AudioClip* clip) {
    if (music == nullptr) {
        return;
    }
    // Play is called for a new clip or a stopped source only; asking again for the running track
    // does not restart it.
    if (!music->isPlaying() || music->clip != clip) {
        music->clip = clip;
        music->Play();
    }
    music->SetLoop(true);
}

void SoundManager::OnFrenzyMusic(bool frenzy) {
    if (music == nullptr) {
        return;
    }
    engine::AudioClip* from = frenzy ? gameMusic : frenzyMusic;
    engine::AudioClip* to = frenzy ? frenzyMusic : gameMusic;
    // The swap happens only from the expected track. If noteMusic is on when a frenzy starts, from
    // is gameMusic, the clips differ and noteMusic stays.
    if (music->clip != from || to == nullptr) {
        return;
    }
    if (music->isPlaying()) {
        OnMusic(to);
    } else {
        // OnMusic would start the source, so a paused one only gets its new clip, which
        // RefreshMusic plays later.
        music->clip = to;
    }
}

void SoundManager::RefreshMusic() {
    if (music != nullptr) {
        OnMusic(music->clip);
    }
}

void SoundManager::PauseMusic() {
    if (music != nullptr && music->isPlaying()) {
        music->Pause();
    }
}

void SoundManager::OnSound(engine::AudioClip* clip, bool /*loop*/) {
    if (sound == nullptr || clip == nullptr) {
        return;
    }
    sound->PlayOneShot(clip);
    sound->Play();
}

void SoundManager::OnSoundEat() {
    if (eatFishSound.empty()) {
        return;
    }
    // The upper end of an integer range is never drawn, so neither is the last clip; with a
    // single clip the range is empty and gives its lower end.
    const int last = static_cast<int>(eatFishSound.size()) - 1;
    const int index = engine::Random::Range(0, last);
    OnSound(eatFishSound[static_cast<std::size_t>(index)]);
}

void SoundManager::RefreshMusicVolume() {
    if (music != nullptr) {
        music->SetVolume(App::musicVolume);
    }
}

void SoundManager::RefreshSoundVolume() {
    if (sound != nullptr) {
        sound->SetVolume(App::soundVolume);
    }
}

void SoundManager::OnApplicationPause(bool paused) {
    // Pause and focus report opposite senses, hence the negation here and not below; whichever
    // callback comes last decides the state of both sources.
    SetSourcesEnabled(!paused);
}

void SoundManager::OnApplicationFocus(bool focused) {
    SetSourcesEnabled(focused);
}

void SoundManager::SetSourcesEnabled(bool enabled) {
    if (sound != nullptr) {
        sound->SetEnabled(enabled);
    }
    if (music != nullptr) {
        music->SetEnabled(enabled);
    }
}

}  // namespace gillwick
