/*
 * Plays a series of fish icons in a cloud that fades in and out. ShowClouds collects the ids,
 * switches the object on and starts ShowSequence, which sets, fades in, holds and fades out each
 * icon, then switches the object off. Both renderers share one colour, written through ApplyColor.
 */
#include "level/Cloud.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "level/Fish.h"

namespace gillwick {

Cloud::~Cloud() = default;

void Cloud::Start() {
    if (cloud == nullptr || sprite == nullptr) {
        engine::Log::Error("Cloud on '" + gameObject()->name() +
                           "': fields cloud and sprite must both name a sprite");
    }
}

void Cloud::LateUpdate() {
    if (target != nullptr) {
        transform()->SetLocalPosition(target->localPosition());
    }
}

void Cloud::ShowClouds(const std::vector<Fish*>& fishes) {
    if (fishes.empty()) {
        return;
    }
    // The ids are taken now: the sequence outlives the caller's list.
    std::vector<int> spriteIds;
    for (const Fish* fish : fishes) {
        if (fish != nullptr) {
            spriteIds.push_back(fish->spriteId);
        }
    }
    // Switching on first sets alpha to 0; from an alpha of 1 the first fade-in would end at once.
    SetEnabled(true);
    StartRoutine(ShowSequence(std::move(spriteIds)));
}

void Cloud::SetEnabled(bool s) {
    // A cloud already showing keeps its present alpha instead of jumping back to see-through.
    if (gameObject()->activeSelf() == s) {
        return;
    }
    // A cloud that appears starts see-through and fades in with its first icon.
    color = engine::Color::White().WithAlpha(s ? 0.0f : 1.0f);
    ApplyColor();
    gameObject()->SetActive(s);
}

void Cloud::SetSprite(int id) {
    if (sprite == nullptr) {
        return;
    }
    // A bad id leaves the previous icon in place, and the sequence carries on with it.
    if (id < 0 || id >= static_cast<int>(iconFrames.size())) {
        engine::Log::Error("Cloud on '" + gameObject()->name() + "': iconFrames has no frame " +
                           std::to_string(id));
        return;
    }
    sprite->SetSprite(iconFrames[static_cast<std::size_t>(id)]);
}

engine::Routine Cloud::SetVisibleCor() {
    return FadeTo(1.0f);
}

engine::Routine Cloud::SetInvisibleCor() {
    return FadeTo(0.0f);
}

engine::Routine Cloud::ShowSequence(std::vector<int> spriteIds) {
    for (int id : spriteIds) {
        SetSprite(id);
        co_await SetVisibleCor();
        co_await engine::Seconds{SHOW_SECONDS};
        co_await SetInvisibleCor();
    }
    if (gameObject()->activeSelf()) {
        SetEnabled(false);
    }
}

engine::Routine Cloud::FadeTo(float alpha) {
    if (sprite == nullptr) {
        co_return;
    }
    // The exact comparison ends because MoveTowards lands on the target itself rather than passing
    // it. The alpha of sprite leads, and cloud is given the same colour.
    while (sprite->color.a != alpha) {
        float shown = engine::Mathf::MoveTowards(sprite->color.a, alpha,
                                                 FADE_PER_SECOND * engine::Time::deltaTime());
        color = sprite->color.WithAlpha(shown);
        ApplyColor();
        co_await engine::NextFrame{};
    }
}

void Cloud::ApplyColor() {
    for (engine::SpriteRenderer* shown : {cloud, sprite}) {
        if (shown != nullptr) {
            shown->color = color;
        }
    }
}

}  // namespace gillwick
