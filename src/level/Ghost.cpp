/*
 * Swaps the player's fish between its solid body and its ghost body. Use points the fish's
 * animator at the ghost body, switches through SetGhost and gathers that body's pictures; Stop
 * starts Blink, which flickers them and then switches back. The fish is held weakly, so the steps
 * that need it look it up again and leave it alone when it or one of its bodies is missing.
 */
#include "level/Ghost.h"

#include <string>

#include "economy/Assets.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "level/MainFish.h"
#include "services/SoundManager.h"

namespace gillwick {
namespace {

// The animator that moves a body: on the body or below it, else on the fish that carries it.
engine::Animator* BodyAnimator(const engine::GameObject& body) {
    if (auto* own = body.GetComponentInChildren<engine::Animator>(true)) {
        return own;
    }
    return body.GetComponentInParent<engine::Animator>();
}

}  // namespace

Ghost::~Ghost() = default;

void Ghost::Awake() {
    id = std::string(Assets::GHOST_FISH_ITEM_ID);
}

void Ghost::Start() {
    mainFish = FindMainFish();
    if (mainFish && (mainFish->ghost == nullptr || mainFish->main == nullptr)) {
        engine::Log::Error("Ghost '" + gameObject()->name() + "': the player's fish '" +
                           mainFish->gameObject()->name() + "' lacks its ghost or main body");
    }
}

void Ghost::Use() {
    ReportUse(ANALYTICS_NAME);
    // The base class's use runs before the fish is checked, so it happens even when there is no
    // body to swap.
    Spell::Use();
    MainFish* fish = mainFish.Get();
    if (fish == nullptr || fish->ghost == nullptr || fish->main == nullptr) {
        return;
    }
    fish->animator = BodyAnimator(*fish->ghost);
    SetGhost(true);
    // A picture left over from an earlier use would be listed twice and toggled twice a pass,
    // which shows no blink.
    rend.clear();
    for (engine::SpriteRenderer* picture :
         fish->ghost->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        rend.emplace_back(picture);
    }
}

void Ghost::SetGhost(bool st) {
    MainFish* fish = mainFish.Get();
    if (fish == nullptr || fish->ghost == nullptr || fish->main == nullptr) {
        return;
    }
    if (SoundManager* sound = fish->sm.Get()) {
        sound->OnSound(sound->ghostFishSound);
    }
    fish->StopAllAnimations();
    fish->main->SetActive(!st);
    fish->ghost->SetActive(st);
    if (ghostParticle != nullptr) {
        ghostParticle->transform()->SetPosition(fish->transform()->position());
        ghostParticle->Play();
    }
    fish->isGhost = st;
    // Stun and freeze are lifted on the way in; turning solid again leaves both alone.
    if (st) {
        if (fish->stunned) {
            fish->SetStun(false);
        }
        if (fish->freezed) {
            fish->SetFreeze(false);
        }
    }
    // What cannot be eaten is also left alone by bombs, sharks and jellyfish.
    fish->canEat = !st;
}

void Ghost::Stop() {
    Spell::Stop();
    StartRoutine(Blink());
}

engine::Routine Ghost::Blink() {
    // The passes start at 0, 0.15 and so on up to about 1.95, so there are 14 of them and the
    // blink lasts about 2.1 seconds.
    for (float t = 0.0f; t < BLINK_TIME; t += BLINK_STEP) {
        for (const engine::Weak<engine::SpriteRenderer>& picture : rend) {
            if (picture) {
                picture->SetEnabled(!picture->enabled());
            }
        }
        co_await engine::Seconds{BLINK_STEP};
    }
    // Switches the pictures on outright, so the ghost body is whole for its next use wherever the
    // toggling ended.
    for (const engine::Weak<engine::SpriteRenderer>& picture : rend) {
        if (picture) {
            picture->SetEnabled(true);
        }
    }
    if (MainFish* fish = mainFish.Get(); fish != nullptr && fish->main != nullptr) {
        fish->animator = BodyAnimator(*fish->main);
    }
    SetGhost(false);
}

}  // namespace gillwick
