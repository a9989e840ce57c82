/*
 * Exercises bonuses from the random roll through collection and payout to timed effects, music
 * schools, coins after a win and the slow-down. Each test fills a pool through the fixture, starts
 * the level, and then compares parents, speeds, counters and engine time with what it expects.
 * Parameterised suites keep one body per behaviour and put the cases in rows, whose names become
 * the test names. Several tests set pause, or clear enableBonus, so that later rolls do not
 * disturb what they measure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/GameEvents.h"
#include "economy/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Time.h"
#include "level/BonusSceneFixture.h"
#include "level/FishSchoolMusic.h"
#include "level/FishSimple.h"
#include "level/GainQuest.h"
#include "level/MainFish.h"
#include "level/MusicBonus.h"
#include "level/MusicTransp.h"
#include "level/SpeedBonus.h"
#include "platform/RecordMission.h"
#include "platform/Score.h"

namespace level_test {
namespace {

using gillwick::Bonus;
using gillwick::GameEvents::MUSIC_BONUS_START;

constexpr double FRAME_TIME = 1.0 / 60.0;
// This is 25 ms. A change is noticed only after the step in which it happened, which can be one
// frame late, and the extra half frame absorbs rounding in the summed time.
constexpr double TIME_TOLERANCE = 1.5 * FRAME_TIME;

// --- rolls -------------------------------------------------------------------------------

struct RollCase {
    // GoogleTest uses this as the test's suffix, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* name;
    // The bonus's chance, relative to the roll's draw d: 0, d itself, just above d, or 100.
    enum class Chance { Zero, AtDraw, AboveDraw, Hundred } chance;
    bool created;
};

class BonusRollTest : public BonusScene, public ::testing::WithParamInterface<RollCase> {};

TEST_P(BonusRollTest, ABonusAppearsWhenTheDrawFallsBelowItsChance) {
    const RollCase& row = GetParam();
    Bonus& star = PoolBonus("StarBonus", 0.0f);
    // Paused before the level starts, so the opening roll cannot touch the star or run before its
    // chance is set.
    bonuses->pause = true;
    StartLevel();
    ASSERT_FALSE(OnStage(star));

    constexpr std::uint64_t SEED = 4242;
    // The generator is seeded, the draw is read, and the same seed is set again just before
    // RollBonuses, so the roll repeats that draw. This works because the star is the only pooled
    // bonus and the roll's first draw is its own. Another pooled bonus, or any draw between the
    // second seeding and the roll, would break the match.
    engine::Random::InitState(SEED);
    const float draw = engine::Random::Range(0.0f, 100.0f);
    switch (row.chance) {
        case RollCase::Chance::Zero:
            star.probability = 0.0f;
            break;
        case RollCase::Chance::AtDraw:
            star.probability = draw;
            break;
        case RollCase::Chance::AboveDraw:
            // The smallest float above the draw. Together with the AtDraw row it pins the
            // comparison as strict: a chance equal to the draw fails and the very next value
            // succeeds. The target 101 lies above the whole range, so the step goes upwards.
            star.probability = std::nextafter(draw, 101.0f);
            break;
        case RollCase::Chance::Hundred:
            star.probability = 100.0f;
            break;
    }
    bonuses->pause = false;
    engine::Random::InitState(SEED);
    bonuses->RollBonuses();

    // Both places are checked, so a bonus that was not created must still be listed in the pool
    // and not merely be absent from the stage.
    EXPECT_EQ(OnStage(star), row.created);
    EXPECT_EQ(Pooled(star), !row.created);
}

INSTANTIATE_TEST_SUITE_P(
    Chances, BonusRollTest,
    ::testing::Values(RollCase{"Zero", RollCase::Chance::Zero, false},
                      RollCase{"EqualToTheDraw", RollCase::Chance::AtDraw, false},
                      RollCase{"JustAboveTheDraw", RollCase::Chance::AboveDraw, true},
                      RollCase{"Hundred", RollCase::Chance::Hundred, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct CadenceCase {
    const char* name;
    // Seconds after the first roll at which the tutorial sets and clears its pause; equal
    // values: no pause.
    double pauseFrom;
    // The end is exclusive: a frame starting exactly at pauseTo is no longer paused.
    double pauseTo;
    std::vector<double> appearances;
};

class BonusCadenceTest : public BonusScene, public ::testing::WithParamInterface<CadenceCase> {};

// A sure bonus that rises through the stage in a moment is back in the pool before the next
// roll, so every roll that is not paused shows it once.
TEST_P(BonusCadenceTest, RollsComeAtOnceAndEveryTwoSecondsUnlessPaused) {
    const CadenceCase& row = GetParam();
    Bonus& coin = PoolBonus("CoinBonus", 100.0f);
    // At 80 units a second the coin moves about 1.33 units a frame. It has to be home within the
    // two seconds between rolls, otherwise the next appearance would not show as a change from off
    // stage to on stage.
    coin.baseSpeed = 80.0f;
    StartLevel();
    ASSERT_TRUE(OnStage(coin));
    const double first = engine::Time::timeAsDouble();

    // The first appearance happens inside StartLevel, before the loop can see it, so it is entered
    // by hand and the coin counts as already on stage.
    std::vector<double> seen{0.0};
    bool wasOnStage = true;
    // Nine seconds take in the roll at 8 and stop before the one at 10. With a pause from 1 to 5
    // the rolls at 2 and 4 are lost and the next comes at 6, not at 5: lifting the pause neither
    // triggers a roll nor restarts the two-second rhythm.
    while (engine::Time::timeAsDouble() - first < 9.0) {
        const double at = engine::Time::timeAsDouble() - first;
        if (row.pauseFrom != row.pauseTo) {
            // Set before Step, so the frame about to run already sees the new state.
            bonuses->pause = at >= row.pauseFrom && at < row.pauseTo;
        }
        Step();
        const bool onStage = OnStage(coin);
        // Only the change from off to on counts, so a coin that spends several frames on stage is
        // recorded once.
        if (onStage && !wasOnStage) {
            seen.push_back(engine::Time::timeAsDouble() - first);
        }
        wasOnStage = onStage;
    }

    // The sizes must match before the loop, because it uses the same index for both lists.
    ASSERT_EQ(seen.size(), row.appearances.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_NEAR(seen[i], row.appearances[i], TIME_TOLERANCE) << "appearance " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pauses, BonusCadenceTest,
    ::testing::Values(CadenceCase{"NoPause", 0.0, 0.0, {0.0, 2.0, 4.0, 6.0, 8.0}},
                      CadenceCase{"TutorialPauseFromOneToFive", 1.0, 5.0, {0.0, 6.0, 8.0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BonusScene, NoRollAfterTheLevelIsWon) {
    Bonus& coin = PoolBonus("CoinBonus", 100.0f);
    coin.baseSpeed = 80.0f;
    StartLevel();
    // Cleared only after StartLevel, so the coin from the opening roll is already out and has to
    // come home first. The 360 frames that follow are 6 seconds, long enough for three more rolls.
    bonuses->enableBonus = false;
    ASSERT_TRUE(StepUntil([&] { return Pooled(coin); }));
    Step(6 * 60);
    EXPECT_TRUE(Pooled(coin));
}

TEST_F(BonusScene, ARisingBonusStartsBelowTheStageAndIsPooledAtTheMirrorHeight) {
    Bonus& pearl = PoolBonus("PearlBonus", 100.0f);
    pearl.baseSpeed = 6.0f;
    StartLevel();
    ASSERT_TRUE(OnStage(pearl));
    const engine::Vec2 size =
        bonuses->bonusSize->GetComponent<engine::Collider2D>()->bounds().Size().XY();
    // The expected height is the bottom of the lower wall less half a bonus, plus one frame's rise
    // of 6 / 60 = 0.1.
    const engine::Vec3 start = pearl.transform()->position();
    // Start is counted from the first frame's rise back.
    EXPECT_NEAR(start.y, downWall->bounds().Min().y - 0.5f * size.y + 6.0f * FRAME_TIME, 1e-4);
    // The whole width must fit inside the side walls. Taking the absolute value applies the right
    // wall's inner edge to both sides.
    EXPECT_LE(std::abs(start.x), rightWall->bounds().Min().x - 0.5f * size.x);
    // The goal mirrors the start about y = 0: a start at -12 would give a goal of 12.
    EXPECT_FLOAT_EQ(pearl.newPosition, -(downWall->bounds().Min().y - 0.5f * size.y));

    float highest = start.y;
    ASSERT_TRUE(StepUntil([&] {
        // Height is recorded only on stage, because once pooled the bonus sits at the pool's
        // position and would overwrite the last height seen.
        if (OnStage(pearl)) {
            highest = pearl.transform()->position().y;
        }
        return Pooled(pearl);
    }));
    // The bonus is put away about 1 unit short of newPosition. The last height seen can be a
    // frame's rise of 0.1 lower still, and 0.2 allows for two such frames.
    EXPECT_GT(highest, pearl.newPosition - 1.0f - 0.2f);
    EXPECT_LT(highest, pearl.newPosition);
    const engine::Vec3 parked = pearl.transform()->position();
    EXPECT_FLOAT_EQ(parked.x, BONUS_POOL_AT.x);
    EXPECT_FLOAT_EQ(parked.y, BONUS_POOL_AT.y);
    EXPECT_TRUE(bonuses->bonuses.empty());
}

// --- collection --------------------------------------------------------------------------

struct PayoutCase {
    const char* kind;
    std::string_view item;
    // Both the growth of the cached currency and the number shown on the pop-up.
    int amount;
    int goldEvents;
    int gemEvents;
    // Which icon the pop-up shows, and for a power-up its frame.
    enum class Icon { Coin, Gem, Spell } icon;
    int frame;
};

class BonusPayoutTest : public BonusScene, public ::testing::WithParamInterface<PayoutCase> {
  protected:
    BonusPayoutTest() {
        engine::Events::Add(gillwick::GameEvents::ON_CACHED_CURRENCY_CHANGE, this,
                            &BonusPayoutTest::HeardPayout);
    }

    // Where the watched bonus is, and how big, when it pays.
    void HeardPayout() {
        // Nothing is watched until the test sets it just before the touch, so currency changes
        // raised while the level starts are ignored.
        if (watched == nullptr) {
            return;
        }
        // Taken inside the event, because by the time the test looks the bonus is back in its pool
        // with its scale restored.
        scaleAtPayout = watched->transform()->localScale().x;
        distanceAtPayout = engine::Vec3::Distance(
            watched->transform()->position(), controller->mainFish->mouth->transform()->position());
    }

    Bonus* watched = nullptr;
    float scaleAtPayout = -1.0f;
    float distanceAtPayout = -1.0f;
};

TEST_P(BonusPayoutTest, ABonusTouchedTwiceIsDrawnInAndPaysOnce) {
    using gillwick::Assets;
    const PayoutCase& row = GetParam();
    Bonus& bonus = PoolBonus(row.kind, 100.0f);
    // Every kind gets 7, but only the coin's row expects it. The other rows expect amounts of
    // their own, which shows that they ignore this field.
    bonus.afterLevelScore = 7;
    // At this speed the bonus rises less than 0.01 units a frame, so a shorter distance to the
    // mouth at payout comes from being drawn in.
    bonus.baseSpeed = 0.5f;
    const engine::Vec3 madeScale = bonus.transform()->localScale();
    StartLevel();
    ASSERT_TRUE(OnStage(bonus));
    // Read after StartLevel, and only the difference is compared, so the starting balance does not
    // matter.
    const int before = Cached(row.item);

    platform::RecordMission mission("gain", "Mission 1", {}, "gain_score", 3.0);
    platform::Score score("gain_score");
    gillwick::GainQuest gain(mission, score, row.kind, 38);
    controller->gainQuests.push_back(&gain);
    watched = &bonus;
    const float distanceAtTouch = engine::Vec3::Distance(
        bonus.transform()->position(), controller->mainFish->mouth->transform()->position());
    // Both touches arrive before any frame runs. The first clears canEat, so the second must
    // neither count for the quest nor pay again.
    Touch(bonus);
    Touch(bonus);
    EXPECT_FALSE(bonus.canEat);
    EXPECT_EQ(score.GetTempScore(), 1.0) << "one bonus counts once";
    // Waits for the payment and the return to the pool together. The 20 frames after it give a
    // second payment time to show up before the amounts are compared.
    ASSERT_TRUE(StepUntil([&] { return Cached(row.item) != before && Pooled(bonus); }));
    Step(20);

    EXPECT_EQ(Cached(row.item) - before, row.amount);
    EXPECT_EQ(goldRaised, row.goldEvents);
    EXPECT_EQ(gemsRaised, row.gemEvents);
    // Payment comes at the end of the shrinking, when the bonus has reached dieScale. The original
    // scale and canEat must be back afterwards, since the same object is used for later
    // appearances.
    EXPECT_NEAR(scaleAtPayout, bonuses->dieScale.x, 0.01f);
    EXPECT_LT(distanceAtPayout, distanceAtTouch);
    EXPECT_EQ(bonus.transform()->localScale(), madeScale);
    EXPECT_TRUE(bonus.canEat);

    gillwick::ScoreOnEat* popup = ShownPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->text->text, "+" + std::to_string(row.amount));
    EXPECT_EQ(popup->coin->gameObject()->activeSelf(), row.icon == PayoutCase::Icon::Coin);
    EXPECT_EQ(popup->diamond->gameObject()->activeSelf(), row.icon == PayoutCase::Icon::Gem);
    EXPECT_EQ(popup->spell->gameObject()->activeSelf(), row.icon == PayoutCase::Icon::Spell);
    if (row.icon == PayoutCase::Icon::Spell) {
        EXPECT_EQ(popup->spell->sprite(), "spell" + std::to_string(row.frame) + ".svg");
    }
}

// The power-up rows expect one item in the cached currency but neither a gold nor a gem event, so
// goldRaised and gemsRaised both stay at 0 for them.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BonusPayoutTest,
    ::testing::Values(PayoutCase{"CoinBonus", gillwick::Assets::GOLD_CURRENCY_ITEM_ID, 7, 1, 0,
                                 PayoutCase::Icon::Coin, 0},
                      PayoutCase{"DiamondBonus", gillwick::Assets::DIAMOND_CURRENCY_ITEM_ID, 1, 0,
                                 1, PayoutCase::Icon::Gem, 0},
                      PayoutCase{"PearlBonus", gillwick::Assets::GOLD_CURRENCY_ITEM_ID, 50, 1, 0,
                                 PayoutCase::Icon::Coin, 0},
                      PayoutCase{"StarBonus", gillwick::Assets::GOLD_CURRENCY_ITEM_ID, 30, 1, 0,
                                 PayoutCase::Icon::Coin, 0},
                      PayoutCase{"GhostBonus", gillwick::Assets::GHOST_FISH_ITEM_ID, 1, 0, 0,
                                 PayoutCase::Icon::Spell, 5},
                      PayoutCase{"GrowthBonus", gillwick::Assets::BIG_ITEM_ID, 1, 0, 0,
                                 PayoutCase::Icon::Spell, 2},
                      PayoutCase{"TimescaleBonus", gillwick::Assets::TIME_ITEM_ID, 1, 0, 0,
                                 PayoutCase::Icon::Spell, 0}),
    [](const auto& info) { return std::string(info.param.kind); });

// --- timed effects -------------------------------------------------------------------------

struct SpeedCase {
    const char* name;
    // Seconds between collecting the first and the second speed bonus; negative: only one.
    double gap;
};

class SpeedBonusTest : public BonusScene, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedBonusTest, TheFishStaysFastUntilTheLastSpeedBonusEnds) {
    const SpeedCase& row = GetParam();
    constexpr int TIME = 5;
    auto& first = static_cast<gillwick::SpeedBonus&>(PoolBonus("SpeedBonus", 100.0f, TIME));
    auto& second = static_cast<gillwick::SpeedBonus&>(PoolBonus("SpeedBonus", 100.0f, TIME));
    first.bonusSpeed = 2.0f;
    second.bonusSpeed = 2.0f;
    first.baseSpeed = 0.2f;
    second.baseSpeed = 0.2f;
    StartLevel();
    gillwick::MainFish& fish = *controller->mainFish;
    const float normal = fish.baseSpeed;
    // One bonus adds the difference between the multiplied and the plain default speed: with a
    // default of 4 and a base of 5 that gives 5 + (8 - 4) = 9. Two running bonuses give this same
    // speed, not twice the gain. The speeds are compared exactly below, so rewriting the sum could
    // break the test through rounding alone.
    const float fast = fish.baseSpeed + (fish.defaultSpeed * 2.0f - fish.defaultSpeed);
    ASSERT_GT(fast, normal);

    Touch(first);
    const double start = engine::Time::timeAsDouble();
    double lastPayout = -1.0;
    double slowAgain = -1.0;
    // A negative gap marks the second touch as already done, so the loop never makes it.
    bool secondTouched = row.gap < 0.0;
    // The 14 seconds are only a ceiling. The loop normally ends when the speed drops back, and if
    // that never happens slowAgain stays at -1 and the assertion after the loop fails.
    while (engine::Time::timeAsDouble() - start < 14.0 && slowAgain < 0.0) {
        if (!secondTouched && engine::Time::timeAsDouble() - start >= row.gap) {
            Touch(second);
            secondTouched = true;
        }
        const float speedBefore = fish.speed;
        const int runningBefore = static_cast<int>(bonuses->activeBonuses.size());
        Step();
        // A longer list of active bonuses means that an effect has just begun. Later growth
        // overwrites the time, so what remains is the start of the last effect.
        if (static_cast<int>(bonuses->activeBonuses.size()) > runningBefore) {
            lastPayout = engine::Time::timeAsDouble();
        }
        // The end is the single step in which the speed goes from fast to normal. In every earlier
        // step after the first payout it must be fast, including the one in which the first of two
        // bonuses expires.
        if (speedBefore == fast && fish.speed == normal) {
            slowAgain = engine::Time::timeAsDouble();
        } else if (lastPayout >= 0.0 && slowAgain < 0.0) {
            EXPECT_EQ(fish.speed, fast) << "at " << engine::Time::timeAsDouble() - start;
        }
    }

    ASSERT_GE(lastPayout, 0.0);
    ASSERT_GE(slowAgain, 0.0);
    // The effect is measured from the last payout. With touches one second apart, the fish stays
    // fast for about 6 seconds after the first payout and 5 after the second.
    EXPECT_NEAR(slowAgain - lastPayout, TIME, TIME_TOLERANCE);
    EXPECT_TRUE(bonuses->activeBonuses.empty());
    EXPECT_TRUE(first.ready);
    EXPECT_TRUE(second.ready);
}

INSTANTIATE_TEST_SUITE_P(Gaps, SpeedBonusTest,
                         ::testing::Values(SpeedCase{"One", -1.0}, SpeedCase{"TwoAtOnce", 0.0},
                                           SpeedCase{"TwoOneSecondApart", 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BonusScene, ABonusWhoseEffectRunsDoesNotAppearAgain) {
    Bonus& speed = PoolBonus("SpeedBonus", 100.0f, 5);
    speed.baseSpeed = 0.5f;
    StartLevel();
    Touch(speed);
    ASSERT_TRUE(StepUntil([&] { return Pooled(speed); }));
    // The bonus is back in the pool, yet not ready. Its chance of 100 would otherwise bring it out
    // at the next roll.
    EXPECT_FALSE(speed.ready);
    // Two rolls pass while its effect runs.
    Step(4 * 60);
    EXPECT_TRUE(Pooled(speed));
    // After the 4 seconds above at most about one second of the effect is left, and the next roll
    // comes within two more, hence the limit of 3 seconds.
    ASSERT_TRUE(StepUntil([&] { return OnStage(speed); }, 3 * 60));
}

// --- music bonus ---------------------------------------------------------------------------

struct MusicCase {
    const char* name;
    int schools;
    // Music schools this fast are home again long before the next release.
    float schoolSpeed;
    std::vector<double> releases;
    // Whether the note is back at NOTE_HOME after 13 seconds, and below, whether the bonus may be
    // rolled again by then.
    bool noteStops;
    bool readyAgain;
};

class MusicBonusTest : public BonusScene, public ::testing::WithParamInterface<MusicCase> {
  protected:
    MusicBonusTest() {
        engine::Events::Add(MUSIC_BONUS_START, this, &MusicBonusTest::HeardMusicStart);
    }

    // The school starts as a child of musicPool, which is how the test tells whether it is home.
    // Its two fish are reparented to it, so they travel with it.
    gillwick::FishSchoolMusic& MusicSchool(int index, float schoolSpeed) {
        engine::GameObject* object =
            engine::GameObject::Create("Music" + std::to_string(index), &musicPool->transform());
        auto& school = object->AddComponent<gillwick::FishSchoolMusic>();
        school.baseSpeed = schoolSpeed;
        school.speed = schoolSpeed;
        school.bound = 0.2f;
        school.cords = {{0.0f, 0.3f, 0.0f}, {0.0f, -0.3f, 0.0f}};
        for (int k = 0; k < 2; ++k) {
            auto& fish = MakeFish<gillwick::FishSimple>(object->name() + "/" + std::to_string(k));
            fish.transform()->SetParent(&object->transform());
            fish.inFishSchool = true;
            school.fishes.push_back(&fish);
        }
        return school;
    }

    void HeardMusicStart(gillwick::MusicBonus* /*bonus*/) {
        musicStart = engine::Time::timeAsDouble();
    }

    double musicStart = -1.0;
};

TEST_P(MusicBonusTest, ReleasesSchoolsAtOneFourSevenAndTenSeconds) {
    const MusicCase& row = GetParam();
    std::vector<gillwick::FishSchoolMusic*> schools;
    for (int i = 0; i < row.schools; ++i) {
        schools.push_back(&MusicSchool(i, row.schoolSpeed));
    }
    auto& music = static_cast<gillwick::MusicBonus&>(PoolBonus("MusicBonus", 100.0f));
    music.baseSpeed = 0.3f;
    StartLevel();
    // The opening roll has already put the music bonus on stage. The pause keeps further rolls out
    // of the measured time.
    bonuses->pause = true;
    Touch(music);
    ASSERT_TRUE(StepUntil([&] { return musicStart >= 0.0; }));
    const engine::Vec3 collected = music.colPos;
    // The visible note is the child of the effect object, so its own position and active flag are
    // read, not those of the parent.
    engine::Transform* note = noteEffect->transform().GetChild(0);
    EXPECT_TRUE(note->gameObject()->activeSelf());
    EXPECT_LT(engine::Vec3::Distance(note->position(), collected), 1e-4f);
    EXPECT_FALSE(music.ready);

    std::vector<double> released;
    std::vector<bool> wasHome(schools.size(), true);
    // The note finishes the fade it is in before it goes home.
    while (engine::Time::timeAsDouble() - musicStart < 13.0) {
        Step();
        for (std::size_t i = 0; i < schools.size(); ++i) {
            const bool home = schools[i]->transform()->parent() == &musicPool->transform();
            // A release is the step in which a school leaves musicPool. One that comes home and
            // goes out again is recorded each time, which is how a single quick school can give
            // four releases.
            if (wasHome[i] && !home) {
                released.push_back(engine::Time::timeAsDouble() - musicStart);
                // The released school must point back to the bonus that sent it, and it belongs
                // under the level's stage, not under bonusStage.
                EXPECT_EQ(schools[i]->musicBonus, &music);
                EXPECT_EQ(schools[i]->transform()->parent(), &stage->transform());
            }
            wasHome[i] = home;
        }
    }

    ASSERT_EQ(released.size(), row.releases.size());
    for (std::size_t i = 0; i < released.size(); ++i) {
        EXPECT_NEAR(released[i], row.releases[i], TIME_TOLERANCE) << "release " << i;
    }
    // The note goes home with the fourth release; without one it stays up.
    EXPECT_EQ(engine::Vec3::Distance(note->position(), NOTE_HOME) < 1e-4f, row.noteStops);
    EXPECT_EQ(engine::Vec3::Distance(note->position(), collected) < 1e-4f, !row.noteStops);
    EXPECT_EQ(music.ready, row.readyAgain);
}

// Releases fall at 1 + 3k seconds for k from 0 to 3. Two slow schools are still out at 7 and 10,
// so those releases find an empty pool, the note stays up and the bonus is not ready. One quick
// school serves all four releases, but its row still expects the bonus not to be ready, whereas
// four quick schools that have all come home make it ready.
INSTANTIATE_TEST_SUITE_P(
    Pools, MusicBonusTest,
    ::testing::Values(
        MusicCase{"FourSlowSchools", 4, 1.0f, {1.0, 4.0, 7.0, 10.0}, true, false},
        MusicCase{"FourQuickSchoolsComeHome", 4, 300.0f, {1.0, 4.0, 7.0, 10.0}, true, true},
        MusicCase{"OneQuickSchoolGoesFourTimes", 1, 300.0f, {1.0, 4.0, 7.0, 10.0}, true, false},
        MusicCase{"TwoSlowSchoolsRunOut", 2, 1.0f, {1.0, 4.0}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BonusScene, TheNoteFadesInAndOutWhileItPulses) {
    engine::GameObject* noteObject = noteEffect->transform().GetChild(0)->gameObject();
    auto* note = noteObject->GetComponent<gillwick::MusicTransp>();
    auto& music = static_cast<gillwick::MusicBonus&>(PoolBonus("MusicBonus", 100.0f));
    StartLevel();
    bonuses->pause = true;
    Touch(music);
    ASSERT_TRUE(StepUntil([&] { return noteObject->activeSelf(); }));
    std::vector<float> alphas;
    // The alpha is read before each step, so the first sample belongs to the frame in which the
    // note appeared. The 150 samples span 2.5 seconds.
    for (int i = 0; i < 150; ++i) {
        alphas.push_back(note->sprite->color.a);
        Step();
    }
    // Up to full in about a second, then back down.
    EXPECT_NEAR(alphas.front(), 0.0f, 0.02f);
    // This finds the first sample at full alpha. With a rise of one second it lies near index 60,
    // and three frames of error are allowed.
    const auto peak = std::max_element(alphas.begin(), alphas.end());
    EXPECT_FLOAT_EQ(*peak, 1.0f);
    EXPECT_NEAR(static_cast<double>(peak - alphas.begin()) * FRAME_TIME, 1.0, 3 * FRAME_TIME);
    EXPECT_LT(alphas.back(), 0.7f);
}

// --- the end of the level ----------------------------------------------------------------

TEST_F(BonusScene, AfterTheWinEachObjectLeavesACoinWhileCoinsLast) {
    // These coins wait in the pool for the end of the level, apart from the random bonuses.
    Bonus& a = Make("CoinBonus", afterLevelPool);
    Bonus& b = Make("CoinBonus", afterLevelPool);
    a.baseSpeed = 0.5f;
    b.baseSpeed = 0.5f;
    StartLevel();
    // With rolls switched off, only the calls to CreateBonusAfterLevel can put a coin on stage.
    bonuses->enableBonus = false;
    engine::Transform& first = engine::GameObject::Create("Fish A")->transform();
    engine::Transform& second = engine::GameObject::Create("Fish B")->transform();
    engine::Transform& third = engine::GameObject::Create("Fish C")->transform();
    first.SetPosition({2.0f, 1.0f, 0.0f});
    second.SetPosition({-3.0f, -2.0f, 0.0f});
    third.SetPosition({4.0f, 4.0f, 0.0f});

    // The second argument becomes the coin's afterLevelScore. Two coins serve the first two calls,
    // and the third finds the pool empty and leaves the existing coins as they are.
    bonuses->CreateBonusAfterLevel(&first, 3);
    bonuses->CreateBonusAfterLevel(&second, 9);
    bonuses->CreateBonusAfterLevel(&third, 4);

    // The last pooled coin goes first.
    EXPECT_EQ(b.afterLevelScore, 3);
    EXPECT_EQ(a.afterLevelScore, 9);
    EXPECT_EQ(b.transform()->position(), first.position());
    EXPECT_EQ(a.transform()->position(), second.position());
    EXPECT_TRUE(bonuses->afterLevelBonusesInPool.empty());
    const engine::Vec2 size =
        bonuses->bonusSize->GetComponent<engine::Collider2D>()->bounds().Size().XY();
    // These coins start wherever an object was, so their goal is not a mirrored start but half a
    // bonus above the top of the upper wall, where they are out of sight.
    EXPECT_FLOAT_EQ(a.newPosition, upWall->bounds().Max().y + 0.5f * size.y);
    EXPECT_TRUE(OnStage(a) && OnStage(b));

    const int gold = Cached(gillwick::Assets::GOLD_CURRENCY_ITEM_ID);
    Touch(a);
    // Pooled looks at the random pool, so a coin made under afterLevelPool is put away there and
    // not where it came from.
    ASSERT_TRUE(StepUntil([&] { return Pooled(a); }));
    EXPECT_EQ(Cached(gillwick::Assets::GOLD_CURRENCY_ITEM_ID) - gold, 9);
    // The other floats up out of sight and is put away unpaid.
    ASSERT_TRUE(StepUntil([&] { return Pooled(b); }, 60 * 30));
    EXPECT_EQ(Cached(gillwick::Assets::GOLD_CURRENCY_ITEM_ID) - gold, 9);
}

// --- slow-down -------------------------------------------------------------------------------

TEST_F(BonusScene, ASlowDownSlowsRisingBonusesAndSetsTheSpeedOfNewOnes) {
    Bonus& rising = PoolBonus("StarBonus", 100.0f);
    // A chance of 0 keeps the pearl in the pool through the opening roll, so that it can be
    // released once the slow-down is on.
    Bonus& later = PoolBonus("PearlBonus", 0.0f);
    rising.baseSpeed = 2.0f;
    later.baseSpeed = 2.0f;
    StartLevel();
    ASSERT_TRUE(OnStage(rising));

    // The star is already rising, so its speed becomes 2.0 * 0.5 = 1.0.
    bonuses->SetMultiplierSpeed(0.5f);
    EXPECT_FLOAT_EQ(rising.speed, 1.0f);
    later.probability = 100.0f;
    // Rolling directly avoids waiting two seconds for the next roll. The pearl then gets a speed
    // of 0.5, not 2.0 * 0.5 = 1.0 like the star.
    bonuses->RollBonuses();
    ASSERT_TRUE(OnStage(later));
    // A bonus that rises during the slow-down goes at the factor itself.
    EXPECT_FLOAT_EQ(later.speed, 0.5f);

    // Both return to their base speed of 2.0, although they were slowed in different ways, and
    // slowSpeed is cleared to 0.
    bonuses->SetDefaultSpeed();
    EXPECT_FLOAT_EQ(rising.speed, 2.0f);
    EXPECT_FLOAT_EQ(later.speed, 2.0f);
    EXPECT_FLOAT_EQ(later.slowSpeed, 0.0f);
}

}  // namespace
}  // namespace level_test
