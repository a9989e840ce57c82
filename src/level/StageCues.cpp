#include "level/StageCues.h"

#include <algorithm>
#include <cmath>

#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UITime.h"
#include "level/CameraMove.h"
#include "level/ComboController.h"
#include "level/Slowdown.h"
#include "ui/Localize.h"

namespace gillwick {
namespace {

// Slow time washes the stage in cold blue.
// Multiplies the backdrop: the warm sand and the light water turn cold.
constexpr engine::Color SLOW_TINT{0.62f, 0.8f, 1.0f, 1.0f};
// The rim's strips: a share of the view's height (top and bottom) and of its width (sides).
constexpr float RIM_DEPTH = 0.06f;
constexpr float RIM_SIDE = 0.035f;
constexpr engine::Color WARM_LETTERS{1.0f, 0.78f, 0.25f, 1.0f};
constexpr engine::Color COOL_LETTERS{0.85f, 0.95f, 1.0f, 1.0f};
constexpr float BANNER_POP_SCALE = 1.7f;
// The shark's edge warning beats this fast (radians per second).
constexpr float SHARK_PULSE = 9.0f;
constexpr float BUMP_SCALE = 0.35f;
// Pops, bumps and pulses move in steps of this much, so their pictures and letters are drawn at
// a few sizes that the drawing caches keep.
constexpr float SIZE_STEP = 0.05f;

float Hump(float share) {
    return share <= 0.0f || share >= 1.0f ? 0.0f : std::sin(share * engine::Mathf::PI);
}

}  // namespace

StageCues::~StageCues() = default;

float StageCues::BannerScale(float elapsed) {
    if (elapsed >= BANNER_POP) {
        return 1.0f;
    }
    const float share = std::max(0.0f, elapsed) / BANNER_POP;
    return engine::Mathf::Quantize(
        engine::Mathf::Lerp(BANNER_POP_SCALE, 1.0f, share * (2.0f - share)), SIZE_STEP);
}

float StageCues::BannerAlpha(float elapsed) {
    const float fadeStart = BANNER_POP + BANNER_HOLD;
    if (elapsed < BANNER_POP) {
        return std::max(0.0f, elapsed) / BANNER_POP;
    }
    return elapsed < fadeStart ? 1.0f
                               : 1.0f - engine::Mathf::Clamp01((elapsed - fadeStart) / BANNER_FADE);
}

void StageCues::Start() {
    if (engine::GameObject* level = engine::GameObject::Find("Controller")) {
        combo = level->GetComponent<ComboController>();
    }
    // The spell buttons sit beside the cues in the display.
    slowdown = transform()->root()->gameObject()->GetComponentInChildren<Slowdown>(true);
    if (engine::GameObject* sign = engine::GameObject::Find("AlertGO")) {
        alert = &sign->transform();
    }
    if (engine::GameObject* rising = engine::GameObject::Find(STAGE_BUBBLES)) {
        bubbles = rising->GetComponent<engine::ParticleSystem>();
    }
    if (const engine::Camera* stage = engine::Camera::main()) {
        if (const auto* follow = stage->gameObject()->GetComponent<CameraMove>()) {
            backdrop = follow->back;
        }
    }
    for (engine::SpriteRenderer* cover : {barFlash, sharkEdge}) {
        if (cover != nullptr) {
            cover->SetEnabled(false);
        }
    }
    for (engine::SpriteRenderer* strip : rim) {
        if (strip != nullptr) {
            strip->SetEnabled(false);
        }
    }
    if (bannerHolder != nullptr) {
        bannerHolder->gameObject()->SetActive(false);
    }
}

void StageCues::OnEnable() {
    engine::Events::Add(GameEvents::ON_LEVEL_UP, this, &StageCues::OnLevelUp);
}

void StageCues::OnDisable() {
    engine::Events::Remove(GameEvents::ON_LEVEL_UP, this, &StageCues::OnLevelUp);
}

void StageCues::OnLevelUp() {
    ShowBanner("level_up", true);
    flashElapsed = 0.0f;
}

void StageCues::ShowBanner(const char* term, bool warm) {
    if (bannerHolder == nullptr || banner == nullptr) {
        return;
    }
    bannerHolder->gameObject()->SetActive(true);
    banner->SetTerm(term);
    if (bannerText != nullptr) {
        bannerText->color = warm ? WARM_LETTERS : COOL_LETTERS;
    }
    bannerElapsed = 0.0f;
    PlayBanner(0.0f);
}

void StageCues::LateUpdate() {
    const float dt = engine::UITime::deltaTime();
    clock += dt;
    FitToView();
    WatchFrenzy(dt);
    WatchSlowTime(dt);
    WatchCombo(dt);
    WatchShark();
    PlayBanner(dt);
    PlayFlash(dt);
}

void StageCues::FitToView() {
    if (camera == nullptr) {
        return;
    }
    const float height = 2.0f * camera->orthographicSize;
    const float width = height * camera->aspect();
    const float depth = height * RIM_DEPTH;
    const float side = width * RIM_SIDE;
    struct Edge {
        engine::Vec2 at;
        engine::Vec2 size;
    };
    // Pictures of their own for each side: a turned or mirrored picture costs the software
    // renderer far more than a plain one.
    const std::array<Edge, 4> edges{{
        {{0.0f, (height - depth) * 0.5f}, {width, depth}},
        {{0.0f, -(height - depth) * 0.5f}, {width, depth}},
        {{-(width - side) * 0.5f, 0.0f}, {side, height}},
        {{(width - side) * 0.5f, 0.0f}, {side, height}},
    }};
    for (std::size_t i = 0; i < rim.size(); ++i) {
        if (rim[i] == nullptr) {
            continue;
        }
        engine::Transform& strip = *rim[i]->transform();
        strip.SetLocalPosition({edges[i].at.x, edges[i].at.y, strip.localPosition().z});
        rim[i]->size = edges[i].size;
    }
}

void StageCues::WatchFrenzy(float dt) {
    const bool now = combo != nullptr && combo->isModifyOn;
    if (now != frenzy) {
        frenzy = now;
        ShowBanner(now ? "frenzy" : "frenzy_over", now);
    }
    rimShare = engine::Mathf::MoveTowards(rimShare, frenzy ? 1.0f : 0.0f, FADE_PER_SECOND * dt);
    // The strips carry their colour in their pictures and show unchanged at full strength:
    // the software renderer blends a tinted or faded picture far more slowly than a plain one.
    for (engine::SpriteRenderer* strip : rim) {
        if (strip != nullptr) {
            strip->SetEnabled(rimShare > 0.0f);
            strip->color = engine::Color::White().WithAlpha(rimShare);
        }
    }
}

void StageCues::WatchSlowTime(float dt) {
    const bool slow = slowdown != nullptr && slowdown->IsSlowing();
    const float before = tintShare;
    tintShare = engine::Mathf::MoveTowards(tintShare, slow ? 1.0f : 0.0f, FADE_PER_SECOND * dt);
    if (bubbles != nullptr) {
        bubbles->playbackSpeed = engine::Mathf::Lerp(1.0f, SLOW_BUBBLES, tintShare);
    }
    // Left alone unless slow time has touched it, so the backdrop keeps its own colour.
    if (backdrop != nullptr && (tintShare > 0.0f || before > 0.0f)) {
        backdrop->color =
            engine::Color{engine::Mathf::Lerp(1.0f, SLOW_TINT.r, tintShare),
                          engine::Mathf::Lerp(1.0f, SLOW_TINT.g, tintShare),
                          engine::Mathf::Lerp(1.0f, SLOW_TINT.b, tintShare), backdrop->color.a};
    }
}

void StageCues::WatchCombo(float dt) {
    const int count = combo != nullptr ? combo->comboCount : 0;
    if (count > lastCount) {
        bumpElapsed = 0.0f;
    }
    lastCount = count;
    bumpElapsed += dt;
    if (comboGroup != nullptr) {
        const float scale = engine::Mathf::Quantize(
            1.0f + BUMP_SCALE * Hump(bumpElapsed / BUMP_SECONDS), SIZE_STEP);
        comboGroup->SetLocalScale({scale, scale, 1.0f});
    }
}

void StageCues::WatchShark() {
    if (sharkEdge == nullptr) {
        return;
    }
    const engine::Camera* stage = engine::Camera::main();
    const engine::Transform* sign =
        alert != nullptr && alert->childCount() > 0 ? alert->GetChild(0) : nullptr;
    // The sign waits at its resting place between sharks, where it warns of nothing: it shows
    // only while it is out.
    const bool out = sign != nullptr && sign->position().XY() != alert->position().XY();
    if (sign != nullptr) {
        if (auto* picture = sign->gameObject()->GetComponent<engine::SpriteRenderer>()) {
            picture->SetEnabled(out);
        }
    }
    if (!out || stage == nullptr || camera == nullptr) {
        sharkEdge->SetEnabled(false);
        return;
    }
    const engine::Vec3 eye = stage->transform()->position();
    const engine::Vec3 at = sign->position();
    const float halfHeight = stage->orthographicSize;
    const float halfWidth = halfHeight * stage->aspect();
    const bool seen = std::abs(at.x - eye.x) < halfWidth && std::abs(at.y - eye.y) < halfHeight;
    sharkEdge->SetEnabled(!seen);
    if (seen) {
        return;
    }
    // The display's camera shows as much as the stage's, centred on its own origin.
    const float uiHalfHeight = camera->orthographicSize;
    const float uiHalfWidth = uiHalfHeight * camera->aspect();
    const engine::Vec2 room = sharkEdge->size * 0.75f;
    const float x = at.x < eye.x ? -uiHalfWidth + room.x : uiHalfWidth - room.x;
    const float y =
        std::clamp(at.y - eye.y, -uiHalfHeight + 2.0f * room.y, uiHalfHeight - 2.0f * room.y);
    engine::Transform& edge = *sharkEdge->transform();
    edge.SetLocalPosition({x, y, edge.localPosition().z});
    const float pulse =
        engine::Mathf::Quantize(1.0f + 0.15f * std::sin(clock * SHARK_PULSE), SIZE_STEP);
    edge.SetLocalScale({pulse, pulse, 1.0f});
}

void StageCues::PlayBanner(float dt) {
    if (bannerHolder == nullptr || !bannerHolder->gameObject()->activeSelf()) {
        return;
    }
    bannerElapsed += dt;
    if (bannerElapsed >= BANNER_POP + BANNER_HOLD + BANNER_FADE) {
        bannerHolder->gameObject()->SetActive(false);
        return;
    }
    const float scale = BannerScale(bannerElapsed);
    bannerHolder->SetLocalScale({scale, scale, 1.0f});
    if (bannerText != nullptr) {
        bannerText->color = bannerText->color.WithAlpha(BannerAlpha(bannerElapsed));
    }
}

void StageCues::PlayFlash(float dt) {
    if (barFlash == nullptr) {
        return;
    }
    flashElapsed += dt;
    const float share = flashElapsed / FLASH_SECONDS;
    if (barFill != nullptr) {
        barFlash->fillMethod = barFill->fillMethod;
        barFlash->fillAmount = barFill->fillAmount;
    }
    barFlash->SetEnabled(share < 1.0f);
    barFlash->color =
        engine::Color::White().WithAlpha(0.9f * (1.0f - engine::Mathf::Clamp01(share)));
}

}  // namespace gillwick
