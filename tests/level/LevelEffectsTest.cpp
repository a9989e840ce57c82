/*
 * Runs three small level effects frame by frame and checks the numbers they show: pooled score
 * texts, the thought cloud and a pulsing sprite. The score and cloud fixtures build their objects
 * by hand and run one frame; the tests then call the effect and advance time with Step().
 * Collected log lines show when the score pool had to grow, and logged errors are checked as well.
 * The time scale is engine-wide, so tests that freeze it put it back to 1. Expected frame counts
 * follow from 60 frames per second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "level/Cloud.h"
#include "level/FishFixture.h"
#include "level/FishGold.h"
#include "level/FishSimple.h"
#include "level/ScoreController.h"
#include "level/ScoreOnEat.h"
#include "level/SpriteAlpha.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using gillwick::ScoreOnEat;

// A text of the pool: the number, a coin, a gem and a power-up icon, all icons hidden.
void BuildScoreText(GameObject& root) {
    // Serves both the two texts built into the pool and the template registered with Resources, so
    // a text made on demand has the same fields as a pooled one.
    auto& soe = root.AddComponent<ScoreOnEat>();
    soe.text = &root.AddComponent<engine::TextMesh>();
    soe.text->color = {1.0f, 0.9f, 0.2f, 1.0f};
    auto icon = [&root](const char* name) {
        GameObject* object = GameObject::Create(name, &root.transform());
        object->SetActive(false);
        return &object->AddComponent<engine::SpriteRenderer>();
    };
    soe.coin = icon("Coin");
    soe.diamond = icon("Gem");
    soe.spell = icon("Spell");
    soe.spellFrames = {"bonus/ghost.svg", "bonus/growth.svg", "bonus/slowtime.svg"};
}

// "ScorePool" below the stage with two idle texts, the template for more, and every log line.
class ScoreTextTest : public testing_support::EngineTest {
  protected:
    // The order matters: the log sink and the template are in place before the controller exists,
    // and the texts hang below the pool before it is added, because it collects its scores from
    // them.
    ScoreTextTest() {
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view text) {
            (level == engine::Log::Level::Error ? errors : lines).emplace_back(text);
        });
        engine::Resources::Register(std::string(gillwick::ScoreController::SCORE_GO),
                                    BuildScoreText);
        pool = GameObject::Create("ScorePool");
        pool->transform().SetPosition({0.0f, -30.0f, 0.0f});
        for (int i = 0; i < 2; ++i) {
            GameObject* text = GameObject::Create("Pooled" + std::to_string(i), &pool->transform());
            text->SetActive(false);
            BuildScoreText(*text);
            text->transform().SetLocalPosition({0.0f, 0.0f, -1.5f});
            text->SetActive(true);
        }
        sc = &pool->AddComponent<gillwick::ScoreController>();
        target = &GameObject::Create("Eaten")->transform();
        // The coordinates differ from each other and from the pool's, so a test can tell which
        // ones a text took over: x and y come from the target, while the depth stays the text's
        // own -1.5 and not 7.
        target->SetPosition({2.0f, 1.0f, 7.0f});
        Step();
    }

    // The sink captures this fixture and writes into its lists, so it has to go before they do.
    ~ScoreTextTest() override { engine::Log::SetSink(nullptr); }

    int Count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    std::vector<std::string> lines;
    GameObject* pool = nullptr;
    gillwick::ScoreController* sc = nullptr;
    engine::Transform* target = nullptr;
};

TEST_F(ScoreTextTest, ThePoolHoldsTheTextsBelowIt) {
    ASSERT_EQ(sc->scores.size(), 2u);
    EXPECT_EQ(sc->scores.front()->gameObject()->name(), "Pooled0");
}

// A text rises 1.5 units and fades 0.7 of its alpha per second of game time; its first step
// is taken as it is shown.
struct MotionSample {
    int frames;
    float rise;
    float alpha;
};

TEST_F(ScoreTextTest, ATextRisesAndFadesAtItsOwnPace) {
    ScoreOnEat* soe = sc->scores.front();
    sc->CreateText(target, "+10");
    EXPECT_EQ(soe->transform()->parent(), nullptr);
    EXPECT_EQ(soe->text->text, "+10");
    EXPECT_FLOAT_EQ(soe->transform()->position().x, 2.0f);
    EXPECT_FLOAT_EQ(soe->transform()->position().z, -1.5f);

    // Frame n has n + 1 steps behind it, the extra one being the step at appearance. At 84 that
    // makes 85 steps, or 0.7 x 85 / 60 = 0.992 of the alpha gone, so the text is still just
    // visible.
    const std::vector<MotionSample> samples = {
        {0, 1.5f * FRAME, 1.0f - 0.7f * FRAME},
        {30, 1.5f * 31 * FRAME, 1.0f - 0.7f * 31 * FRAME},
        {60, 1.5f * 61 * FRAME, 1.0f - 0.7f * 61 * FRAME},
        {84, 1.5f * 85 * FRAME, 1.0f - 0.7f * 85 * FRAME},
    };
    int stepped = 0;
    for (const MotionSample& sample : samples) {
        SCOPED_TRACE(std::to_string(sample.frames) + " frames after it appeared");
        Step(sample.frames - stepped);
        stepped = sample.frames;
        EXPECT_NEAR(soe->transform()->position().y - 1.0f, sample.rise, 1e-4f);
        EXPECT_NEAR(soe->text->color.a, sample.alpha, 1e-4f);
        // The authored colour fades, it does not change hue.
        EXPECT_FLOAT_EQ(soe->text->color.g, 0.9f);
    }

    // 1 / 0.7 seconds after it appeared it is invisible, and back in the pool.
    Step(3);
    EXPECT_FLOAT_EQ(soe->text->color.a, 0.0f);
    EXPECT_EQ(soe->transform()->parent(), &pool->transform());
    EXPECT_FLOAT_EQ(soe->transform()->position().y, -30.0f);
    // A returned text goes to the end of the list while CreateText() takes from the front, so the
    // texts are used in turn.
    EXPECT_EQ(sc->scores.back(), soe);
}

TEST_F(ScoreTextTest, ATextPlaysInGameTime) {
    ScoreOnEat* soe = sc->scores.front();
    Step();
    engine::Time::SetTimeScale(0.0f);
    sc->CreateText(target, "+5");
    const float y = soe->transform()->position().y;
    const float alpha = soe->text->color.a;
    Step(30);
    EXPECT_FLOAT_EQ(soe->transform()->position().y, y);
    EXPECT_FLOAT_EQ(soe->text->color.a, alpha);
    EXPECT_GT(alpha, 0.9f);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(ScoreTextTest, MoreTextsThanThePoolHoldsAreMadeAndThenKept) {
    for (int i = 0; i < 5; ++i) {
        sc->CreateText(target, "+" + std::to_string(i));
    }
    EXPECT_EQ(Count("NOT FROm POOL"), 3);
    EXPECT_TRUE(sc->scores.empty());

    // 100 frames outlast the 86 or so that a text plays, so all five are back, the three made ones
    // included.
    Step(100);
    EXPECT_EQ(sc->scores.size(), 5u);
    EXPECT_EQ(pool->transform().childCount(), 5);

    // The grown pool serves the same peak without making any more.
    for (int i = 0; i < 5; ++i) {
        sc->CreateText(target, "+1");
    }
    EXPECT_EQ(Count("NOT FROm POOL"), 3);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ScoreTextTest, AnIconShowsForOnePlayOnly) {
    // A bonus prepares its text with an icon; the growth bar's next text has none.
    ScoreOnEat* coinText = sc->GetFromPool();
    coinText->coin->gameObject()->SetActive(true);
    sc->CreateText(target, "+3", coinText);
    Step(10);
    EXPECT_NEAR(coinText->coin->color.a, coinText->text->color.a, 1e-6f);
    EXPECT_LT(coinText->coin->color.a, 1.0f);
    Step(90);
    EXPECT_FALSE(coinText->coin->gameObject()->activeSelf());

    // The played text went to the back of the pool, so another may come out first. The loop ends
    // only because the text really is in the pool.
    ScoreOnEat* next = nullptr;
    while (next != coinText) {
        next = sc->GetFromPool();
    }
    sc->CreateText(target, "+10", next);
    Step(10);
    for (engine::SpriteRenderer* icon : {next->coin, next->diamond, next->spell}) {
        EXPECT_FALSE(icon->gameObject()->activeSelf());
    }
}

TEST_F(ScoreTextTest, APowerUpIconShowsTheChosenFrame) {
    ScoreOnEat* soe = sc->GetFromPool();
    soe->SetSprite(2);
    EXPECT_EQ(soe->spell->sprite(), "bonus/slowtime.svg");

    // The frames are numbered 0 to 2. A number out of range leaves the picture as it was and logs
    // a single error that names it.
    soe->SetSprite(3);
    EXPECT_EQ(soe->spell->sprite(), "bonus/slowtime.svg");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("spellFrames has no frame 3"), std::string::npos);
}

// The thought cloud over the player's fish, following a marker, with a fish-icon collection
// of three frames.
class CloudTest : public level_test::FishFixture {
  protected:
    // spriteId indexes iconFrames from 0: the first fish's 1 shows b.svg and the second's 2 shows
    // c.svg. The cloud's object starts inactive and is made active by ShowClouds().
    CloudTest() {
        marker = &GameObject::Create("Marker")->transform();
        GameObject* object = GameObject::Create("Cloud");
        object->SetActive(false);
        cloud = &object->AddComponent<gillwick::Cloud>();
        cloud->cloud = &GameObject::Create("Bubble", &object->transform())
                            ->AddComponent<engine::SpriteRenderer>();
        cloud->sprite = &GameObject::Create("Icon", &object->transform())
                             ->AddComponent<engine::SpriteRenderer>();
        cloud->target = marker;
        cloud->iconFrames = {"icons/a.svg", "icons/b.svg", "icons/c.svg"};
        first = &MakeFish<gillwick::FishSimple>("Simple");
        first->spriteId = 1;
        second = &MakeFish<gillwick::FishGold>("Gold");
        second->spriteId = 2;
        Step();
    }

    struct Frame {
        bool active;
        std::string icon;
        float alpha;
    };

    // What the cloud shows after each of the next frames.
    std::vector<Frame> Watch(int frames) {
        std::vector<Frame> seen;
        for (int i = 0; i < frames; ++i) {
            Step();
            seen.push_back({cloud->gameObject()->activeSelf(), cloud->sprite->sprite(),
                            cloud->sprite->color.a});
        }
        return seen;
    }

    engine::Transform* marker = nullptr;
    gillwick::Cloud* cloud = nullptr;
    gillwick::Fish* first = nullptr;
    gillwick::Fish* second = nullptr;
};

// Frames (at 60 per second) the cloud spends on each part of showing one kind.
struct Phase {
    const char* icon;
    int fadeIn;
    int hold;
    int fadeOut;
};

TEST_F(CloudTest, EachKindIsShownForTwoSecondsBetweenThirdOfASecondFades) {
    cloud->ShowClouds({first, second});
    EXPECT_TRUE(cloud->gameObject()->activeSelf());
    // Two kinds take about 2 x (20 + 120 + 20) = 320 frames, which leaves some 80 to see that the
    // cloud stays away.
    const std::vector<Frame> seen = Watch(400);

    // Split the frames into runs: rising alpha, full alpha, falling alpha, per icon.
    std::vector<Phase> phases;
    std::size_t at = 0;
    // Takes frames from `at` on as long as they fit and returns how many. `at` is shared, so each
    // call goes on where the last one stopped.
    auto run = [&](auto&& belongs) {
        int length = 0;
        while (at < seen.size() && belongs(seen[at])) {
            ++at;
            ++length;
        }
        return length;
    };
    for (const char* icon : {"icons/b.svg", "icons/c.svg"}) {
        Phase phase{icon, 0, 0, 0};
        auto shows = [icon](const Frame& f) { return f.active && f.icon == icon; };
        // Fading in and fading out have the same test, alpha below 1. Only the full-alpha run
        // between them tells them apart, so the three calls must stay in this order.
        phase.fadeIn = run([&](const Frame& f) { return shows(f) && f.alpha < 1.0f; });
        phase.hold = run([&](const Frame& f) { return shows(f) && f.alpha == 1.0f; });
        phase.fadeOut = run([&](const Frame& f) { return shows(f) && f.alpha < 1.0f; });
        phases.push_back(phase);
    }
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.icon);
        EXPECT_NEAR(phase.fadeIn, 20, 2);
        EXPECT_NEAR(phase.hold, 120, 2);
        EXPECT_NEAR(phase.fadeOut, 20, 2);
    }
    // After the last kind the cloud goes away, and stays away.
    ASSERT_LT(at, seen.size());
    for (; at < seen.size(); ++at) {
        EXPECT_FALSE(seen[at].active) << "frame " << at;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(CloudTest, AnEmptyListLeavesTheCloudAsItIs) {
    cloud->ShowClouds({});
    Step();
    EXPECT_FALSE(cloud->gameObject()->activeSelf());

    cloud->ShowClouds({first});
    // 30 frames in, the fade of about 20 is over and the cloud is holding; the empty list must
    // neither hide nor restart it.
    Step(30);
    const float alpha = cloud->sprite->color.a;
    cloud->ShowClouds({});
    EXPECT_TRUE(cloud->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(cloud->sprite->color.a, alpha);
}

TEST_F(CloudTest, HidingTheCloudEndsItsSequenceAtOnce) {
    cloud->ShowClouds({first, second});
    Step(60);
    cloud->SetEnabled(false);
    EXPECT_FALSE(cloud->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(cloud->cloud->color.a, 1.0f);

    // Shown again, it starts a fresh sequence see-through: the old one does not come back.
    cloud->ShowClouds({second});
    EXPECT_EQ(cloud->sprite->sprite(), "icons/c.svg");
    // One kind takes about 160 frames, so 200 reach past its end; an old sequence still running
    // would show b.svg on the way.
    const std::vector<Frame> seen = Watch(200);
    for (const Frame& frame : seen) {
        EXPECT_NE(frame.icon, "icons/b.svg");
    }
    EXPECT_FALSE(seen.back().active);
}

TEST_F(CloudTest, TheCloudFollowsItsTarget) {
    cloud->ShowClouds({first});
    // The marker and the cloud both have no parent, so their local positions compare directly. One
    // frame is enough, as the cloud takes the place over without easing.
    marker->SetLocalPosition({1.0f, 2.5f, -1.0f});
    Step();
    const Vec3 at = cloud->transform()->localPosition();
    EXPECT_FLOAT_EQ(at.x, 1.0f);
    EXPECT_FLOAT_EQ(at.y, 2.5f);
    EXPECT_FLOAT_EQ(at.z, -1.0f);
}

// Pulses in interface time, also while play is frozen: out in 1 / 1.2 seconds (50 frames),
// back in as long, and out again.
class SpriteAlphaTest : public testing_support::EngineTest {
  protected:
    // Runs even when the test stops at a failed ASSERT, so a frozen time scale does not outlive
    // it.
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }
};

TEST_F(SpriteAlphaTest, PulsesForEverInInterfaceTime) {
    GameObject* object = GameObject::Create("Hint");
    auto& picture = object->AddComponent<engine::SpriteRenderer>();
    auto& pulse = object->AddComponent<gillwick::SpriteAlpha>();
    pulse.text = &picture;
    engine::Time::SetTimeScale(0.0f);

    std::vector<int> turns;
    std::vector<float> alphaAtTurn;
    for (int frame = 1; frame <= 210; ++frame) {
        // `visible` flips in the frame that ends a fade, so comparing it around one step finds the
        // turn. Turns fall near frames 50, 100, 150 and 200; a fifth would come after the loop.
        const bool wasVisible = pulse.visible;
        Step();
        if (pulse.visible != wasVisible) {
            turns.push_back(frame);
            alphaAtTurn.push_back(picture.color.a);
        }
        // Halfway out, 25 / 60 x 1.2 = 0.5 of the alpha is gone; the tolerance covers one frame's
        // 0.02 and a little more.
        if (frame == 25) {
            EXPECT_NEAR(picture.color.a, 0.5f, 0.03f);
        }
    }
    ASSERT_EQ(turns.size(), 4u);
    EXPECT_EQ(alphaAtTurn, (std::vector<float>{0.0f, 1.0f, 0.0f, 1.0f}));
    int previous = 0;
    for (int turn : turns) {
        EXPECT_NEAR(turn - previous, 50, 1);
        previous = turn;
    }
}

}  // namespace
