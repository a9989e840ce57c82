/*
 * Loads small scenes built by callbacks and checks what is replaced, what survives and when the
 * load is reported, then instantiates a template. The load calls only request a change; Step runs
 * the frame in which it takes effect, so the tests look both before and after it. Build indices
 * follow the order of registration in the fixture: splash is 0 and menu is 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Resources;

struct Marker : engine::Behaviour {
    std::vector<std::string>* journal = nullptr;
    std::string label;
    // The child count records how much of the hierarchy existed at the moment of waking.
    void Awake() override {
        if (journal != nullptr) {
            journal->push_back(label + " awake, parent has " +
                               std::to_string(transform()->childCount()) + " children");
        }
    }
};

class SceneTest : public testing_support::EngineTest {
  protected:
    SceneTest() {
        runtime.scenes().AddToBuild("splash", [](engine::Scene&) { GameObject::Create("Logo"); });
        runtime.scenes().AddToBuild("menu", [](engine::Scene&) { GameObject::Create("Menu"); });
        runtime.scenes().AddSceneLoaded([this](int index) { loaded.push_back(index); });
    }
    std::vector<int> loaded;
};

TEST_F(SceneTest, LoadReplacesTheSceneButKeepsObjectsMarkedToSurvive) {
    runtime.scenes().LoadScene(0);
    Step();
    ASSERT_NE(GameObject::Find("Logo"), nullptr);
    GameObject* manager = GameObject::Create("SoundManager");
    // Has to come before the frame that performs the load, or the manager would go the way of
    // Logo.
    engine::Object::DontDestroyOnLoad(manager);

    runtime.scenes().LoadScene("menu");
    EXPECT_NE(GameObject::Find("Logo"), nullptr) << "the load happens at the next frame";
    Step();
    EXPECT_EQ(GameObject::Find("Logo"), nullptr);
    EXPECT_NE(GameObject::Find("Menu"), nullptr);
    // Comparing with the old pointer shows that the same object survived, not a new one of the
    // same name.
    EXPECT_EQ(GameObject::Find("SoundManager"), manager);
    EXPECT_EQ(runtime.scenes().activeScene().buildIndex(), 1);
    EXPECT_EQ(loaded, (std::vector<int>{0, 1}));
}

TEST_F(SceneTest, AsyncLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    auto operation = runtime.scenes().LoadSceneAsync("menu");
    ASSERT_NE(operation, nullptr);
    operation->SetAllowSceneActivation(false);
    Step(10);
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(GameObject::Find("Menu"), nullptr);

    operation->SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    EXPECT_NE(GameObject::Find("Menu"), nullptr);
    EXPECT_EQ(loaded, (std::vector<int>{1}));
}

TEST_F(SceneTest, UnknownScenesAndTemplatesAreLoggedNotFatal) {
    runtime.scenes().LoadScene(7);
    runtime.scenes().LoadScene("nowhere");
    EXPECT_EQ(runtime.scenes().LoadSceneAsync("nowhere"), nullptr);
    EXPECT_EQ(Resources::Load("Prefabs/Nothing"), nullptr);
    EXPECT_EQ(engine::Object::Instantiate(nullptr), nullptr);
    // Gives a wrongly queued load a frame to run in, so that the empty list below means something.
    Step();
    // One error for each of the five calls above: index 7, the unknown name twice, the missing
    // template and the null one.
    EXPECT_EQ(errors.size(), 5u);
    EXPECT_TRUE(loaded.empty());
}

TEST_F(SceneTest, TemplateInstancesAreNamedAfterTheTemplateAndWakeWhenComplete) {
    std::vector<std::string> journal;
    // The fields are set after AddComponent and the child is made last, so the journal can show
    // the label and one child only if Awake waits until this function has finished.
    Resources::Register("Prefabs/Menu/Settings", [&journal](GameObject& root) {
        auto& marker = root.AddComponent<Marker>();
        marker.journal = &journal;
        marker.label = "root";
        GameObject::Create("Close", &root.transform());
    });
    GameObject* parent = GameObject::Create("UI");
    GameObject* window =
        engine::Object::Instantiate(Resources::Load("Prefabs/Menu/Settings"), &parent->transform());
    ASSERT_NE(window, nullptr);
    // The name is the last part of the path the template was registered under.
    EXPECT_EQ(window->name(), "Settings");
    EXPECT_EQ(window->transform().parent(), &parent->transform());
    EXPECT_EQ(journal, (std::vector<std::string>{"root awake, parent has 1 children"}));
    EXPECT_NE(GameObject::Find("Close"), nullptr);
}

}  // namespace
