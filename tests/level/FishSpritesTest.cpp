/*
 * Checks how the icons of edible fish are laid out along the growth bar and put into a fixed set
 * of icon slots. The fixture builds the bar, its track and the slots by hand; a disabled renderer
 * marks a free slot. SetLevelFishes is the main entry: it takes the fish in list order, picks each
 * frame by spriteId and places the slots at the x positions that GetPositionForLevel returns for
 * that level and number of fish. Bad input is judged by the slots left hidden and by the `errors`
 * list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "level/FishGold.h"
#include "level/FishSimple.h"
#include "level/FishSprites.h"
#include "support/EngineTest.h"

namespace gillwick {
namespace {

// Height and depth of the slots, which must survive placement because just x is computed.
constexpr float SLOT_Y = 4.5f;
constexpr float SLOT_Z = -0.1f;

// A growth bar 3 units wide whose left edge is at x = -0.5, reached through a scaled track, and
// four hidden icon slots of scale 0.2.
class FishSpritesTest : public testing_support::EngineTest {
  protected:
    static constexpr float MIN_X = -0.5f;

    FishSpritesTest() {
        engine::GameObject* bar = engine::GameObject::Create("FishSprites");
        icons = &bar->AddComponent<FishSprites>();
        engine::GameObject* track = engine::GameObject::Create("Line", &bar->transform());
        track->transform().SetPosition({1.0f, 4.0f, 0.0f});
        track->transform().SetLocalScale({2.0f, 1.0f, 1.0f});
        icons->line = &track->AddComponent<engine::SpriteRenderer>();
        // The width on screen is 1.5 times the track's scale of 2, so 3 units; centred on x = 1,
        // the left edge falls at -0.5, which is MIN_X.
        icons->line->size = {1.5f, 0.2f};
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* slot =
                engine::GameObject::Create("Icon" + std::to_string(i), &bar->transform());
            // x = 7 lies off the bar, so a slot that was never placed can be recognised by it.
            slot->transform().SetPosition({7.0f, SLOT_Y, SLOT_Z});
            slot->transform().SetLocalScale({0.2f, 0.2f, 1.0f});
            auto& sprite = slot->AddComponent<engine::SpriteRenderer>();
            sprite.SetEnabled(false);
            icons->sprites.push_back(&sprite);
        }
        // Indexed by a fish's spriteId, so valid ids here are 0 to 2.
        icons->iconFrames = {"icons/simple.svg", "icons/gold.svg", "icons/cock.svg"};
    }

    template <class T>
    T& FishWithIcon(int spriteId) {
        T& fish = engine::GameObject::Create("Fish" + std::to_string(spriteId))->AddComponent<T>();
        fish.spriteId = spriteId;
        return fish;
    }

    // Counts the enabled slots, that is, those taken by an icon.
    int Shown() const {
        int shown = 0;
        for (const engine::SpriteRenderer* slot : icons->sprites) {
            shown += slot->enabled() ? 1 : 0;
        }
        return shown;
    }

    FishSprites* icons = nullptr;
};

// Icon i of n sits at MIN_X + level * 0.999 + (i + 1) * 0.999 / (2n) + i * 0.3. For the second of
// two icons on level 1 that is -0.5 + 0.999 + 0.4995 + 0.3 = 1.2985. With one icon the formula
// gives the middle of the segment.
TEST_F(FishSpritesTest, IconsSpreadInsideTheSegmentOfTheirGrowthLevel) {
    struct Case {
        int level;
        std::vector<float> expected;
    };
    // A segment is 0.333 of the bar: 0.999 here.
    const Case cases[] = {
        {0, {MIN_X + 0.4995f}},
        {1, {MIN_X + 0.999f + 0.24975f, MIN_X + 0.999f + 0.4995f + 0.3f}},
        {2, {MIN_X + 1.998f + 0.4995f}},
        {0, {MIN_X + 0.1665f, MIN_X + 0.333f + 0.3f, MIN_X + 0.4995f + 0.6f}},
    };
    for (const Case& c : cases) {
        std::vector<float> positions =
            icons->GetPositionForLevel(c.level, static_cast<int>(c.expected.size()));
        // Fatal, since the loop reads `expected` with indexes taken from `positions`.
        ASSERT_EQ(positions.size(), c.expected.size());
        for (std::size_t i = 0; i < positions.size(); ++i) {
            EXPECT_NEAR(positions[i], c.expected[i], 1e-5f)
                << "level " << c.level << ", icon " << i << " of " << c.expected.size();
        }
    }
}

TEST_F(FishSpritesTest, EachFishTakesTheNextHiddenSlotWithItsFrame) {
    // A slot that already shows an icon is passed over.
    icons->sprites[0]->SetEnabled(true);
    icons->sprites[0]->SetSprite("icons/other.svg");

    // The ids run against their numeric order, so the frames checked below show that slots follow
    // the list and not the id.
    icons->SetLevelFishes({&FishWithIcon<FishGold>(1), &FishWithIcon<FishSimple>(0)}, 1);

    EXPECT_EQ(icons->sprites[0]->sprite(), "icons/other.svg");
    // Spacing depends on the number of fish, 2, and not on the number of slots, 4.
    const std::vector<float> expected = icons->GetPositionForLevel(1, 2);
    const char* frames[] = {"icons/gold.svg", "icons/simple.svg"};
    for (int i = 0; i < 2; ++i) {
        // Shifted by one because slot 0 was already in use.
        const engine::SpriteRenderer& slot = *icons->sprites[static_cast<std::size_t>(i + 1)];
        EXPECT_TRUE(slot.enabled());
        EXPECT_EQ(slot.sprite(), frames[i]);
        engine::Vec3 at = slot.transform()->position();
        EXPECT_FLOAT_EQ(at.x, expected[static_cast<std::size_t>(i)]);
        EXPECT_FLOAT_EQ(at.y, SLOT_Y);
        EXPECT_FLOAT_EQ(at.z, SLOT_Z);
    }
    EXPECT_FALSE(icons->sprites[3]->enabled());
}

TEST_F(FishSpritesTest, AnEmptyListChangesNoSlot) {
    icons->SetLevelFishes({}, 2);

    EXPECT_EQ(Shown(), 0);
    for (const engine::SpriteRenderer* slot : icons->sprites) {
        EXPECT_FLOAT_EQ(slot->transform()->position().x, 7.0f);
    }
}

TEST_F(FishSpritesTest, IconsBeyondTheSlotsAreLeftOut) {
    std::vector<Fish*> many;
    for (int i = 0; i < 6; ++i) {
        // The remainder keeps ids within the three frames, so the lack of slots is the one thing
        // out of the ordinary.
        many.push_back(&FishWithIcon<FishSimple>(i % 3));
    }

    icons->SetLevelFishes(many, 0);

    EXPECT_EQ(Shown(), 4);
    // With each slot enabled there is no free one to hand out, and GetSprite answers with null.
    // Running out is not reported as an error.
    EXPECT_EQ(icons->GetSprite(), nullptr);
    EXPECT_TRUE(errors.empty());
}

TEST_F(FishSpritesTest, AnIconFrameOutsideTheCollectionIsReportedAndNotShown) {
    // Id 7 has no entry among the three frames: the slot stays hidden and exactly one error names
    // the id.
    icons->SetLevelFishes({&FishWithIcon<FishGold>(7)}, 0);

    EXPECT_EQ(Shown(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("spriteId 7"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace gillwick
