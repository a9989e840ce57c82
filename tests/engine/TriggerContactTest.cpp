/*
 * Steps the physics world and checks which trigger callbacks each object hears, in what order, and
 * what happens when a callback changes the world. All objects of a test write to one shared
 * journal, so its order shows the order of calls across objects. A contact begins with Enter,
 * continues with Stay in later steps and ends with Exit, each told to both sides if they can still
 * hear it. Tests clear the journal between steps to look at one step at a time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "support/EngineTest.h"

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Notes every contact it hears as "self>other:Kind"; can react to an Enter.
class ContactLog : public engine::Behaviour {
  public:
    // Must be set before the first contact, since Note uses it without a check. It belongs to the
    // fixture and is shared by the logs.
    std::vector<std::string>* journal = nullptr;
    enum class OnEnter { Nothing, DestroyOther, DeactivateOther, DestroySelf, MoveOtherAway };
    OnEnter reaction = OnEnter::Nothing;

    void OnTriggerEnter2D(Collider2D& other) override {
        // Noted before the reaction, so the entry is made while the other object is still
        // untouched.
        Note("Enter", other);
        GameObject* target = other.gameObject();
        switch (reaction) {
            case OnEnter::Nothing:
                break;
            case OnEnter::DestroyOther:
                Destroy(target);
                break;
            case OnEnter::DeactivateOther:
                target->SetActive(false);
                break;
            case OnEnter::DestroySelf:
                Destroy(gameObject());
                break;
            case OnEnter::MoveOtherAway:
                target->transform().SetPosition({100, 100, 0});
                break;
        }
    }
    void OnTriggerStay2D(Collider2D& other) override { Note("Stay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("Exit", other); }

  private:
    void Note(const char* kind, Collider2D& other) {
        journal->push_back(gameObject()->name() + ">" + other.gameObject()->name() + ":" + kind);
    }
};

class TriggerContactTest : public testing_support::EngineTest {
  protected:
    // Objects on the same layer touch unless a test says otherwise. The boxes are 1 wide by
    // default, so two of them overlap while their centres are less than 1 apart on both axes.
    ContactLog& Box(const char* name, engine::Vec3 at, int layer = 0) {
        GameObject* object = GameObject::Create(name);
        object->SetLayer(layer);
        object->transform().SetPosition(at);
        object->AddComponent<BoxCollider2D>();
        auto& log = object->AddComponent<ContactLog>();
        log.journal = &journal;
        return log;
    }
    // One frame of exactly one physics step.
    void PhysicsStep() { runtime.Frame(0.02); }

    std::vector<std::string> journal;
};

TEST_F(TriggerContactTest, EnterStayExitReachBothObjects) {
    Box("A", {0, 0, 0});
    ContactLog& b = Box("B", {0.5f, 0, 0});
    PhysicsStep();
    // The object created first hears first, and no Stay follows in the step that brought the
    // Enter.
    EXPECT_THAT(journal, ElementsAre("A>B:Enter", "B>A:Enter"));
    journal.clear();
    PhysicsStep();
    EXPECT_THAT(journal, ElementsAre("A>B:Stay", "B>A:Stay"));
    journal.clear();
    b.transform()->SetPosition({3, 0, 0});
    PhysicsStep();
    EXPECT_THAT(journal, ElementsAre("A>B:Exit", "B>A:Exit"));
    journal.clear();
    PhysicsStep();
    EXPECT_THAT(journal, IsEmpty());
}

// Four boxes in one place form six pairs. Two are switched off, Body with Mouth and Other with
// Same, which leaves four pairs and eight entries.
TEST_F(TriggerContactTest, LayerMatrixDecidesWhoTouchesWhom) {
    engine::Physics2D::IgnoreLayerCollision(20, 21);
    engine::Physics2D::IgnoreLayerCollision(22, 22);
    Box("Body", {0, 0, 0}, 20);
    Box("Mouth", {0, 0, 0}, 21);
    Box("Other", {0, 0, 0}, 22);
    Box("Same", {0, 0, 0}, 22);
    PhysicsStep();
    EXPECT_THAT(journal,
                UnorderedElementsAre("Body>Other:Enter", "Other>Body:Enter", "Body>Same:Enter",
                                     "Same>Body:Enter", "Mouth>Other:Enter", "Other>Mouth:Enter",
                                     "Mouth>Same:Enter", "Same>Mouth:Enter"));
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(21, 20)) << "the matrix is symmetric";
}

// Each step would give a different result if part of the transform were ignored: an unscaled
// circle would reach only 0.5 and miss the box at 0.9.
TEST_F(TriggerContactTest, CirclesAndScaledRotatedBoxesUseTheirWorldShape) {
    GameObject* circle = GameObject::Create("Circle");
    circle->AddComponent<CircleCollider2D>().radius = 0.5f;
    circle->transform().SetLocalScale({2, 2, 1});  // radius 1 in the world
    circle->AddComponent<ContactLog>().journal = &journal;
    ContactLog& box = Box("Box", {1.4f, 0, 0});  // half width 0.5: reaches 0.9
    PhysicsStep();
    EXPECT_THAT(journal, ElementsAre("Circle>Box:Enter", "Box>Circle:Enter"));
    journal.clear();

    // Without its scale the box would begin at 1.7 and the contact would end here.
    box.transform()->SetPosition({2.2f, 0, 0});
    box.transform()->SetLocalScale({4, 0.2f, 1});  // 4 wide, 0.2 tall: reaches 0.2
    PhysicsStep();
    EXPECT_THAT(journal, ElementsAre("Circle>Box:Stay", "Box>Circle:Stay"));
    journal.clear();

    box.transform()->SetEulerAngles({0, 0, 90});  // now 0.2 wide: reaches 2.1
    PhysicsStep();
    EXPECT_THAT(journal, ElementsAre("Circle>Box:Exit", "Box>Circle:Exit"));
}

// The two foods overlap each other as well, being 0.4 apart, yet no entry between them appears:
// both are destroyed in the Eater's callbacks before their own pair is told.
TEST_F(TriggerContactTest, DestroyingTheOtherInsideEnterIsSafeAndFinal) {
    ContactLog& eater = Box("Eater", {0, 0, 0});
    eater.reaction = ContactLog::OnEnter::DestroyOther;
    Box("Food1", {0.2f, 0, 0});
    Box("Food2", {-0.2f, 0, 0});
    PhysicsStep();
    // The food was already out of play when its own turn to hear came.
    EXPECT_THAT(journal, ElementsAre("Eater>Food1:Enter", "Eater>Food2:Enter"));
    journal.clear();
    // Further steps would bring out a late Exit for the destroyed food, which must not come.
    PhysicsStep();
    PhysicsStep();
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(GameObject::Find("Food1"), nullptr);
    EXPECT_EQ(runtime.physics().colliderCount(), 1u);
}

TEST_F(TriggerContactTest, DeactivatingOrMovingInsideACallbackEndsTheContactNextStep) {
    ContactLog& first = Box("First", {0, 0, 0});
    first.reaction = ContactLog::OnEnter::DeactivateOther;
    ContactLog& second = Box("Second", {0.1f, 0, 0});
    PhysicsStep();
    // Second is inactive by the time its own Enter is due, so it does not hear it.
    EXPECT_THAT(journal, ElementsAre("First>Second:Enter"));
    journal.clear();
    PhysicsStep();
    // Both sides hear the Exit, even Second, which is still inactive.
    EXPECT_THAT(journal, ElementsAre("First>Second:Exit", "Second>First:Exit"));
    journal.clear();

    // Unlike deactivation, moving leaves Second active, so it still hears its Enter in the same
    // step although it is already far away. The new position counts from the next step, which
    // brings the Exit.
    first.reaction = ContactLog::OnEnter::MoveOtherAway;
    second.gameObject()->SetActive(true);
    PhysicsStep();
    PhysicsStep();
    EXPECT_THAT(journal, ElementsAre("First>Second:Enter", "Second>First:Enter",
                                     "First>Second:Exit", "Second>First:Exit"));
}

// The mirror image of destroying the other: here the destroyed object has already had its turn,
// and the one still to be told is alive.
TEST_F(TriggerContactTest, SelfDestructionInsideEnterStillLetsTheOtherSideHearTheEnter) {
    ContactLog& bomb = Box("Bomb", {0, 0, 0});
    bomb.reaction = ContactLog::OnEnter::DestroySelf;
    Box("Fish", {0.1f, 0, 0});
    PhysicsStep();
    PhysicsStep();
    EXPECT_THAT(journal, ElementsAre("Bomb>Fish:Enter", "Fish>Bomb:Enter"))
        << "destruction waits for the frame's end; an Exit would name a freed collider";
}

TEST_F(TriggerContactTest, DisabledColliderIsInert) {
    Box("A", {0, 0, 0});
    ContactLog& b = Box("B", {0, 0, 0});
    // Disables only the collider; the object and its log stay active, so the silence comes from
    // the collider alone.
    b.GetComponent<BoxCollider2D>()->SetEnabled(false);
    PhysicsStep();
    EXPECT_THAT(journal, IsEmpty());
    b.GetComponent<BoxCollider2D>()->SetEnabled(true);
    PhysicsStep();
    // An Enter rather than a Stay shows that no contact was recorded while the collider was off.
    EXPECT_THAT(journal, ElementsAre("A>B:Enter", "B>A:Enter"));
}

}  // namespace
