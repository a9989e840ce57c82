/*
 * Builds a level scene around a bonus controller so that tests can pool bonuses, touch them and
 * watch where they end up. The constructor registers the templates, creates the pools, prepares
 * the level and then wires the controller to walls, pools and stage. A test calls Make or
 * PoolBonus before StartLevel, then drives frames and asks OnStage, Pooled, Cached and ShownPopup
 * what happened. Whether a bonus or pop-up is out or put away is read from its parent transform,
 * so the pool and stage objects are the state these helpers share.
 */
#pragma once

#include <string>
#include <vector>

#include "content/BonusTemplates.h"
#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "level/Bonus.h"
#include "level/BonusController.h"
#include "level/GameController.h"
#include "level/LevelSceneFixture.h"
#include "level/Quest.h"
#include "level/ScoreController.h"
#include "level/ScoreOnEat.h"

namespace level_test {

// The level scene with its bonuses: the pop-up texts on "ScorePool", the bonus pools below the
// stage, the note icon, and a bonus controller on "Controller" beside the level controller.
// Bonuses are made from the game's templates; tests add them before StartLevel().
class BonusScene : public LevelScene {
  protected:
    // The three pools sit at different heights, so a parked bonus can be told by position alone.
    // The rising-bonus test compares a returned bonus with BONUS_POOL_AT.
    static constexpr engine::Vec3 BONUS_POOL_AT{0.0f, -40.0f, 0.0f};
    static constexpr engine::Vec3 AFTER_LEVEL_POOL_AT{0.0f, -44.0f, 0.0f};
    static constexpr engine::Vec3 MUSIC_POOL_AT{0.0f, -48.0f, 0.0f};
    static constexpr engine::Vec3 NOTE_HOME{30.0f, 30.0f, -2.0f};
    static constexpr int POPUPS = 4;

    BonusScene() {
        // Registration comes first because the note effect and the sample coin below are both
        // loaded from these templates.
        gillwick::content::BonusTemplates::RegisterAll();
        AddScorePool();
        bonusPool = Pool("BonusPool", BONUS_POOL_AT);
        afterLevelPool = Pool("AfterLevelBonusPool", AFTER_LEVEL_POOL_AT);
        musicPool = Pool("MusicPool", MUSIC_POOL_AT);
        bonusStage = engine::GameObject::Create("Bonuses");
        noteEffect = engine::Object::Instantiate(
            engine::Resources::Load(gillwick::content::BonusTemplates::MUSIC_EFFECT));
        noteEffect->transform().SetPosition(NOTE_HOME);

        engine::GameObject& object = PrepareLevel();
        bonuses = &object.AddComponent<gillwick::BonusController>();
        bonuses->leftWall = leftWall;
        bonuses->upWall = upWall;
        bonuses->rightWall = rightWall;
        bonuses->downWall = downWall;
        bonuses->bonusPool = bonusPool;
        bonuses->afterLevelBonusPool = afterLevelPool;
        bonuses->bonusesGO = bonusStage;
        bonuses->musicPool = musicPool;
        bonuses->gc = controller;
        // A spare coin used as a measure. It hangs under samples, outside the pools, and the tests
        // read its collider bounds to work out start and end heights.
        bonuses->bonusSize = &Make("CoinBonus", samples);
        controller->bonusController = bonuses;
        engine::Events::Add(gillwick::GameEvents::ON_GOLD_INC, this, &BonusScene::HeardGold);
        engine::Events::Add(gillwick::GameEvents::ON_DIAMOND_INC, this, &BonusScene::HeardGem);
    }

    // A bonus of the kind from its template, under parent (the random pool by default).
    gillwick::Bonus& Make(const std::string& kind, engine::GameObject* parent = nullptr) {
        // A null parent means bonusPool, so that pool has to exist before the first such call. The
        // template must carry a Bonus or a type derived from it, because the component is
        // dereferenced at once.
        engine::GameObject* made = engine::Object::Instantiate(
            engine::Resources::Load(gillwick::content::BonusTemplates::PathOf(kind)),
            &(parent != nullptr ? parent : bonusPool)->transform());
        auto* bonus = made->GetComponent<gillwick::Bonus>();
        bonus->gc = controller;
        return *bonus;
    }

    // The probability is on a scale of 0 to 100: in the roll test 0 keeps a bonus pooled and 100
    // brings it out. The time is the length of a timed effect in seconds, left at 0 for kinds
    // tested without one.
    gillwick::Bonus& PoolBonus(const std::string& kind, float probability, int time = 0) {
        gillwick::Bonus& bonus = Make(kind);
        bonus.probability = probability;
        bonus.time = time;
        return bonus;
    }

    // The player's mouth touches the bonus, as the mouth reports it.
    void Touch(gillwick::Bonus& bonus) {
        // The touch goes through the event, and listeners have run when Raise returns: the payout
        // test reads canEat directly afterwards.
        engine::Events::Raise(gillwick::GameEvents::ON_MAIN_FISH_EAT, bonus.gameObject());
    }

    bool OnStage(const gillwick::Bonus& bonus) const {
        return bonus.transform()->parent() == &bonusStage->transform();
    }
    // Both halves must agree: the controller lists the bonus exactly once and its transform hangs
    // under the pool. A bonus listed twice therefore counts as not pooled.
    bool Pooled(const gillwick::Bonus& bonus) const {
        const auto& list = bonuses->bonusesInPool;
        return std::count(list.begin(), list.end(), &bonus) == 1 &&
               bonus.transform()->parent() == &bonusPool->transform();
    }

    // Steps until the condition holds or the frames run out; whether it came true.
    template <class Condition>
    bool StepUntil(Condition condition, int frames = 1200) {
        // A condition that already holds costs no frame. It is evaluated once more after the loop,
        // so it must bear being called twice in the same state. The default of 1200 frames is 20
        // seconds at 60 frames a second.
        for (int i = 0; i < frames && !condition(); ++i) {
            Step();
        }
        return condition();
    }

    static int Cached(std::string_view item) {
        return gillwick::App::GetCachedCurrencyById(item)->value;
    }

    // A pop-up in use is one that has left scorePool. The first such one in creation order is
    // returned, or null when all of them are home.
    gillwick::ScoreOnEat* ShownPopup() const {
        for (gillwick::ScoreOnEat* popup : popups) {
            if (popup->transform()->parent() != &scorePool->transform()) {
                return popup;
            }
        }
        return nullptr;
    }

    gillwick::BonusController* bonuses = nullptr;
    engine::GameObject* bonusPool = nullptr;
    engine::GameObject* afterLevelPool = nullptr;
    engine::GameObject* musicPool = nullptr;
    engine::GameObject* bonusStage = nullptr;
    engine::GameObject* noteEffect = nullptr;
    engine::GameObject* scorePool = nullptr;
    std::vector<gillwick::ScoreOnEat*> popups;
    int goldRaised = 0;
    int gemsRaised = 0;

  private:
    engine::GameObject* Pool(const std::string& name, engine::Vec3 at) {
        engine::GameObject* pool = engine::GameObject::Create(name);
        pool->transform().SetPosition(at);
        return pool;
    }

    // The pop-up texts: a number with a coin, a gem and a power-up icon, all icons hidden.
    void AddScorePool() {
        scorePool = engine::GameObject::Create("ScorePool");
        // The pool object stays inactive until every text has its icons and frames.
        scorePool->SetActive(false);
        scorePool->transform().SetPosition({0.0f, -30.0f, 0.0f});
        for (int i = 0; i < POPUPS; ++i) {
            engine::GameObject* text =
                engine::GameObject::Create("Popup" + std::to_string(i), &scorePool->transform());
            auto& soe = text->AddComponent<gillwick::ScoreOnEat>();
            soe.text = &text->AddComponent<engine::TextMesh>();
            auto icon = [text](const char* name) {
                engine::GameObject* object = engine::GameObject::Create(name, &text->transform());
                object->SetActive(false);
                return &object->AddComponent<engine::SpriteRenderer>();
            };
            soe.coin = icon("Coin");
            soe.diamond = icon("Gem");
            soe.spell = icon("Spell");
            // Six names, spell0.svg to spell5.svg, cover the highest frame the payout test
            // expects, which is 5 for GhostBonus.
            for (int frame = 0; frame < 6; ++frame) {
                soe.spellFrames.push_back("spell" + std::to_string(frame) + ".svg");
            }
            popups.push_back(&soe);
        }
        // The pool gathers the texts that are active when it wakes.
        scorePool->SetActive(true);
        scorePool->AddComponent<gillwick::ScoreController>();
    }

    void HeardGold() { ++goldRaised; }
    void HeardGem() { ++gemsRaised; }
};

}  // namespace level_test
