/*
 * Checks a school of fish as one unit: where it puts its members, how it travels, and what it
 * reports when members are eaten or it arrives. Each test builds a school with MakeSchool, puts it
 * in play with ToStartPosition, then drives it with calls such as GoTo or KillFish and advances
 * frames with Step. Results are read from public fields, or from `heard`, the list that event
 * handlers append lines to. Member k belongs with cords[k]; `fishes` keeps its full size while
 * `currentFishes` loses the eaten ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/math/Quat.h"
#include "engine/time/Time.h"
#include "level/FishFixture.h"
#include "level/FishSchool.h"
#include "level/FishSchoolMusic.h"
#include "level/FishSimple.h"

namespace level_test {
namespace {

using gillwick::FishSchool;
using gillwick::FishSchoolMusic;
using gillwick::FishSimple;

// Step counts are frames of this length, so Step(30) is half a second and 5 * 60 steps are five
// seconds.
constexpr double FRAME_TIME = 1.0 / 60.0;
// Size of the range, in x and in y, within which a member's new spot may fall beside its place.
constexpr float BOUND = 0.3f;

// A school of three small fish in a row formation, made the way the school templates make one.
class SchoolFixture : public FishFixture {
  protected:
    // Subscribes to the arrival event so that it lands in `heard`, in order with the other events
    // recorded there.
    SchoolFixture() {
        engine::Events::Add(gillwick::GameEvents::ON_POSITION_MUSIC_FISH, this,
                            &SchoolFixture::HeardMusicArrival);
    }

    // The template parameter lets the same setup build a plain or a music school. Members are
    // named after the school, "School/0" to "School/2", so an event line tells the school from its
    // members.
    template <class T = FishSchool>
    T& MakeSchool(const std::string& name, engine::Vec3 at = {}) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform().SetPosition(at);
        T& school = object->AddComponent<T>();
        school.bound = BOUND;
        school.baseSpeed = 1.0f;
        school.speed = 1.0f;
        // One place per member, in the school's local space: a leader in front and two behind it,
        // above and below.
        school.cords = {{0.0f, 0.0f, 0.0f}, {-0.6f, 0.4f, 0.0f}, {-0.6f, -0.4f, 0.0f}};
        for (std::size_t k = 0; k < school.cords.size(); ++k) {
            auto& fish = MakeFish<FishSimple>(name + "/" + std::to_string(k));
            fish.transform()->SetParent(&object->transform());
            // Away from every place in cords, and with a depth other than 0, so a test can tell
            // that ToStartPosition really moved the member.
            fish.transform()->SetLocalPosition({5.0f, 5.0f, 0.25f});
            fish.inFishSchool = true;
            // Pushed in the order of cords, since the tests pair fishes[k] with cords[k].
            school.fishes.push_back(&fish);
        }
        return school;
    }

    void HeardMusicArrival(FishSchoolMusic* school) {
        heard.push_back("OnPositionMusicFish:" + school->gameObject()->name());
    }
};

TEST_F(SchoolFixture, StartingPutsEveryMemberAtItsPlaceReadyToBeEaten) {
    // The school is made somewhere other than its start, so the position check below cannot pass
    // by itself.
    FishSchool& school = MakeSchool("School", {3.0f, 1.0f, 0.0f});
    Step();
    school.ToStartPosition({-12.0f, 2.0f, 0.0f});

    EXPECT_FALSE(school.inPool);
    EXPECT_EQ(school.transform()->position(), engine::Vec3(-12.0f, 2.0f, 0.0f));
    // A fatal check that the living list holds the same fish in the same order.
    ASSERT_EQ(school.currentFishes, school.fishes);
    for (std::size_t k = 0; k < school.fishes.size(); ++k) {
        gillwick::Fish& fish = *school.fishes[k];
        // The depth is expected to be 0, not the 0.25 that MakeSchool gave the member.
        const engine::Vec3 place{school.cords[k].x, school.cords[k].y, 0.0f};
        EXPECT_EQ(fish.transform()->localPosition(), place);
        EXPECT_FALSE(fish.inPool);
        EXPECT_TRUE(fish.canEat);
        // The mouth is back on its biting layer, which is what makes the member dangerous from the
        // start.
        EXPECT_EQ(fish.mouth->gameObject()->layer(), fish.basyMouthLayer);
    }
}

TEST_F(SchoolFixture, AMusicSchoolsMembersAreEdibleAtOnce) {
    auto& school = MakeSchool<FishSchoolMusic>("Music");
    Step();
    // Mouths are switched off first; if ToStartPosition switched them on, the layer check at the
    // end would fail.
    for (gillwick::Fish* fish : school.fishes) {
        fish->SetMouthInactive();
    }
    school.ToStartPosition({0.0f, 0.0f, 0.0f});

    for (gillwick::Fish* fish : school.fishes) {
        EXPECT_FALSE(fish->inPool);
        EXPECT_TRUE(fish->canEat);
        // Unlike a school from the side, it does not make its members bite.
        EXPECT_EQ(fish->mouth->gameObject()->layer(), gillwick::Fish::INACTIVE_MOUTH_LAYER);
    }
}

struct FormationCase {
    const char* name;
    // The school's target, from its start at the origin.
    float targetX;
    bool frozen;
    // Seconds after the start at which the spots are expected to change; empty when they must not
    // change.
    std::vector<double> recalculations;
};

class FormationTest : public SchoolFixture, public ::testing::WithParamInterface<FormationCase> {};

// Every two seconds, from the first frame, each member gets a spot beside its place on the
// side the school heads for; a held school gives no new spots.
TEST_P(FormationTest, MembersGetNewSpotsEveryTwoSecondsOnTheSideTheSchoolHeadsFor) {
    const FormationCase& row = GetParam();
    FishSchool& school = MakeSchool("School");
    school.ToStartPosition({0.0f, 0.0f, 0.0f});
    school.GoTo({row.targetX, 0.0f, 0.0f});
    // Frozen after GoTo, so the held case has a target and still must give no spots.
    school.SetFreeze(row.frozen);
    // Taken before the first frame, which is why the first change is expected at FRAME_TIME and
    // not at 0.
    const double start = engine::Time::timeAsDouble();

    std::vector<double> seen;
    // Member 1 serves as the detector: when its spot changes, the spots of the whole school are
    // checked.
    engine::Vec3 last = school.fishes[1]->schoolPos;
    // Five seconds cover the changes near 0, 2 and 4 seconds and stop before the one at 6.
    for (int frame = 0; frame < 5 * 60; ++frame) {
        Step();
        if (school.fishes[1]->schoolPos == last) {
            continue;
        }
        last = school.fishes[1]->schoolPos;
        seen.push_back(engine::Time::timeAsDouble() - start);
        for (std::size_t k = 0; k < school.fishes.size(); ++k) {
            const engine::Vec3 spot = school.fishes[k]->schoolPos;
            const float b = school.cords[k].x;
            const float c = school.cords[k].y;
            // Heading right, the range starts at the place itself; heading left, it is mirrored
            // through the school's centre. For member 1 with x = -0.6 that is -0.6 to -0.3 going
            // right and 0.3 to 0.6 going left. The y range flips in the same way: 0.4 to 0.7
            // becomes -0.7 to -0.4.
            const float low = row.targetX > 0.0f ? b : -(b + BOUND);
            const float bottom = row.targetX > 0.0f ? c : -(c + BOUND);
            EXPECT_GE(spot.x, low - 1e-4f) << "member " << k;
            EXPECT_LE(spot.x, low + BOUND + 1e-4f) << "member " << k;
            EXPECT_GE(spot.y, bottom - 1e-4f) << "member " << k;
            EXPECT_LE(spot.y, bottom + BOUND + 1e-4f) << "member " << k;
            EXPECT_FLOAT_EQ(spot.z, 0.0f);
        }
    }

    // Must be fatal, because the loop below indexes recalculations by the size of `seen`.
    ASSERT_EQ(seen.size(), row.recalculations.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_NEAR(seen[i], row.recalculations[i], 1.5 * FRAME_TIME) << "recalculation " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Headings, FormationTest,
    ::testing::Values(
        FormationCase{
            "HeadingRight", 30.0f, false, {FRAME_TIME, 2.0 + FRAME_TIME, 4.0 + FRAME_TIME}},
        FormationCase{
            "HeadingLeft", -30.0f, false, {FRAME_TIME, 2.0 + FRAME_TIME, 4.0 + FRAME_TIME}},
        FormationCase{"Held", 30.0f, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a GoTo there is no side to head for, so five seconds, more than two periods, pass with
// the spot unchanged.
TEST_F(SchoolFixture, ASchoolStandingStillGivesNoNewSpots) {
    FishSchool& school = MakeSchool("School");
    school.ToStartPosition({0.0f, 0.0f, 0.0f});
    const engine::Vec3 before = school.fishes[0]->schoolPos;
    Step(5 * 60);
    EXPECT_EQ(school.fishes[0]->schoolPos, before);
}

TEST_F(SchoolFixture, AHeldSchoolStaysWhereItIsUntilReleased) {
    FishSchool& school = MakeSchool("School");
    school.ToStartPosition({0.0f, 0.0f, 0.0f});
    school.GoTo({30.0f, 0.0f, 0.0f});
    Step(30);
    school.SetFreeze(true);
    const engine::Vec3 held = school.transform()->position();
    Step(60);
    EXPECT_EQ(school.transform()->position(), held);
    school.SetFreeze(false);
    Step(30);
    // Half a second at speed 1 is 0.5 units past the held position. The tolerance is a little over
    // one frame's travel of 1/60, and the target at 30 is too far to be reached. No second GoTo is
    // needed after the release.
    EXPECT_NEAR(school.transform()->position().x, held.x + 0.5f, 0.02f);
}

TEST_F(SchoolFixture, TheFinishLiesTenUnitsFurtherOutOnItsSide) {
    FishSchool& school = MakeSchool("School");
    Step();
    school.ToStartPosition({0.0f, 0.0f, 0.0f});
    // The sign of x picks the side: -11 becomes -21 and 11 becomes 21, while y and z pass through
    // unchanged.
    school.ToFinishPosition({-11.0f, 2.0f, 0.5f});
    EXPECT_EQ(school.newPosition, engine::Vec3(-21.0f, 2.0f, 0.5f));
    EXPECT_TRUE(school.finish);
    school.ToFinishPosition({11.0f, -2.0f, 0.5f});
    EXPECT_EQ(school.newPosition, engine::Vec3(21.0f, -2.0f, 0.5f));
}

struct KillCase {
    const char* name;
    // The level controller has made the school's holder of eaten members.
    bool holder;
    // Members eaten, counted from the first; the school has three.
    int eaten;
    bool schoolKilled;
};

class SchoolKillTest : public SchoolFixture, public ::testing::WithParamInterface<KillCase> {};

TEST_P(SchoolKillTest, TheSchoolIsKilledWithItsLastMember) {
    const KillCase& row = GetParam();
    FishSchool& school = MakeSchool("School");
    Step();
    school.ToStartPosition({0.0f, 0.0f, 0.0f});
    if (row.holder) {
        school.pool = engine::GameObject::Create("School eaten");
    }
    // Walks `fishes`, whose size does not change, because KillFish shortens `currentFishes` on
    // every call.
    for (int k = 0; k < row.eaten; ++k) {
        school.KillFish(school.fishes[static_cast<std::size_t>(k)]);
    }

    EXPECT_EQ(school.currentFishes.size(),
              school.fishes.size() - static_cast<std::size_t>(row.eaten));
    // Whole lines are compared, so an entry for a member such as "KillEnemy:School/0" is not
    // counted. Without a holder the school is not reported killed, though its living list is
    // empty.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "KillEnemy:School"), row.schoolKilled ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Kills, SchoolKillTest,
                         ::testing::Values(KillCase{"AllEaten", true, 3, true},
                                           KillCase{"OneLeft", true, 2, false},
                                           KillCase{"NoHolder", false, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchoolFixture, ASlowDownReachesTheMembersStillSwimming) {
    FishSchool& school = MakeSchool("School");
    Step();
    school.ToStartPosition({0.0f, 0.0f, 0.0f});
    // The eaten member stays in `fishes` but leaves `currentFishes`, so the slowdown must pass it
    // by and leave its slowSpeed at 0.
    school.KillFish(school.fishes[0]);
    for (gillwick::Fish* fish : school.fishes) {
        fish->speed = 2.0f;
    }
    // With 0.5 the school at speed 1 gets a slowSpeed of 0.5, and a member at speed 2 gets a
    // slowSpeed of 1 and swims on at 1.
    school.SetMultiplierSpeed(0.5f);
    EXPECT_FLOAT_EQ(school.slowSpeed, 0.5f);
    EXPECT_FLOAT_EQ(school.fishes[0]->slowSpeed, 0.0f);
    EXPECT_FLOAT_EQ(school.fishes[1]->slowSpeed, 1.0f);
    EXPECT_FLOAT_EQ(school.fishes[2]->speed, 1.0f);
    school.SetDefaultSpeed();
    EXPECT_FLOAT_EQ(school.slowSpeed, 0.0f);
    EXPECT_FLOAT_EQ(school.fishes[1]->slowSpeed, 0.0f);
    // The member returns to its baseSpeed; the 2 set by hand above is not what the test asks for.
    EXPECT_FLOAT_EQ(school.fishes[1]->speed, school.fishes[1]->baseSpeed);
}

TEST_F(SchoolFixture, AMusicSchoolReportsOnceItIsAtItsFinish) {
    auto& school = MakeSchool<FishSchoolMusic>("Music");
    // The finish lies at 1 + 10 = 11 units, about 3.7 seconds at this speed. The rest of the five
    // seconds would show a repeated report.
    school.speed = 3.0f;
    Step();
    school.ToStartPosition({0.0f, 0.0f, 0.0f});
    school.ToFinishPosition({1.0f, 0.0f, 0.0f});
    Step(5 * 60);

    // Comparing the whole list also proves that no other event was recorded.
    EXPECT_EQ(heard, std::vector<std::string>{"OnPositionMusicFish:Music"});
    EXPECT_FALSE(school.go);
    // It comes closer than an ordinary swimmer before it counts as there.
    EXPECT_LT(engine::Vec3::Distance(school.transform()->position(), school.newPosition), 0.1f);
}

struct FacingCase {
    const char* name;
    float startX;
    float finishX;
    bool left;
};

class MusicFacingTest : public SchoolFixture, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(MusicFacingTest, MembersFaceTheWayTheSchoolWillSwim) {
    const FacingCase& row = GetParam();
    auto& school = MakeSchool<FishSchoolMusic>("Music");
    Step();
    school.ToStartPosition({row.startX, 0.0f, 0.0f});
    // The finish differs in y as well, yet the members must turn only left or right.
    school.SetRotation({row.startX, 0.0f, 0.0f}, {row.finishX, 1.0f, 0.0f});

    // Facing left is a half turn about the y axis; facing right is no turn.
    const engine::Quat facing =
        row.left ? engine::Quat::Euler(0.0f, 180.0f, 0.0f) : engine::Quat::Identity();
    for (gillwick::Fish* fish : school.currentFishes) {
        EXPECT_LT(engine::Quat::Angle(fish->transform()->localRotation(), facing), 0.01f);
        EXPECT_EQ(fish->inLeft, row.left);
        EXPECT_EQ(fish->inRight, !row.left);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, MusicFacingTest,
                         ::testing::Values(FacingCase{"ToTheLeft", 2.0f, -20.0f, true},
                                           FacingCase{"ToTheRight", -2.0f, 20.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace level_test
