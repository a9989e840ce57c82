/*
 * Checks how the rule table is looked up by fish and filtered into lists of kinds. Tests fill the
 * table through Row(), which makes a representative fish and its rule, and use Object() for fish
 * without a row. The checks compare addresses, so they prove which row or representative is
 * returned and in what order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "level/Fish.h"
#include "level/FishCock.h"
#include "level/FishDark.h"
#include "level/FishGold.h"
#include "level/FishSimple.h"
#include "level/FishSimple2.h"
#include "level/FishZebra.h"
#include "level/FreezeFish.h"
#include "level/LevelRules.h"
#include "level/TypeDefinition.h"
#include "support/EngineTest.h"

namespace gillwick {
namespace {

using ObjectTypes = TypeDefinition::ObjectTypes;

class LevelRulesTest : public testing_support::EngineTest {
  protected:
    LevelRulesTest() { table = &engine::GameObject::Create("Rules")->AddComponent<LevelRules>(); }

    // A level object of the kind, tagged `tag` unless none is given.
    template <class T>
    T& Object(std::optional<ObjectTypes> tag = ObjectTypes::Enemy) {
        engine::GameObject* object = engine::GameObject::Create("Object" + std::to_string(made++));
        T& fish = object->AddComponent<T>();
        // Without a tag the object gets no TypeDefinition at all, which is a different case from a
        // tag that is not Enemy.
        if (tag) {
            object->AddComponent<TypeDefinition>().typeOfThisObject = *tag;
        }
        return fish;
    }

    template <class T>
    T& Row(int level, std::vector<int> limit, std::optional<ObjectTypes> tag = ObjectTypes::Enemy,
           int score = 0) {
        T& representative = Object<T>(tag);
        LevelRule rule;
        rule.ruleObject = &representative;
        rule.level = level;
        rule.limit = std::move(limit);
        rule.score = score;
        // The row is copied into the table but keeps pointing at the representative, which is what
        // the lists return.
        table->rules.push_back(rule);
        return representative;
    }

    LevelRules* table = nullptr;
    int made = 0;
};

TEST_F(LevelRulesTest, RuleOfAFishIsTheFirstRowOfExactlyItsClass) {
    Row<FishSimple>(0, {1, 1, 1}, ObjectTypes::Enemy, 1);
    Row<FishGold>(1, {1, 1, 1}, ObjectTypes::Enemy, 5);
    // A second row for the same class never decides anything.
    Row<FishSimple>(2, {9, 9, 9}, ObjectTypes::Enemy, 9);

    struct Case {
        const char* what;
        const MyObject* fish;
        const LevelRule* expected;
    };
    // Row addresses are taken only after the last Row() call, since another push_back could move
    // the rows; Object() adds none.
    const Case cases[] = {
        {"another FishSimple than the representative", &Object<FishSimple>(), &table->rules[0]},
        {"a FishGold", &Object<FishGold>(), &table->rules[1]},
        {"a subclass of FishSimple is its own kind", &Object<FishSimple2>(), nullptr},
        {"a kind without a row", &Object<FishCock>(), nullptr},
        {"no fish at all", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table->GetLevelRuleByFish(c.fish), c.expected) << c.what;
    }
    EXPECT_EQ(table->GetLevelRuleByFish(&Object<FishSimple>())->score, 1);
}

// Level 0 has five rows here, of which the debuff, the untagged and the danger one drop out.
TEST_F(LevelRulesTest, LevelListsHoldOnlyPlainEnemiesInRowOrder) {
    FishSimple& simple = Row<FishSimple>(0, {1, 1, 1});
    Row<FreezeFish>(0, {1, 1, 1}, ObjectTypes::EnemyWithDebuff);
    Row<FishGold>(0, {1, 1, 1}, std::nullopt);
    Row<FishZebra>(0, {1, 1, 1}, ObjectTypes::Danger);
    FishCock& cock = Row<FishCock>(0, {1, 1, 1});
    FishDark& dark = Row<FishDark>(1, {1, 1, 1});

    EXPECT_EQ(table->GetFishesForNewLevel(0), (std::vector<Fish*>{&simple, &cock}));
    EXPECT_EQ(table->GetFishesForNewLevel(1), (std::vector<Fish*>{&dark}));
    EXPECT_TRUE(table->GetFishesForNewLevel(2).empty());
}

// A kind starts when its tag is Enemy, its level is not above 0 and the first number of its limit
// is above 0. FishGold fails on its limit {0, 4, 4}, FishDark on level 1, and an empty limit
// counts as absent.
TEST_F(LevelRulesTest, StartListIsEdibleKindsThatSwimAtTheFirstGrowthLevel) {
    FishSimple& belowAll = Row<FishSimple>(-1, {3, 0, 0});
    FishGold& absentAtFirst = Row<FishGold>(0, {0, 4, 4});
    FishCock& atFirst = Row<FishCock>(0, {2, 2, 2});
    Row<FishDark>(1, {5, 5, 5});
    Row<FreezeFish>(-1, {4, 4, 4}, ObjectTypes::EnemyWithDebuff);
    Row<FishZebra>(0, {2, 2, 2}, std::nullopt);
    FishSimple2& noLimits = Row<FishSimple2>(0, {});

    EXPECT_EQ(table->GetFishesForStart(), (std::vector<Fish*>{&belowAll, &atFirst}));
    // A kind absent at the first growth level still gets the layers of its rule level.
    EXPECT_EQ(table->GetFishesForNewLevel(0),
              (std::vector<Fish*>{&absentAtFirst, &atFirst, &noLimits}));
    // The level must match exactly: -1 has a list of its own and is not folded into level 0.
    EXPECT_EQ(table->GetFishesForNewLevel(-1), (std::vector<Fish*>{&belowAll}));
}

}  // namespace
}  // namespace gillwick
