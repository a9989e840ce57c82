/*
 * Announces a music bonus and fades a note icon in and out where the bonus was applied. Apply
 * stores the position and raises the start event before it starts the icon routine, which repeats
 * until StopMusicEffect clears the create flag.
 */
#include "level/MusicBonus.h"

#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "level/MusicTransp.h"

namespace gillwick {

MusicBonus::~MusicBonus() = default;

void MusicBonus::Start() {
    if (MusicEffectGO == nullptr) {
        MusicEffectGO = engine::GameObject::Find("MusicEffectGO");
    }
}

void MusicBonus::Apply() {
    colPos = myTransform->position();
    engine::Events::Raise(GameEvents::MUSIC_BONUS_START, this);
    StartRoutine(CreateMusicIcon());
}

engine::Routine MusicBonus::CreateMusicIcon() {
    ready = false;
    create = true;
    engine::GameObject* effect = MusicEffectGO;
    engine::Transform* iconTransform = effect != nullptr && effect->transform().childCount() > 0
                                           ? effect->transform().GetChild(0)
                                           : nullptr;
    MusicTransp* icon = iconTransform != nullptr
                            ? iconTransform->gameObject()->GetComponent<MusicTransp>()
                            : nullptr;
    // The start event has already been raised, so a missing icon costs only the picture.
    if (icon == nullptr) {
        engine::Log::ErrorOnce("MusicBonus '" + gameObject()->name() +
                               "': no 'MusicEffectGO' with a MusicTransp note icon as its first "
                               "child, so the music plays without its note");
        co_return;
    }
    iconTransform->SetPosition(colPos);
    icon->SetEnabled(true);
    // The flag is tested only between rounds, so after StopMusicEffect the current fade in and out
    // still plays to its end.
    while (create) {
        co_await icon->FadeIn();
        co_await icon->FadeOut();
        co_await engine::NextFrame{};
    }
    // Puts the icon back at its parent's position once the fading is over.
    iconTransform->SetPosition(effect->transform().position());
}

void MusicBonus::StopMusicEffect() {
    create = false;
}

}  // namespace gillwick
