#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "level/Fish.h"
#include "level/MainFish.h"
#include "level/Mouth.h"
#include "level/MovableObject.h"
#include "support/EngineTest.h"

namespace level_test {

// The animation layers every fish template carries: a swim loop paced by "swimspeed", and the
// eating layer that bites while "eat" is set and rests once it is cleared.
inline std::shared_ptr<const engine::AnimatorController> FishController() {
    using Condition = engine::AnimatorControllerBuilder::Condition;
    engine::AnimatorControllerBuilder fish("TestFish");
    fish.AddBool("eat").AddFloat("swimspeed", 1.0f).AddBool("ability");
    int swim = fish.AddLayer("Swim");
    fish.AddState(swim, {.name = "Swim", .speedParameter = "swimspeed"});
    int action = fish.AddLayer("Action");
    fish.AddState(action, {.name = "Action.Off"});
    fish.AddState(action, {.name = "Action.Eat", .loop = false, .length = 0.1f});
    fish.AddState(action, {.name = "Action.EatEnd", .loop = false, .length = 0.1f});
    fish.AddTransition(
        action,
        {.from = "Action.Off", .to = "Action.Eat", .conditions = {Condition::IsTrue("eat")}});
    fish.AddTransition(action, {.from = "Action.Eat", .to = "Action.EatEnd", .exitTime = 1.0f});
    fish.AddTransition(
        action,
        {.from = "Action.EatEnd", .to = "Action.Off", .conditions = {Condition::IsFalse("eat")}});
    return fish.Build();
}

inline engine::Material MaterialShowing(const std::string& picture) {
    engine::Material material;
    material.name = picture;
    material.mainTexture = picture;
    return material;
}

// Builds fish by hand the way the templates do, and writes down every swimmer event it hears
// as "Event:object" lines in the order they were raised.
class FishFixture : public testing_support::EngineTest {
  protected:
    FishFixture() {
        using namespace gillwick;
        // Nothing touches unless a test says which layers meet.
        for (int layer = 0; layer < engine::LayerMatrix::LAYER_COUNT; ++layer) {
            runtime.physics().layers().TouchNothing(layer);
        }
        engine::Events::Add(GameEvents::ON_POSITION, this, &FishFixture::HeardPosition);
        engine::Events::Add(GameEvents::KILL_ENEMY, this, &FishFixture::HeardKill);
        engine::Events::Add(GameEvents::POST_KILL, this, &FishFixture::HeardPostKill);
        engine::Events::Add(GameEvents::ON_MAIN_FISH_EAT, this, &FishFixture::HeardMainFishEat);
        engine::Events::Add(GameEvents::ON_SHARK_EAT, this, &FishFixture::HeardSharkEat);
        engine::Events::Add(GameEvents::ON_FISH_EAT, this, &FishFixture::HeardFishEat);
        engine::Events::Add(GameEvents::DIE_ON_TUTOR, this, &FishFixture::HeardDieOnTutor);
        engine::Events::Add(GameEvents::ON_LEVEL_UP, this, &FishFixture::HeardLevelUp);
    }

    // A fish at `at` with a 1 x 1 body collider, a body part with its 1 x 0.5 overlay renderer,
    // a mouth 0.7 in front of it (clear of its own body) on the default mouth layer, an animator
    // and its three effects.
    template <class T>
    T& MakeFish(const std::string& name, engine::Vec3 at = {}) {
        engine::GameObject* root = engine::GameObject::Create(name);
        root->transform().SetPosition(at);
        root->AddComponent<engine::BoxCollider2D>();
        T& fish = root->AddComponent<T>();

        engine::GameObject* body = engine::GameObject::Create(name + "/Body", &root->transform());
        fish.armature = &body->transform();
        fish.objRenderer = &body->AddComponent<engine::SpriteRenderer>();
        fish.objRenderer->size = {1.0f, 0.5f};

        engine::GameObject* mouth = engine::GameObject::Create(name + "/Mouth", &root->transform());
        mouth->transform().SetLocalPosition({0.7f, 0.0f, 0.0f});
        mouth->AddComponent<engine::BoxCollider2D>().size = {0.2f, 0.2f};
        fish.mouth = &mouth->AddComponent<gillwick::Mouth>();
        mouths.push_back(fish.mouth);
        mouth->SetLayer(fish.basyMouthLayer);

        fish.animator = &root->AddComponent<engine::Animator>(FishController());
        fish.bubbles = &MakeEffect(name + "/Bubbles", root);
        fish.stun = &MakeEffect(name + "/Stun", root);
        fish.growthParticle = &MakeEffect(name + "/Growth", root);
        fish.materials = {MaterialShowing("normal.svg"), MaterialShowing("frozen.svg")};
        return fish;
    }

    // The player's fish: its renderer is the body with two sub-materials, and the template
    // marks its mouth as the player's.
    template <class T = gillwick::MainFish>
    T& MakeMainFish(const std::string& name = "Player", engine::Vec3 at = {}) {
        T& fish = MakeFish<T>(name, at);
        fish.inPool = false;
        fish.mouth->mainFishMouth = true;
        fish.materials = {MaterialShowing("body.svg"), MaterialShowing("skin.svg"),
                          MaterialShowing("ice.svg")};
        fish.objRenderer->materials = {fish.materials[0], fish.materials[1]};
        fish.frenzyWidth = 0.3f;
        return fish;
    }

    // A fish that has started and been sent on its way from `from`.
    template <class T>
    T& SwimmingFish(const std::string& name, engine::Vec3 from) {
        T& fish = MakeFish<T>(name, from);
        Step();
        fish.ToStartPosition(from);
        return fish;
    }

    // A stand-alone box an eater's mouth homes on.
    engine::GameObject& MakeBox(const std::string& name, engine::Vec3 at,
                                engine::Vec2 size = {0.2f, 0.2f}) {
        engine::GameObject* box = engine::GameObject::Create(name);
        box->transform().SetPosition(at);
        box->AddComponent<engine::BoxCollider2D>().size = size;
        return *box;
    }

    std::vector<std::string> heard;
    // The dying fish's body scale at the moment "KillEnemy" was raised.
    engine::Vec3 scaleAtKill;
    bool mouthCollidedWhileRaising = false;
    std::vector<gillwick::Mouth*> mouths;

  private:
    engine::ParticleSystem& MakeEffect(const std::string& name, engine::GameObject* parent) {
        return engine::GameObject::Create(name, &parent->transform())
            ->AddComponent<engine::ParticleSystem>();
    }

    void HeardPosition(engine::GameObject* object) {
        heard.push_back("OnPosition:" + object->name());
    }
    void HeardKill(gillwick::MovableObject* swimmer) {
        if (auto* fish = dynamic_cast<gillwick::Fish*>(swimmer)) {
            scaleAtKill = fish->armature->localScale();
        }
        heard.push_back("KillEnemy:" + swimmer->gameObject()->name());
    }
    void HeardPostKill(gillwick::MovableObject* eater, gillwick::MovableObject* target) {
        heard.push_back("PostKill:" + eater->gameObject()->name() + ">" +
                        target->gameObject()->name());
    }
    void HeardMainFishEat(engine::GameObject* touched) {
        NoteMouth();
        heard.push_back("OnMainFishEat:" + touched->name());
    }
    void HeardSharkEat(engine::Collider2D* collider) {
        NoteMouth();
        heard.push_back("OnSharkEat:" + collider->gameObject()->name());
    }
    void HeardFishEat(const std::vector<gillwick::Fish*>& pair) {
        NoteMouth();
        heard.push_back("OnFishEat:" + pair.at(0)->gameObject()->name() + ">" +
                        pair.at(1)->gameObject()->name());
    }
    void HeardDieOnTutor() { heard.push_back("DieOnTutor"); }
    void HeardLevelUp() { heard.push_back("OnLevelUp"); }

    // Whether a mouth of the scene says it is handing a contact on right now.
    void NoteMouth() {
        for (gillwick::Mouth* mouth : mouths) {
            mouthCollidedWhileRaising = mouthCollidedWhileRaising || mouth->collided;
        }
    }
};

}  // namespace level_test
