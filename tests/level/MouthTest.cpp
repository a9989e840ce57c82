/*
 * Puts a mouth and one thing for it to touch at the origin, lets the contact happen, and compares
 * the events heard with those expected for that pairing. Each table row picks its two set-up
 * methods through member pointers, so one test body serves the player, a shark, a swimming fish
 * and a jaw whose owner is no fish. Rows with an empty event list check that a contact can pass
 * without raising anything.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "level/FishCandy.h"
#include "level/FishFixture.h"
#include "level/FishGold.h"
#include "level/MainFish.h"
#include "level/Mouth.h"

namespace {

using engine::Vec3;

// Layers as a level places them: the prey is a level-0 kind, the eater a level-1 kind.
constexpr int PLAYER_MOUTH = 13;
constexpr int PREY_BODY = 20;
constexpr int EATER_MOUTH = 23;
constexpr int PLAYER_BODY = 11;
constexpr int SHARK_MOUTH = 14;
constexpr int BONUS = 8;

class MouthTest : public level_test::FishFixture {
  protected:
    MouthTest() {
        engine::LayerMatrix& layers = runtime.physics().layers();
        layers.SetTouch(PLAYER_MOUTH, PREY_BODY, true);
        layers.SetTouch(PLAYER_MOUTH, BONUS, true);
        layers.SetTouch(SHARK_MOUTH, PREY_BODY, true);
        layers.SetTouch(EATER_MOUTH, PREY_BODY, true);
        layers.SetTouch(EATER_MOUTH, PLAYER_BODY, true);
        // This pair is switched on so that EnemyOnSomethingElse is decided by the mouth: with the
        // layers kept apart, its empty event list would prove nothing.
        layers.SetTouch(EATER_MOUTH, BONUS, true);
    }

  public:
    // Something at the origin for a mouth to touch; the cases name them.
    void Prey() {
        auto& prey = SwimmingFish<gillwick::FishGold>("Prey", {});
        prey.SetLayer(0);
    }
    void Player() {
        auto& player = MakeMainFish<>("Player", {});
        player.gameObject()->SetLayer(PLAYER_BODY);
    }
    void Bonus() { MakeBox("Bonus", {}, {0.5f, 0.5f}).SetLayer(BONUS); }

    // Mouths whose jaw lies at the origin.
    void PlayerMouth() {
        // The fish stands 0.7 to the left of the origin, so that its jaw and not its centre meets
        // the touched object.
        auto& player = MakeMainFish<>("Player", {-0.7f, 0, 0});
        player.SetMouthActive();
    }
    void EnemyMouth() {
        auto& eater = SwimmingFish<gillwick::FishCandy>("Eater", {-0.7f, 0, 0});
        eater.SetLayer(1);
        eater.SetMouthActive();
    }
    void SharkMouth() { JawOn(engine::GameObject::Create("Shark"), true); }
    void OrphanMouth() { JawOn(engine::GameObject::Create("Rock"), false); }

  private:
    void JawOn(engine::GameObject* owner, bool shark) {
        engine::GameObject* jaw = engine::GameObject::Create("Jaw", &owner->transform());
        jaw->SetLayer(shark ? SHARK_MOUTH : EATER_MOUTH);
        jaw->AddComponent<engine::BoxCollider2D>().size = {0.2f, 0.2f};
        auto& mouth = jaw->AddComponent<gillwick::Mouth>();
        mouth.shark = shark;
        mouths.push_back(&mouth);
    }
};

// The set-up methods have to be public in MouthTest, because the table takes their addresses from
// outside the class.
struct ContactCase {
    const char* name;
    void (MouthTest::*mouth)();
    void (MouthTest::*touched)();
    std::vector<std::string> events;
};

class MouthContactTest : public MouthTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(MouthContactTest, ContactBecomesTheEventOfItsMouth) {
    const ContactCase& c = GetParam();
    (this->*c.touched)();
    (this->*c.mouth)();
    Step();
    runtime.Frame(0.02);

    EXPECT_EQ(heard, c.events);
    // The collided flag is expected to be up while an event goes out and down again by the end of
    // the frame, also after contacts that raise nothing.
    EXPECT_EQ(mouthCollidedWhileRaising, !c.events.empty());
    for (gillwick::Mouth* mouth : mouths) {
        EXPECT_FALSE(mouth->collided);
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(
    Mouths, MouthContactTest,
    ::testing::Values(
        ContactCase{
            "PlayerOnEnemy", &MouthTest::PlayerMouth, &MouthTest::Prey, {"OnMainFishEat:Prey"}},
        ContactCase{
            "PlayerOnBonus", &MouthTest::PlayerMouth, &MouthTest::Bonus, {"OnMainFishEat:Bonus"}},
        ContactCase{"SharkOnEnemy", &MouthTest::SharkMouth, &MouthTest::Prey, {"OnSharkEat:Prey"}},
        ContactCase{
            "EnemyOnEnemy", &MouthTest::EnemyMouth, &MouthTest::Prey, {"OnFishEat:Eater>Prey"}},
        ContactCase{"EnemyOnPlayer",
                    &MouthTest::EnemyMouth,
                    &MouthTest::Player,
                    {"OnFishEat:Eater>Player"}},
        ContactCase{"EnemyOnSomethingElse", &MouthTest::EnemyMouth, &MouthTest::Bonus, {}},
        ContactCase{"MouthWithoutAFish", &MouthTest::OrphanMouth, &MouthTest::Prey, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
