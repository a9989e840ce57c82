/*
 * Checks the symmetric table that says which of 32 layers touch, read both pair by pair through
 * Touches and as a bit mask per layer through Mask. The tests start from a matrix where everything
 * touches, cut pairs or a whole layer, and confirm that the rest is unchanged and that bad layer
 * numbers have no effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/physics/LayerMatrix.h"

namespace engine {
namespace {

constexpr int N = LayerMatrix::LAYER_COUNT;

TEST(LayerMatrixTest, EveryLayerTouchesEveryLayerAtFirst) {
    LayerMatrix matrix;
    for (int a = 0; a < N; ++a) {
        EXPECT_EQ(matrix.Mask(a), ~0u) << a;
        for (int b = 0; b < N; ++b) {
            EXPECT_TRUE(matrix.Touches(a, b)) << a << " " << b;
        }
    }
}

TEST(LayerMatrixTest, SetTouchChangesOnlyThatPairBothWays) {
    LayerMatrix matrix;
    // Layer 31 uses the top bit of the mask, where a signed or too narrow shift would go wrong.
    matrix.SetTouch(3, 31, false);
    matrix.SetTouch(5, 5, false);
    for (int a = 0; a < N; ++a) {
        for (int b = 0; b < N; ++b) {
            bool cut = (a == 3 && b == 31) || (a == 31 && b == 3) || (a == 5 && b == 5);
            EXPECT_EQ(matrix.Touches(a, b), !cut) << a << " " << b;
            EXPECT_EQ((matrix.Mask(a) >> b) & 1u, cut ? 0u : 1u) << a << " " << b;
        }
    }
    // The pair is restored with its arguments swapped, so one call must set both directions
    // whichever layer comes first.
    matrix.SetTouch(31, 3, true);
    EXPECT_TRUE(matrix.Touches(3, 31));
    EXPECT_TRUE(matrix.Touches(31, 3));
}

TEST(LayerMatrixTest, TouchNothingCutsTheLayerFromAllIncludingItself) {
    LayerMatrix matrix;
    matrix.TouchNothing(7);
    for (int other = 0; other < N; ++other) {
        EXPECT_FALSE(matrix.Touches(7, other)) << other;
        EXPECT_FALSE(matrix.Touches(other, 7)) << other;
    }
    EXPECT_EQ(matrix.Mask(7), 0u);
    // Cutting layer 7 must also clear bit 7 in the masks of the others, here leaving 0xFFFFFF7F.
    EXPECT_EQ(matrix.Mask(6), ~(1u << 7));
    EXPECT_TRUE(matrix.Touches(6, 8));
}

TEST(LayerMatrixTest, LayersOutOfRangeAreLoggedAndChangeNothing) {
    std::vector<std::string> errors;
    Log::SetEchoToStderr(false);
    Log::SetSink([&](Log::Level level, std::string_view text) {
        if (level == Log::Level::Error) {
            errors.emplace_back(text);
        }
    });
    LayerMatrix matrix;
    for (int bad : {-1, 32, 1000}) {
        errors.clear();
        matrix.SetTouch(bad, 0, false);
        matrix.SetTouch(0, bad, false);
        matrix.TouchNothing(bad);
        EXPECT_FALSE(matrix.Touches(bad, 0));
        EXPECT_FALSE(matrix.Touches(bad, bad));
        EXPECT_EQ(matrix.Mask(bad), 0u);
        // The list is cleared for each bad number. Six calls are expected to leave five errors, so
        // at least one of them answers without a message.
        ASSERT_EQ(errors.size(), 5u) << bad;
        for (const std::string& error : errors) {
            EXPECT_NE(error.find("layer " + std::to_string(bad) + " is outside 0..31"),
                      std::string::npos)
                << error;
        }
    }
    Log::SetSink({});
    Log::SetEchoToStderr(true);
    for (int a = 0; a < N; ++a) {
        EXPECT_EQ(matrix.Mask(a), ~0u) << a;
    }
}

}  // namespace
}  // namespace engine
