/*
 * Checks that raised events reach the right listeners, matched by event name and argument
 * signature. The tests subscribe components with Events::Add, call Events::Raise and look at what
 * the components recorded. Others cover misuse and timing: a wrong signature, removal of something
 * never added, and listeners that go away during or between raises. Misuse shows up in the
 * fixture's errors list, and ListenerCount tells what is still subscribed.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "support/EngineTest.h"

namespace {

using engine::EventName;
using engine::Events;
using engine::GameObject;

// The template arguments are the event's signature, so these constants carry the argument types
// with the name. Tests that pass a plain string name depend on the check at run time.
constexpr EventName<> GOLD_INC{"OnGoldInc"};
constexpr EventName<int> MAIN_FISH_DIE{"OnMainFishDie"};
constexpr EventName<std::vector<std::string>> STATS_WINDOW{"OnCreateStatsWindow"};
constexpr EventName<std::pair<std::string, std::string>> SKIN_OFFER{"CreateSkinOfferWindow"};
constexpr EventName<GameObject*> MAIN_FISH_EAT{"OnMainFishEat"};

// Writes one line per call, so a test can check which handlers ran, how often and with which
// argument.
struct Listener : engine::Behaviour {
    std::vector<std::string> heard;
    void OnGold() { heard.push_back("gold"); }
    void OnDie(int deaths) { heard.push_back("die " + std::to_string(deaths)); }
    void OnStats(const std::vector<std::string>& texts) { heard.push_back(texts.at(2)); }
    void OnOffer(const std::pair<std::string, std::string>& offer) {
        heard.push_back(offer.first + "=" + offer.second);
    }
    void OnEat(GameObject* eaten) { heard.push_back("ate " + eaten->name()); }
    void OnFloat(float) { heard.push_back("float"); }
};

class EventsTest : public testing_support::EngineTest {
  protected:
    Listener& MakeListener(const char* name) {
        return GameObject::Create(name)->AddComponent<Listener>();
    }
};

TEST_F(EventsTest, CarriesEveryKindOfArgumentToListenersInOrderOfAdding) {
    Listener& first = MakeListener("First");
    Listener& second = MakeListener("Second");
    std::vector<std::string> order;
    Events::Add(MAIN_FISH_DIE, &second, &Listener::OnDie);
    Events::Add(MAIN_FISH_DIE, &first, &Listener::OnDie);
    Events::Add(STATS_WINDOW, &first, &Listener::OnStats);
    Events::Add(SKIN_OFFER, &first, &Listener::OnOffer);
    Events::Add(MAIN_FISH_EAT, &first, &Listener::OnEat);

    Events::Raise(MAIN_FISH_DIE, 2);
    // The braces have no type of their own; the constant's signature makes them a vector here and
    // a pair below. OnStats keeps element 2, "250".
    Events::Raise(STATS_WINDOW, {"title", "about", "250"});
    Events::Raise(SKIN_OFFER, {"0_2", "skin_2_fish1_item_id"});
    Events::Raise(MAIN_FISH_EAT, second.gameObject());

    EXPECT_EQ(second.heard, (std::vector<std::string>{"die 2"}));
    EXPECT_EQ(first.heard,
              (std::vector<std::string>{"die 2", "250", "0_2=skin_2_fish1_item_id", "ate Second"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(EventsTest, SignatureMismatchIsLoggedAndChangesNothing) {
    Listener& listener = MakeListener("L");
    // The first Add under a name settles its signature, here one int. OnFloat takes a float, so
    // the second Add is logged and dropped, and the count stays at 1.
    Events::Add("OnMainFishDie", &listener, &Listener::OnDie);
    Events::Add("OnMainFishDie", &listener, &Listener::OnFloat);
    ASSERT_EQ(errors.size(), 1u) << "a second signature under one name is refused";
    EXPECT_EQ(runtime.events().ListenerCount("OnMainFishDie"), 1u);

    // The template argument gives this raise its signature. float does not match int, so OnDie is
    // not run with a converted 1.5.
    Events::Raise<float>("OnMainFishDie", 1.5f);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_TRUE(listener.heard.empty()) << "a raise with the wrong signature calls nobody";

    Events::Raise<int>("OnMainFishDie", 1);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"die 1"}));
}

TEST_F(EventsTest, RemovingFromAnUnknownNameOrAnUnknownListenerIsAnError) {
    Listener& listener = MakeListener("L");
    Events::Remove(GOLD_INC, &listener, &Listener::OnGold);
    EXPECT_EQ(errors.size(), 1u);
    Listener& other = MakeListener("Other");
    Events::Add(GOLD_INC, &other, &Listener::OnGold);
    // By now the name is known, but this listener is not under it: a second error, and other keeps
    // its subscription.
    Events::Remove(GOLD_INC, &listener, &Listener::OnGold);
    EXPECT_EQ(errors.size(), 2u);
    Events::Raise(GOLD_INC);
    EXPECT_EQ(other.heard.size(), 1u);
}

TEST_F(EventsTest, RaiseWithoutListenersDoesNothing) {
    // Unlike a removal, a raise that finds no one is normal and logs nothing.
    Events::Raise(GOLD_INC);
    Events::Raise(MAIN_FISH_DIE, 3);
    EXPECT_TRUE(errors.empty());
}

TEST_F(EventsTest, RemoveAndAddAgainBetweenRaisesDeliversOnce) {
    Listener& listener = MakeListener("L");
    Events::Add(GOLD_INC, &listener, &Listener::OnGold);
    Events::Raise(GOLD_INC);
    // A removal that left the old entry behind would make the second raise write two lines, three
    // in all.
    Events::Remove(GOLD_INC, &listener, &Listener::OnGold);
    Events::Add(GOLD_INC, &listener, &Listener::OnGold);
    Events::Raise(GOLD_INC);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"gold", "gold"}));
}

// Removes another listener from a different event while one is being raised.
struct Remover : engine::Behaviour {
    Listener* victim = nullptr;
    // The unused int is there to fit the signature of MAIN_FISH_DIE. victim must be set before the
    // raise.
    void OnDie(int) { Events::Remove(GOLD_INC, victim, &Listener::OnGold); }
};

TEST_F(EventsTest, ListenerRemovedDuringAnotherRaiseIsNotCalledLater) {
    Listener& victim = MakeListener("Victim");
    Remover& remover = GameObject::Create("Remover")->AddComponent<Remover>();
    remover.victim = &victim;
    Events::Add(GOLD_INC, &victim, &Listener::OnGold);
    Events::Add(MAIN_FISH_DIE, &remover, &Remover::OnDie);

    Events::Raise(MAIN_FISH_DIE, 1);
    Events::Raise(GOLD_INC);
    EXPECT_TRUE(victim.heard.empty());
}

// Removes a listener of the same event, later in the list, during the raise.
struct SameEventRemover : engine::Behaviour {
    Listener* victim = nullptr;
    void OnGold() { Events::Remove(GOLD_INC, victim, &Listener::OnGold); }
};

TEST_F(EventsTest, ListenerRemovedDuringTheSameRaiseIsSkipped) {
    SameEventRemover& remover = GameObject::Create("Remover")->AddComponent<SameEventRemover>();
    Listener& victim = MakeListener("Victim");
    remover.victim = &victim;
    // The remover has to be added first: listeners run in order of adding, so it acts before the
    // victim's turn comes.
    Events::Add(GOLD_INC, &remover, &SameEventRemover::OnGold);
    Events::Add(GOLD_INC, &victim, &Listener::OnGold);
    Events::Raise(GOLD_INC);
    EXPECT_TRUE(victim.heard.empty());
    EXPECT_EQ(runtime.events().ListenerCount("OnGoldInc"), 1u);
}

// Subscribes when enabled and unsubscribes when disabled. calls points to a counter owned by the
// test and must be set before the event is raised.
struct SaveMeListener : engine::Behaviour {
    int* calls = nullptr;
    void OnEnable() override { Events::Add("OnSaveMeSuccesfull", this, &SaveMeListener::OnSaveMe); }
    void OnDisable() override {
        Events::Remove("OnSaveMeSuccesfull", this, &SaveMeListener::OnSaveMe);
    }
    void OnSaveMe() { ++*calls; }
};

TEST_F(EventsTest, OneRaiseReachesEveryActiveListenerAndNoInactiveOne) {
    int levelCalls = 0;
    int menuCalls = 0;
    GameObject* level = GameObject::Create("Controller");
    // Switched off before the component is added, so that the subscription comes from
    // SetActive(true) below. Subscribing twice would give 2 calls for one raise.
    level->SetActive(false);
    level->AddComponent<SaveMeListener>().calls = &levelCalls;
    GameObject* menu = GameObject::Create("MenuController");
    menu->SetActive(false);
    menu->AddComponent<SaveMeListener>().calls = &menuCalls;
    level->SetActive(true);
    menu->SetActive(true);

    Events::Raise("OnSaveMeSuccesfull");
    EXPECT_EQ(levelCalls, 1);
    EXPECT_EQ(menuCalls, 1);

    menu->SetActive(false);
    Events::Raise("OnSaveMeSuccesfull");
    EXPECT_EQ(levelCalls, 2);
    EXPECT_EQ(menuCalls, 1);
}

TEST_F(EventsTest, ListenerDestroyedWithoutRemovingItselfIsSkipped) {
    Listener& listener = MakeListener("Forgetful");
    Events::Add(GOLD_INC, &listener, &Listener::OnGold);
    // Nothing calls Remove here. Once the Step has carried out the destruction, the raise must not
    // call into the dead component; afterwards one error is logged and the entry is gone.
    engine::Object::Destroy(listener.gameObject());
    Step();
    Events::Raise(GOLD_INC);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(runtime.events().ListenerCount("OnGoldInc"), 0u);
}

}  // namespace
