#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Weak.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace gillwick {

// Plays the game's music (one looping track at a time) and its sound effects (one-shots that
// may overlap) at the player's two volumes, and goes quiet while the game is in the
// background. One lives for the whole run; others find it as the object "SoundManager".
class SoundManager : public engine::Behaviour {
  public:
    static constexpr std::string_view OBJECT_NAME = "SoundManager";

    // Every clip of the game; the menu scene fills them.
    engine::AudioClip* gameMusic = nullptr;
    engine::AudioClip* menuMusic = nullptr;
    engine::AudioClip* noteMusic = nullptr;
    // Takes over from the level's music while a frenzy lasts.
    engine::AudioClip* frenzyMusic = nullptr;
    engine::AudioClip* abilitySound = nullptr;
    engine::AudioClip* bombSound = nullptr;
    engine::AudioClip* bonusSound = nullptr;
    engine::AudioClip* buySound = nullptr;
    engine::AudioClip* coinSound = nullptr;
    engine::AudioClip* diamondSound = nullptr;
    std::vector<engine::AudioClip*> eatFishSound;
    engine::AudioClip* freezeSound = nullptr;
    engine::AudioClip* frenzyInSound = nullptr;
    engine::AudioClip* frenzyOutSound = nullptr;
    engine::AudioClip* fullScaleSound = nullptr;
    engine::AudioClip* ghostFishSound = nullptr;
    engine::AudioClip* growthFishSound = nullptr;
    // The growth power-up as it starts, over the fish's own growing sound.
    engine::AudioClip* growthPowerSound = nullptr;
    engine::AudioClip* meduseSound = nullptr;
    engine::AudioClip* levelCompleteSound = nullptr;
    engine::AudioClip* otherMenuSound = nullptr;
    engine::AudioClip* dieSound = nullptr;
    engine::AudioClip* saveMeSound = nullptr;
    engine::AudioClip* skillUpSound = nullptr;
    engine::AudioClip* timeScaleSound = nullptr;

    // The effects source and the music source.
    engine::AudioSource* sound = nullptr;
    engine::AudioSource* music = nullptr;

    // The one sound manager of the run, or null.
    static SoundManager* instance();

    ~SoundManager() override;

    // Plays clip in a loop on the music source; a clip that already plays goes on undisturbed.
    void OnMusic(engine::AudioClip* clip);
    // A frenzy's start and end: the level's music gives way to the frenzy's and comes back
    // after it. Any other track (the music bonus's) plays on. Music paused stays paused, with
    // the right track to come back to.
    void OnFrenzyMusic(bool frenzy);
    // Plays the current track again after PauseMusic.
    void RefreshMusic();
    void PauseMusic();
    // Plays clip once over whatever the effects source plays; loop is not used.
    void OnSound(engine::AudioClip* clip, bool loop = false);
    // One of the eat sounds, never the last of the list.
    void OnSoundEat();
    void RefreshMusicVolume();
    void RefreshSoundVolume();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

  private:
    bool IsTheInstance() const { return instance_.Get() == this; }
    void SetSourcesEnabled(bool enabled);

    static engine::Weak<SoundManager> instance_;
};

}  // namespace gillwick
