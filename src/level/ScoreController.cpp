/*
 * Lends out score texts and takes them back. Awake queues the texts found below this object;
 * CreateText takes one, detaches and places it, and starts PlayText, which waits for the text's
 * own play and then queues it again. A text is either queued or on show, so it must come back once
 * per play.
 */
#include "level/ScoreController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Weak.h"
#include "engine/log/Log.h"
#include "engine/scene/Resources.h"
#include "level/ScoreOnEat.h"

namespace gillwick {

ScoreController::~ScoreController() = default;

void ScoreController::Awake() {
    for (ScoreOnEat* soe : gameObject()->GetComponentsInChildren<ScoreOnEat>()) {
        scores.push(soe);
    }
}

void ScoreController::CreateText(engine::Transform* target, const std::string& value,
                                 ScoreOnEat* soe) {
    if (target == nullptr) {
        engine::Log::Error("ScoreController: a text \"" + value + "\" was asked for no place");
        return;
    }
    // A text handed in by the caller must already be out of the queue, as one from GetFromPool is,
    // because PlayText queues it at the end.
    if (soe == nullptr) {
        soe = GetFromPool();
        if (soe == nullptr) {
            return;
        }
    }
    soe->SetText(value);
    engine::Transform& placed = *soe->transform();
    placed.SetParent(nullptr);
    engine::Vec3 at = target->position();
    // Without a parent the local z is the world z, so the text keeps its depth and takes only x
    // and y from the target.
    placed.SetPosition({at.x, at.y, placed.localPosition().z});
    StartRoutine(PlayText(soe));
}

ScoreOnEat* ScoreController::GetFromPool() {
    if (!scores.empty()) {
        ScoreOnEat* soe = scores.front();
        scores.pop();
        return soe;
    }
    engine::Log::Info("NOT FROm POOL");
    engine::GameObject* made =
        engine::Object::Instantiate(engine::Resources::Load(SCORE_GO), transform());
    if (made == nullptr) {
        return nullptr;
    }
    ScoreOnEat* soe = made->GetComponentInChildren<ScoreOnEat>();
    if (soe == nullptr) {
        engine::Log::Error(std::string("ScoreController: template ") + std::string(SCORE_GO) +
                           " has no ScoreOnEat");
        engine::Object::Destroy(made);
    }
    return soe;
}

void ScoreController::ToPool(ScoreOnEat* soe) {
    engine::Transform& parked = *soe->transform();
    parked.SetParent(transform());
    parked.SetPosition(transform()->position());
    scores.push(soe);
}

engine::Routine ScoreController::PlayText(ScoreOnEat* soe) {
    // The text runs its play itself, so the play ends with the text should it go away first.
    engine::Weak<ScoreOnEat> text = soe;
    co_await soe->StartRoutine(soe->Play());
    // The text may have been destroyed during the wait, so the weak handle is asked before it is
    // queued.
    if (text) {
        ToPool(text.Get());
    }
}

}  // namespace gillwick
