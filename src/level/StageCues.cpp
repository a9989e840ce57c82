#include "level/StageCues.h"

#include <algorithm>
#include <cmath>

#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UITime.h"
#include "level/ComboController.h"
#include "level/Slowdown.h"
#include "ui/Localize.h"

namespace gillwick {
namespace {

// The frenzy's rim burns orange-pink; slow time washes the stage in cold blue.
constexpr engine::Color FRENZY_RIM{1.0f, 0.45f, 0.25f, 1.0f};
constexpr engine::Color SLOW_TINT{0.35f, 0.7f, 1.0f, 0.34f};
constexpr engine::Color WARM_LETTERS{1.0f, 0.78f, 0.25f, 1.0f};
constexpr engine::Color COOL_LETTERS{0.85f, 0.95f, 1.0f, 1.0f};
// The rim breathes this fast while the frenzy lasts, between these alphas.
constexpr float RIM_PULSE = 6.0f;
constexpr float RIM_LOW = 0.55f;
constexpr float RIM_HIGH = 0.85f;
constexpr float BANNER_POP_SCALE = 1.7f;
constexpr float BUMP_SCALE = 0.35f;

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
    return engine::Mathf::Lerp(BANNER_POP_SCALE, 1.0f, share * (2.0f - share));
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
    for (engine::SpriteRenderer* cover : {rim, tint, barFlash, sharkEdge}) {
        if (cover != nullptr) {
            cover->SetEnabled(false);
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
    const engine::Vec2 view{height * camera->aspect(), height};
    for (engine::SpriteRenderer* cover : {rim, tint}) {
        if (cover != nullptr) {
            cover->size = view;
        }
    }
}

void StageCues::WatchFrenzy(float dt) {
    const bool now = combo != nullptr && combo->isModifyOn;
    if (now != frenzy) {
        frenzy = now;
        ShowBanner(now ? "frenzy" : "frenzy_over", now);
    }
    rimShare = engine::Mathf::MoveTowards(rimShare, frenzy ? 1.0f : 0.0f, FADE_PER_SECOND * dt);
    if (rim == nullptr) {
        return;
    }
    rim->SetEnabled(rimShare > 0.0f);
    const float pulse =
        RIM_LOW + (RIM_HIGH - RIM_LOW) * 0.5f * (1.0f + std::sin(clock * RIM_PULSE));
    rim->color = FRENZY_RIM.WithAlpha(pulse * rimShare);
}

void StageCues::WatchSlowTime(float dt) {
    const bool slow = slowdown != nullptr && slowdown->IsSlowing();
    tintShare = engine::Mathf::MoveTowards(tintShare, slow ? 1.0f : 0.0f, FADE_PER_SECOND * dt);
    if (tint != nullptr) {
        tint->SetEnabled(tintShare > 0.0f);
        tint->color = SLOW_TINT.WithAlpha(SLOW_TINT.a * tintShare);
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
        const float scale = 1.0f + BUMP_SCALE * Hump(bumpElapsed / BUMP_SECONDS);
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
    const float pulse = 1.0f + 0.15f * std::sin(clock * RIM_PULSE * 1.5f);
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
