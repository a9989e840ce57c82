/*
 * Instantiates the registered fish templates and checks that each comes out with the class, parts,
 * layers and materials the game expects. The fixture registers the templates first, Make turns a
 * resource path into a live object, and ExpectFishParts checks what ordinary fish and player
 * characters share. The tests then add what differs: pooled fish start parked with an inactive
 * mouth, characters start ready to eat, and another look changes the pictures but not the class.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "content/FishTemplates.h"
#include "content/LayerTable.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Resources.h"
#include "level/Fish.h"
#include "level/FishZebra.h"
#include "level/MainFish.h"
#include "level/Mouth.h"
#include "level/MushroomFish.h"
#include "level/NemoFish.h"
#include "level/TypeDefinition.h"
#include "support/EngineTest.h"

namespace {

using gillwick::Fish;
using gillwick::MainFish;
using gillwick::Mouth;
using gillwick::TypeDefinition;
using gillwick::content::FishTemplates;
using gillwick::content::LayerTable;

class FishTemplatesTest : public testing_support::EngineTest {
  protected:
    // Registration has to come before Make, which finds a template only by its resource path.
    FishTemplatesTest() { FishTemplates::RegisterAll(); }

    engine::GameObject& Make(const std::string& path) {
        engine::GameObject* made = engine::Object::Instantiate(engine::Resources::Load(path));
        EXPECT_NE(made, nullptr) << path;
        return *made;
    }

    // What every fish template holds, whatever its kind.
    void ExpectFishParts(engine::GameObject& root, const Fish& fish) {
        EXPECT_NE(root.GetComponent<engine::BoxCollider2D>(), nullptr);
        // A failed ASSERT leaves only this helper, not the test that called it; it is here to stop
        // the lines below from following a null pointer.
        ASSERT_NE(fish.mouth, nullptr);
        EXPECT_EQ(fish.mouth->transform()->parent(), &root.transform());
        EXPECT_NE(fish.mouth->GetComponent<engine::BoxCollider2D>(), nullptr);
        // The mouth sits at the lips, in front of the body's centre.
        EXPECT_GT(fish.mouth->transform()->localPosition().x, 0.3f);
        ASSERT_NE(fish.animator, nullptr);
        EXPECT_EQ(fish.animator->layerCount(), 2);
        ASSERT_NE(fish.armature, nullptr);
        EXPECT_EQ(fish.armature->gameObject()->name(), "Armature");
        EXPECT_NE(fish.bubbles, nullptr);
        EXPECT_NE(fish.stun, nullptr);
        EXPECT_NE(fish.growthParticle, nullptr);
        EXPECT_NE(fish.objRenderer, nullptr);
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
};

TEST_F(FishTemplatesTest, EveryKindIsAFishOfExactlyItsClass) {
    for (const FishTemplates::Kind& kind : FishTemplates::Kinds()) {
        SCOPED_TRACE(std::string(kind.name));
        engine::GameObject& root = Make(FishTemplates::PathOf(kind.name));
        Fish* fish = root.GetComponent<Fish>();
        ASSERT_NE(fish, nullptr);
        // typeid on the dereferenced pointer gives the object's real class, not Fish. name() is
        // spelt differently by each compiler, often with extra characters around the class name,
        // so the kind is searched for inside it.
        std::string className = typeid(*fish).name();
        EXPECT_NE(className.find(std::string(kind.name)), std::string::npos) << className;
        auto* tag = root.GetComponent<TypeDefinition>();
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->typeOfThisObject, kind.type);
        EXPECT_TRUE(fish->inPool);
        EXPECT_FALSE(fish->mouth->mainFishMouth);
        // Parked until the rules place the kind: the mouth touches nothing yet.
        EXPECT_EQ(fish->mouth->gameObject()->layer(), LayerTable::INACTIVE_MOUTH);
        // The frozen overlay stays hidden until the fish freezes.
        EXPECT_FALSE(fish->objRenderer->enabled());
        EXPECT_EQ(fish->materials.size(), 2u);
        ExpectFishParts(root, *fish);
    }
}

TEST_F(FishTemplatesTest, TheThreeCharactersAreTheirClasses) {
    struct Case {
        std::string_view path;
        // A type_info lives as long as the program, so holding it by reference is fine.
        const std::type_info& type;
    };
    for (const Case& c : {Case{FishTemplates::MAIN_FISH1, typeid(MainFish)},
                          Case{FishTemplates::MAIN_FISH2, typeid(gillwick::NemoFish)},
                          Case{FishTemplates::MAIN_FISH3, typeid(gillwick::MushroomFish)}}) {
        SCOPED_TRACE(std::string(c.path));
        engine::GameObject& root = Make(std::string(c.path));
        auto* fish = root.GetComponent<MainFish>();
        ASSERT_NE(fish, nullptr);
        // GetComponent<MainFish> above also accepts the derived characters; comparing the types
        // tells the three apart, so a NemoFish under the first path would fail here.
        EXPECT_EQ(typeid(*fish), c.type);
        EXPECT_EQ(root.GetComponent<TypeDefinition>()->typeOfThisObject,
                  TypeDefinition::ObjectTypes::MainFish);
        EXPECT_FALSE(fish->inPool);
        EXPECT_TRUE(fish->canEat);
        EXPECT_TRUE(fish->mouth->mainFishMouth);
        EXPECT_EQ(fish->mouth->gameObject()->layer(), LayerTable::MAIN_FISH_MOUTH);
        EXPECT_EQ(root.layer(), LayerTable::MAIN_FISH_BODY);
        // Body, outlined skin and frozen body; the renderer shows the first two.
        ASSERT_EQ(fish->materials.size(), 3u);
        EXPECT_FLOAT_EQ(fish->materials[1].GetFloat(engine::Material::OUTLINE),
                        MainFish::NORMAL_OUTLINE);
        EXPECT_EQ(fish->objRenderer->materials.size(), 2u);
        // The frenzy outline must be wider than the normal one, or the two states would look
        // alike.
        EXPECT_GT(fish->frenzyWidth, MainFish::NORMAL_OUTLINE);
        ASSERT_NE(fish->ghost, nullptr);
        EXPECT_FALSE(fish->ghost->activeSelf());
        EXPECT_NE(fish->ghost->GetComponent<engine::Animator>(), nullptr);
        EXPECT_NE(fish->speedBonusParticle, nullptr);
        // About one unit long.
        EXPECT_NEAR(root.GetComponent<engine::BoxCollider2D>()->bounds().Size().x, 0.8f, 0.1f);
        ExpectFishParts(root, *fish);
    }
}

TEST_F(FishTemplatesTest, AnotherLookIsTheSameKindDrawnDifferently) {
    std::string path = FishTemplates::RegisterLook("FishZebra", "predator");
    EXPECT_EQ(path, "Prefabs/Fish/FishZebra/predator");
    // Asking for the look named like the kind itself adds no suffix: the answer is the kind's own
    // path, while "predator" gets a path below it.
    EXPECT_EQ(FishTemplates::RegisterLook("FishZebra", "fishzebra"), "Prefabs/Fish/FishZebra");
    engine::GameObject& root = Make(path);
    Fish* fish = root.GetComponent<Fish>();
    ASSERT_NE(fish, nullptr);
    EXPECT_TRUE(engine::IsExactly<gillwick::FishZebra>(fish));
    // The picture hangs two levels below the root, so the child names Armature and Body are part
    // of what this test fixes; renaming either breaks the lookup.
    auto* body = root.transform()
                     .Find("Armature")
                     ->Find("Body")
                     ->gameObject()
                     ->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(body->sprite(), "fish/predator_body.svg");
    EXPECT_EQ(fish->spriteId, FishTemplates::IconOf("predator"));
    // Together with the line above, this shows that the two looks have different icons; equal
    // icons would pass the first check alone.
    EXPECT_NE(fish->spriteId, FishTemplates::IconOf("fishzebra"));
}

}  // namespace
