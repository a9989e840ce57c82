/*
 * Checks when the engine calls the hooks of a Behaviour, and in what order, as objects are
 * created, activated, enabled, reparented and destroyed. A typical test attaches a Recorder, acts
 * on the object or runs frames, then compares the journal with an exact list of calls. Recorders
 * in one test share that journal, so the order between objects shows as well. Clearing it between
 * phases limits the next check to the calls made since. Checks placed before and after a Step
 * separate hooks that fire inside AddComponent or SetActive from those that wait for a frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Weak.h"
#include "support/EngineTest.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using ::testing::ElementsAre;

// Writes every call it receives into a shared journal as "name:Hook".
class Recorder : public Behaviour {
  public:
    // Holds the journal by reference, so it must outlive any hook call that can still reach this
    // component.
    Recorder(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* hook) { journal_.push_back(name_ + ":" + hook); }
    std::vector<std::string>& journal_;
    std::string name_;
};

class LifecycleTest : public testing_support::EngineTest {
  protected:
    // googletest builds a new fixture for each test, so the journal starts empty.
    std::vector<std::string> journal;
};

TEST_F(LifecycleTest, FirstFrameRunsHooksInEngineOrder) {
    GameObject* object = GameObject::Create("A");
    object->AddComponent<Recorder>(journal, "a");
    // Both hooks have already run inside AddComponent, before any frame; Start is absent because
    // it waits for one.
    EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable"));
    journal.clear();

    runtime.Frame(0.02);  // exactly one physics step
    EXPECT_THAT(journal, ElementsAre("a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"));
}

TEST_F(LifecycleTest, ObjectsUnderAnInactiveParentWakeWhenTheParentActivates) {
    GameObject* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("Child", &parent->transform());
    auto& recorder = child->AddComponent<Recorder>(journal, "child");
    EXPECT_TRUE(journal.empty()) << "nothing wakes under an inactive parent";
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    // Running a frame must not wake the child either; only activation does.
    Step();
    EXPECT_TRUE(journal.empty());

    parent->SetActive(true);
    // The wake-up happens inside SetActive. No Start appears, since no frame has run since.
    EXPECT_THAT(journal, ElementsAre("child:Awake", "child:OnEnable"));
    journal.clear();

    child->SetActive(false);
    child->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("child:OnDisable", "child:OnEnable"))
        << "Awake runs only once";
    journal.clear();

    // This call produces the single OnDisable expected below. The parent's off and on that follow
    // would add further entries if activation ignored the behaviour's own enabled flag.
    recorder.SetEnabled(false);
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("child:OnDisable"))
        << "a disabled behaviour hears nothing of its object's activation";
}

TEST_F(LifecycleTest, ParentsActivateBeforeChildren) {
    GameObject* root = GameObject::Create("Root");
    // The root stays inactive while the tree is built, so that one SetActive wakes all three
    // levels and their order can be seen.
    root->SetActive(false);
    root->AddComponent<Recorder>(journal, "root");
    GameObject* child = GameObject::Create("Child", &root->transform());
    child->AddComponent<Recorder>(journal, "child");
    GameObject* grandChild = GameObject::Create("GrandChild", &child->transform());
    grandChild->AddComponent<Recorder>(journal, "grand");

    root->SetActive(true);
    // Each object gets its Awake and OnEnable as a pair before the next level begins; the Awakes
    // are not gathered first.
    EXPECT_THAT(journal, ElementsAre("root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable",
                                     "grand:Awake", "grand:OnEnable"));
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButDoesNotStartUntilEnabled) {
    GameObject* object = GameObject::Create("A");
    // Deactivating first matters: on an active object AddComponent would run Awake and OnEnable
    // before SetEnabled(false) could take effect.
    object->SetActive(false);
    auto& recorder = object->AddComponent<Recorder>(journal, "a");
    recorder.SetEnabled(false);
    object->SetActive(true);
    Step();
    // Awake depends on the object being active, not on the enabled flag, while OnEnable, Start and
    // the frame hooks need both.
    EXPECT_THAT(journal, ElementsAre("a:Awake"));
    journal.clear();

    recorder.SetEnabled(true);
    Step();
    EXPECT_THAT(journal,
                ElementsAre("a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"));
}

// Adds a new object from inside a running Update. The flag limits this to the first call, so later
// frames add nothing to the journal but the hooks of that one object.
class Spawner : public Behaviour {
  public:
    explicit Spawner(std::vector<std::string>& journal) : journal_(journal) {}
    void Update() override {
        if (!spawned_) {
            spawned_ = true;
            GameObject::Create("Spawned")->AddComponent<Recorder>(journal_, "new");
        }
    }

  private:
    std::vector<std::string>& journal_;
    bool spawned_ = false;
};

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    GameObject::Create("Spawner")->AddComponent<Spawner>(journal);
    Step();
    // AddComponent wakes the newcomer on the spot, but the frame in progress gives it neither
    // Start nor LateUpdate.
    EXPECT_THAT(journal, ElementsAre("new:Awake", "new:OnEnable"));
    journal.clear();
    Step();
    EXPECT_THAT(journal,
                ElementsAre("new:Start", "new:FixedUpdate", "new:Update", "new:LateUpdate"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* object = GameObject::Create("A");
    object->AddComponent<Recorder>(journal, "a");
    GameObject* child = GameObject::Create("Child", &object->transform());
    child->AddComponent<Recorder>(journal, "child");
    // Weak handles can be tested after the objects are gone, when the raw pointers may no longer
    // be dereferenced.
    engine::Weak<GameObject> weakObject(object);
    engine::Weak<GameObject> weakChild(child);
    // Gets Awake, OnEnable and Start out of the way, so the final list holds just the last frame
    // and the teardown.
    Step();
    journal.clear();

    engine::Object::Destroy(object);
    EXPECT_TRUE(weakObject) << "still alive until the frame ends";
    EXPECT_TRUE(object->IsBeingDestroyed());
    EXPECT_EQ(GameObject::Find("A"), object);

    // Destroying the parent takes the child with it. Each phase visits the parent and then the
    // child, and both OnDisable calls come before the first OnDestroy.
    Step();
    EXPECT_FALSE(weakObject);
    EXPECT_FALSE(weakChild);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    // It still took part in its last frame, then was torn down.
    EXPECT_THAT(journal,
                ElementsAre("a:FixedUpdate", "child:FixedUpdate", "a:Update", "child:Update",
                            "a:LateUpdate", "child:LateUpdate", "a:OnDisable", "child:OnDisable",
                            "a:OnDestroy", "child:OnDestroy"));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject* object = GameObject::Create("A");
    auto& recorder = object->AddComponent<Recorder>(journal, "a");
    engine::Weak<Recorder> weak(&recorder);
    engine::Object::Destroy(&recorder);
    engine::Object::Destroy(&recorder);  // twice is harmless
    Step();
    // The reference is dangling by now, so only the weak handle is asked.
    EXPECT_FALSE(weak);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(GameObject::Find("A"), object);
}

// Destroys and deactivates its own object while its Update is still on the stack. The second
// gameObject() call works because Destroy merely marks the object until the frame ends.
class SelfDestroyer : public Behaviour {
  public:
    void Update() override {
        Destroy(gameObject());
        gameObject()->SetActive(false);
    }
};

TEST_F(LifecycleTest, DestroyAndDeactivateFromOwnUpdateIsSafe) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<SelfDestroyer>();
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Recorder>(journal, "b");
    Step(3);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    // B must be updated in all three frames, including the one in which A drops out during the
    // update pass.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b:Update"), 3);
}

struct Fish : Behaviour {};
struct GoldFish : Fish {};

TEST_F(LifecycleTest, ComponentLookupsAndExactClass) {
    GameObject* root = GameObject::Create("Root");
    GameObject* hidden = GameObject::Create("Hidden", &root->transform());
    hidden->SetActive(false);
    auto& gold = hidden->AddComponent<GoldFish>();
    GameObject* shown = GameObject::Create("Shown", &root->transform());
    auto& plain = shown->AddComponent<Fish>();

    // Hidden comes first among the children but is inactive, so the search goes on to Shown.
    // Passing true admits inactive objects, and Hidden's component is then the first match.
    EXPECT_EQ(root->GetComponentInChildren<Fish>(), &plain) << "inactive objects are skipped";
    EXPECT_EQ(root->GetComponentInChildren<Fish>(true), &gold);
    EXPECT_EQ(root->GetComponentsInChildren<Fish>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Fish>(true).size(), 2u);
    EXPECT_EQ(hidden->GetComponent<Fish>(), &gold) << "subclasses match GetComponent";
    EXPECT_TRUE(engine::IsExactly<GoldFish>(&gold));
    EXPECT_FALSE(engine::IsExactly<Fish>(&gold));
    // Find passes over inactive objects, unlike GetComponent called directly on one.
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("Shown"), shown);
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPlaceAndFollowsActivation) {
    GameObject* a = GameObject::Create("A");
    a->transform().SetLocalPosition({10, 0, 0});
    a->transform().SetLocalScale({2, 2, 1});
    GameObject* b = GameObject::Create("B");
    b->transform().SetPosition({12, 4, 0});
    b->AddComponent<Recorder>(journal, "b");
    journal.clear();
    a->SetActive(false);

    // By default the world position is kept and the local one recomputed: (12 - 10) / 2 = 1 and (4
    // - 0) / 2 = 2.
    b->transform().SetParent(&a->transform());
    EXPECT_EQ(b->transform().localPosition(), engine::Vec3(1, 2, 0));
    EXPECT_EQ(b->transform().position(), engine::Vec3(12, 4, 0));
    EXPECT_THAT(journal, ElementsAre("b:OnDisable")) << "moved under an inactive parent";
    EXPECT_EQ(a->transform().childCount(), 1);

    // With false the local numbers are kept instead, so (1, 2, 0) becomes the world position. The
    // object is active again because its own flag was never cleared.
    b->transform().SetParent(nullptr, false);
    EXPECT_EQ(b->transform().position(), engine::Vec3(1, 2, 0));
    EXPECT_TRUE(b->activeInHierarchy());
}

}  // namespace
