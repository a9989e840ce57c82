/*
 * Checks which physics layers touch, as LayerTable writes them into a LayerMatrix. The fixture
 * applies the table to a fresh matrix for each test. One test reads the printed description, one
 * goes through chosen pairs in both directions, and one sweeps every layer against the two that
 * must touch nothing.
 */
#include <gtest/gtest.h>

#include <iostream>

#include "content/LayerTable.h"
#include "engine/physics/LayerMatrix.h"

namespace {

using gillwick::content::LayerTable;

class LayerTableTest : public ::testing::Test {
  protected:
    LayerTableTest() { LayerTable::Apply(matrix); }
    engine::LayerMatrix matrix;
};

TEST_F(LayerTableTest, PrintsWhoTouchesWhom) {
    std::string description = LayerTable::Describe(matrix);
    std::cout << description;
    // Only the start of the list is compared, so further layers may follow Body0 on that line.
    EXPECT_NE(description.find("MainFishMouth (13): Bonus Danger Body-1 Body0"), std::string::npos);
    // The line break straight after the colon is what proves the list empty.
    EXPECT_NE(description.find("InactiveMouth (16):\n"), std::string::npos);
}

TEST_F(LayerTableTest, MouthsReachWhatTheyMayEat) {
    struct Case {
        int a;
        int b;
        bool touches;
        const char* why;
    };
    // The levelled rows follow one pattern: mouth 2 reaches body 1 but not body 2, and mouth 0
    // does not reach body 1. The player's mouth touches even body 3, because refusing that meal is
    // left to the eat rule, not to physics.
    const Case cases[] = {
        {LayerTable::MAIN_FISH_MOUTH, LayerTable::BodyLayer(-1), true, "player eats any body"},
        {LayerTable::MAIN_FISH_MOUTH, LayerTable::BodyLayer(3), true, "the eat rule refuses"},
        {LayerTable::MAIN_FISH_MOUTH, LayerTable::BONUS, true, "bonuses are collected"},
        {LayerTable::MAIN_FISH_MOUTH, LayerTable::DANGER, true, "a clownfish eats jellyfish"},
        {LayerTable::MAIN_FISH_MOUTH, LayerTable::MAIN_FISH_BODY, false, "not its own body"},
        {LayerTable::MouthLayer(2), LayerTable::MAIN_FISH_BODY, true, "enemies hunt the player"},
        {LayerTable::MouthLayer(2), LayerTable::BodyLayer(1), true, "lower bodies"},
        {LayerTable::MouthLayer(2), LayerTable::BodyLayer(2), false, "never the same level"},
        {LayerTable::MouthLayer(0), LayerTable::BodyLayer(1), false, "never a higher level"},
        {LayerTable::MouthLayer(-1), LayerTable::BodyLayer(-1), false, "the lowest eat nothing"},
        {LayerTable::MouthLayer(1), LayerTable::BONUS, false, "enemies leave bonuses"},
        {LayerTable::SHARK_MOUTH, LayerTable::BodyLayer(3), true, "sharks bite any fish"},
        {LayerTable::SHARK_MOUTH, LayerTable::MAIN_FISH_BODY, true, "and the player"},
        {LayerTable::DANGER, LayerTable::BodyLayer(0), true, "jellyfish sting any fish"},
        {LayerTable::DANGER, LayerTable::DANGER, true, "a bomb goes off on a jellyfish"},
        {LayerTable::SHARK_MOUTH, LayerTable::DANGER, true, "a shark bites a bomb"},
        {LayerTable::BONUS, LayerTable::DANGER, false, "bonuses pass through dangers"},
        {LayerTable::BodyLayer(0), LayerTable::BodyLayer(0), false, "bodies ignore bodies"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matrix.Touches(c.a, c.b), c.touches)
            << LayerTable::Name(c.a) << " / " << LayerTable::Name(c.b) << ": " << c.why;
        // The swapped pair must agree, so the answer cannot depend on which collider is named
        // first.
        EXPECT_EQ(matrix.Touches(c.b, c.a), c.touches) << "symmetric";
    }
}

TEST_F(LayerTableTest, InactiveMouthAndBackdropTouchNothing) {
    // The sweep includes each layer's pair with itself, so two inactive mouths must not touch
    // either.
    for (int layer = 0; layer < engine::LayerMatrix::LAYER_COUNT; ++layer) {
        EXPECT_FALSE(matrix.Touches(LayerTable::INACTIVE_MOUTH, layer)) << layer;
        EXPECT_FALSE(matrix.Touches(LayerTable::ENV, layer)) << layer;
    }
}

}  // namespace
