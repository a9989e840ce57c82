/*
 * Checks which objects a mission counts, and how the mission list shows progress and stars. The
 * first tests drive single quests by hand against a mission and score of their own. The others use
 * the catalogue's stores: a play is started, its scores are set and settled through AfterScore,
 * the level is ended, and a list built from the template is read back. The layout tests add the
 * real language files and font, and measure where text, icons and progress end up in each row.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/QuestListTemplate.h"
#include "core/App.h"
#include "core/GameFixture.h"
#include "economy/LevelUpAssets.h"
#include "economy/LevelUpStore.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMeasure.h"
#include "engine/render/TextMesh.h"
#include "engine/sdl/SdlTextMetrics.h"
#include "level/CoinBonus.h"
#include "level/ComboQuest.h"
#include "level/FishGold.h"
#include "level/FishSimple.h"
#include "level/FishSimple2.h"
#include "level/GainQuest.h"
#include "level/HuntQuest.h"
#include "level/QuestItem.h"
#include "level/QuestManager.h"
#include "level/StarBonus.h"
#include "level/TimeQuest.h"
#include "platform/Level.h"
#include "platform/Localization.h"
#include "platform/RecordGate.h"
#include "platform/RecordMission.h"
#include "platform/Score.h"
#include "support/EngineTest.h"
#include "ui/Localize.h"

namespace gillwick {
namespace {

// A mission of its own, away from the catalogue.
class Tracked : public testing_support::EngineTest {
  public:
    // A level object of class T that never wakes: only its class matters.
    template <class T>
    engine::Component& Object() {
        // Switching the object off has to come before AddComponent, since that is what keeps the
        // new component from waking.
        engine::GameObject* object = engine::GameObject::Create("Counted");
        object->SetActive(false);
        return object->AddComponent<T>();
    }

  protected:
    platform::RecordMission mission{"m", "Mission 1", {}, "s", 10.0};
    platform::Score score{"s"};
};

// The gain flag picks the quest that gets the object: false for HuntQuest, true for GainQuest. The
// object is made through a function because the table is built before a test has its engine; the
// fixture passed in creates it once the test runs.
struct ExactRow {
    const char* name;
    bool gain;
    const char* counted;
    std::function<engine::Component&(Tracked&)> make;
    double expected;
};

class ExactClassTest : public Tracked, public ::testing::WithParamInterface<ExactRow> {};

INSTANTIATE_TEST_SUITE_P(
    Rows, ExactClassTest,
    ::testing::Values(
        ExactRow{"HuntedKind", false, "FishSimple",
                 [](Tracked& t) -> engine::Component& { return t.Object<FishSimple>(); }, 1.0},
        ExactRow{"SubclassOfTheHuntedKind", false, "FishSimple",
                 [](Tracked& t) -> engine::Component& { return t.Object<FishSimple2>(); }, 0.0},
        ExactRow{"OtherFish", false, "FishSimple",
                 [](Tracked& t) -> engine::Component& { return t.Object<FishGold>(); }, 0.0},
        ExactRow{"GainedKind", true, "StarBonus",
                 [](Tracked& t) -> engine::Component& { return t.Object<StarBonus>(); }, 1.0},
        ExactRow{"OtherBonus", true, "StarBonus",
                 [](Tracked& t) -> engine::Component& { return t.Object<CoinBonus>(); }, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

// Both quests write to the same score, but just one of them is given the object, so the result is
// that quest's alone. If a FishSimple2 were matched through a base class, the score would be 1
// where its row expects 0.
TEST_P(ExactClassTest, OnlyTheExactClassCounts) {
    const ExactRow& row = GetParam();
    HuntQuest hunt(mission, score, row.counted, 7);
    GainQuest gain(mission, score, row.counted, 38);
    // The cast gives both branches a common type: a HuntQuest and a GainQuest do not convert to
    // each other, while hunt converts to the base reference by itself.
    BalanceQuest& quest = row.gain ? static_cast<BalanceQuest&>(gain) : hunt;
    quest.Apply(row.make(*this));
    EXPECT_EQ(score.GetTempScore(), row.expected);
}

struct ComboRow {
    std::vector<int> combos;
    double longest;
};

class LongestComboTest : public Tracked, public ::testing::WithParamInterface<ComboRow> {};

// Longer after shorter, {3, 4}, and shorter after longer, {4, 3}, must both give 4, so neither the
// first nor the last combo simply wins. {2, 2, 2} gives 2 where a sum would give 6.
INSTANTIATE_TEST_SUITE_P(Rows, LongestComboTest,
                         ::testing::Values(ComboRow{{3, 4}, 4.0}, ComboRow{{4, 3}, 4.0},
                                           ComboRow{{2, 2, 2}, 2.0}, ComboRow{{5}, 5.0}));

TEST_P(LongestComboTest, TheComboMissionKeepsTheLongestComboNotTheSum) {
    ComboQuest quest(mission, score);
    for (int length : GetParam().combos) {
        for (int i = 0; i < length; ++i) {
            quest.Apply();
        }
        // Clear marks the break between two combos. A count carried over it would turn {3, 4} into
        // a single run of 7.
        quest.Clear();
    }
    EXPECT_EQ(score.GetTempScore(), GetParam().longest);
    EXPECT_EQ(quest.count, 0);
}

// The catalogue's stores on a save of the test's own, with the first level of the first world
// chosen: hunt 10 FishSimple, combo 5, time 300 seconds. Lists are made from their template.
class MissionListTest : public test::GameFixture {
  protected:
    // The game has to be started before a level is taken from its store. App::currentLevel is set
    // as well, because the list template is given no level when it is built.
    void SetUp() override {
        StartGame();
        level = LevelUpStore::GetLevelByIndex(0, 0);
        App::currentLevel = level;
    }

    // The tests rely on the order of the quests in the level: 0 is the hunt, 1 the combo and 2 the
    // time mission.
    Quest& At(int index) { return *App::quests.at(level)[static_cast<std::size_t>(index)]; }

    QuestManager& List(content::QuestListTemplate::Mode mode) {
        engine::GameObject* place = engine::GameObject::Create("Place");
        // The place stays inactive while the template fills it, so the list wakes only when it is
        // complete. In LEVEL_DISPLAY mode the rows already have their contents when this returns,
        // without a call to UpdateQuests.
        place->SetActive(false);
        QuestManager& list = content::QuestListTemplate::Build(*place, mode);
        place->SetActive(true);
        return list;
    }

    // A play of `seconds` in which the scores reach the given run values, settled and ended
    // as won the way the menu controller does it.
    void Win(double seconds, double hunted, double combo) {
        level->StartNewPlay();
        runtime.Frame(seconds);
        At(0).score->SetTempScore(hunted);
        At(1).score->SetTempScore(combo);
        for (const auto& quest : App::quests.at(level)) {
            // The time score is not handed in by the caller: RefreshTime derives it from the play
            // just run, so it must come before the score is copied into current.
            if (auto* time = dynamic_cast<TimeQuest*>(quest.get())) {
                time->RefreshTime(*level);
            }
            quest->current = quest->score->GetTempScore();
            quest->AfterScore();
        }
        // A failed ASSERT_TRUE returns from Win alone; the calling test carries on with its next
        // line.
        ASSERT_TRUE(level->End(true));
    }

    // Reads one flag per row from the lit star, and checks on the way that exactly one of the
    // row's two star pictures is switched on.
    static std::vector<bool> Stars(const QuestManager& list) {
        std::vector<bool> lit;
        for (const QuestItem* row : list.qItems) {
            EXPECT_NE(row->starYes->activeSelf(), row->starNo->activeSelf());
            lit.push_back(row->starYes->activeSelf());
        }
        return lit;
    }
    static std::vector<std::string> Counts(const QuestManager& list) {
        std::vector<std::string> texts;
        for (const QuestItem* row : list.qItems) {
            texts.push_back(row->count->text);
        }
        return texts;
    }

    platform::Level* level = nullptr;
};

struct TimeRow {
    double seconds;
    bool reached;
    const char* shown;
};

class TimeMissionRowTest : public MissionListTest, public ::testing::WithParamInterface<TimeRow> {};

// The test names come from the reached flag, and gtest needs them to be unique, so a further row
// would need another way of naming.
INSTANTIATE_TEST_SUITE_P(Rows, TimeMissionRowTest,
                         ::testing::Values(TimeRow{299.9, true, "299.9/300s"},
                                           TimeRow{300.1, false, "300.1/300s"}),
                         [](const auto& info) { return info.param.reached ? "Within" : "Late"; });

TEST_P(TimeMissionRowTest, ShowsItsStarAndTimeOnlyWithinItsSeconds) {
    const TimeRow& row = GetParam();
    auto& time = dynamic_cast<TimeQuest&>(At(2));
    level->StartNewPlay();
    runtime.Frame(row.seconds);
    time.RefreshTime(*level);
    time.current = time.score->GetTempScore();
    time.AfterScore();
    EXPECT_NEAR(time.sec, row.seconds, 0.001);
    // Within the limit the score is 300 plus the time, so 299.9 seconds give 599.9; at 300.1
    // seconds it is 0. The time itself is kept in sec either way, and the late row still shows
    // 300.1.
    EXPECT_NEAR(time.score->GetTempScore(), row.reached ? 300.0 + row.seconds : 0.0, 0.001);
    ASSERT_TRUE(level->End(true));
    EXPECT_EQ(time.mission->IsCompleted(), row.reached);

    QuestManager& list = List(content::QuestListTemplate::Mode::RESULT);
    list.UpdateQuests(true);
    // The scores of the hunt and the combo were left alone, so the time mission by itself decides
    // the stars and completedQ.
    EXPECT_EQ(Stars(list), (std::vector<bool>{false, false, row.reached}));
    EXPECT_EQ(list.completedQ, row.reached ? 1 : 0);
    EXPECT_EQ(list.qItems[2]->count->text, row.shown);
}

TEST_F(MissionListTest, TheLoadingScreenReadsZeroAndShowsTheStarsOfEarlierPlays) {
    // Of the targets 10, 5 and 300 seconds, this play meets only the first: 12 hunted are enough,
    // a combo of 2 is too short and 400 seconds are too long.
    Win(400.0, 12.0, 2.0);
    ASSERT_TRUE(At(0).mission->IsCompleted());

    QuestManager& list = List(content::QuestListTemplate::Mode::LOADING_SCREEN);
    list.UpdateQuests(false);
    EXPECT_EQ(Counts(list), (std::vector<std::string>{"0/10", "0/5", "0/300s"}));
    EXPECT_EQ(Stars(list), (std::vector<bool>{true, false, false}));
    // completedQ stays 0 although the star of the hunt is lit: an earlier success is shown here
    // but not counted.
    EXPECT_EQ(list.completedQ, 0);
    std::vector<std::string> terms;
    for (const QuestItem* row : list.qItems) {
        terms.push_back(row->description->GetComponent<Localize>()->term());
        EXPECT_FALSE(row->spriteGain->activeSelf());
    }
    // The terms are read from the Localize components and not from the visible text, so the check
    // does not depend on a language.
    EXPECT_EQ(terms, (std::vector<std::string>{"hunt", "get combo", "pass stage in time"}));
    // Only the hunt shows what it counts.
    EXPECT_TRUE(list.qItems[0]->sprite->activeSelf());
    EXPECT_FALSE(list.qItems[1]->sprite->activeSelf());
    EXPECT_FALSE(list.qItems[2]->sprite->activeSelf());
}

// The first play completes the hunt with 12 of 10, the second only the combo with 6 of 5. A star
// taken from the stored completion would light the hunt as well. The counts are those of the
// second play, and 6/5 shows that they are not capped at the target.
TEST_F(MissionListTest, AfterAWinTheStarsShowOnlyTheMissionsOfThisPlay) {
    Win(400.0, 12.0, 2.0);
    Win(400.0, 3.0, 6.0);

    QuestManager& list = List(content::QuestListTemplate::Mode::RESULT);
    list.UpdateQuests(true);
    EXPECT_EQ(Stars(list), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(list.completedQ, 1);
    EXPECT_EQ(Counts(list), (std::vector<std::string>{"3/10", "6/5", "400.0/300s"}));
}

// 57.3 seconds are within the 300, while 4 hunted and a combo of 1 fall short, so the third star
// alone is lit. UpdateQuests is left out on purpose: the list has to fill itself on waking.
TEST_F(MissionListTest, TheLevelDisplayFillsItsListAtOnceWithTheTargets) {
    Win(57.3, 4.0, 1.0);
    QuestManager& list = List(content::QuestListTemplate::Mode::LEVEL_DISPLAY);
    EXPECT_EQ(Counts(list), (std::vector<std::string>{"0/10", "0/5", "0/300s"}));
    EXPECT_EQ(Stars(list), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MissionListTest, TheIconSitsAfterTheTextInThePictureOfTheHuntedFishAndTheFirstCallWins) {
    QuestManager& list = List(content::QuestListTemplate::Mode::LOADING_SCREEN);
    list.UpdateQuests(false);
    QuestItem& row = *list.qItems[0];
    const engine::TextMesh& text = *row.description;
    // LocalBounds is measured in the text's own space, so its right edge is scaled and moved to
    // the text's position before it can be compared with the world bounds of the picture.
    const float textEnd = text.transform()->position().x +
                          text.LocalBounds().Max().x * text.transform()->lossyScale().x;
    const auto* picture = row.sprite->GetComponent<engine::SpriteRenderer>();
    EXPECT_NEAR(picture->bounds().Min().x, textEnd + QuestItem::ICON_GAP, 1e-4f);
    EXPECT_EQ(picture->sprite(), "fish/fishsimple_body.svg");
    const float placed = row.sprite->transform().position().x;

    // The icon is already placed at this point, so a call with another index must leave both its
    // position and its picture as they are.
    row.SetIcon(3);
    EXPECT_EQ(row.sprite->transform().position().x, placed);
    EXPECT_EQ(picture->sprite(), "fish/fishsimple_body.svg");
}

// The missions in the game's languages, set in the game's font.
class MissionRowLayoutTest : public MissionListTest {
  protected:
    // The base set-up comes first because it starts the game. Installing the font's metrics makes
    // the measured widths those of real letters. If one of these assertions fails, gtest skips the
    // test body.
    void SetUp() override {
        MissionListTest::SetUp();
        ASSERT_TRUE(texts.LoadFolder(std::filesystem::path(GILLWICK_TEST_ASSETS_DIR) / "lang").ok);
        ASSERT_TRUE(engine::SdlTextMetrics::InstallInto(runtime.Service<engine::TextMeasure>()));
    }

    // World x of the text's left edge. A text at x 2 with a local minimum of -1.5 and a scale of
    // 0.5 starts at 1.25. Right does the same with the maximum.
    static float Left(const engine::TextMesh& text) {
        return text.transform()->position().x +
               text.LocalBounds().Min().x * text.transform()->lossyScale().x;
    }
    static float Right(const engine::TextMesh& text) {
        return text.transform()->position().x +
               text.LocalBounds().Max().x * text.transform()->lossyScale().x;
    }

    platform::Localization& texts = platform::Localization::Current();
};

struct UnitRow {
    const char* language;
    const char* shown;
};

class TimeUnitTest : public MissionRowLayoutTest, public ::testing::WithParamInterface<UnitRow> {};

// The Russian unit is the Cyrillic letter U+0441, written as its two UTF-8 bytes. It looks like a
// Latin c, but a row showing that letter would fail.
INSTANTIATE_TEST_SUITE_P(Languages, TimeUnitTest,
                         ::testing::Values(UnitRow{"en", "0/300s"},
                                           UnitRow{"ru", "0/300\xD1\x81"}),  // "с"
                         [](const auto& info) { return std::string(info.param.language); });

TEST_P(TimeUnitTest, TheSecondsAreWrittenTheWayTheLanguageWritesThem) {
    texts.SetLanguage(GetParam().language);
    QuestManager& list = List(content::QuestListTemplate::Mode::LOADING_SCREEN);
    list.UpdateQuests(false);
    EXPECT_EQ(list.qItems[2]->count->text, GetParam().shown);
}

// Each level's rows on the loading screen, and again with the longest progress each mission can
// show (a full count, a time just within the target).
TEST_F(MissionRowLayoutTest, TheIconNeverCoversTheTextNorReachesTheProgress) {
    for (const std::string& language : texts.languageCodes()) {
        texts.SetLanguage(language);
        for (int world = 0; world < LevelUpAssets::WORLD_COUNT; ++world) {
            for (int index = 0; index < LevelUpAssets::LEVELS_PER_WORLD; ++index) {
                App::currentLevel = LevelUpStore::GetLevelByIndex(world, index);
                for (const auto& quest : App::quests.at(App::currentLevel)) {
                    const double target = quest->mission->recordGate().DesiredRecord();
                    // On the first level this gives 10, 5 and 299.9. The loading screen reads zero
                    // regardless, so the values lengthen only the RESULT rows.
                    quest->current = dynamic_cast<TimeQuest*>(quest.get()) ? target - 0.1 : target;
                }
                for (auto mode : {content::QuestListTemplate::Mode::LOADING_SCREEN,
                                  content::QuestListTemplate::Mode::RESULT}) {
                    QuestManager& list = List(mode);
                    list.UpdateQuests(false);
                    for (const QuestItem* row : list.qItems) {
                        const engine::TextMesh& text = *row->description;
                        SCOPED_TRACE(language + " " + App::currentLevel->id() + " \"" + text.text +
                                     "\" " + row->count->text);
                        // The small factor allows for rounding in the fitted width. Fitting may
                        // shrink the letters to make room, but the next check stops it at 0.6 of
                        // their set size.
                        EXPECT_LE(text.Fitted().size.x, text.box.x * 1.0001f);
                        EXPECT_GE(text.Fitted().characterSize, text.characterSize * 0.6f);
                        // Holds the left edge of whatever stands to the right of the piece being
                        // checked. It starts at the progress and moves to each visible icon in
                        // turn, so the array below has to list the icons from right to left.
                        float progressStart = Left(*row->count);
                        for (const engine::GameObject* icon : {row->sprite, row->spriteGain}) {
                            if (!icon->activeSelf()) {
                                continue;
                            }
                            const engine::Bounds drawn =
                                icon->GetComponent<engine::SpriteRenderer>()->bounds();
                            EXPECT_GE(drawn.Min().x, Right(text) + 0.1f) << "after the text";
                            EXPECT_LE(drawn.Max().x, progressStart - 0.1f) << "before the progress";
                            progressStart = drawn.Min().x;
                        }
                        // On a row without a visible icon progressStart is still the progress, so
                        // the text is then checked directly against it.
                        EXPECT_LE(Right(text), progressStart - 0.1f);
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace gillwick
