#pragma once

#include "synth/AudioBuffer.h"
#include "synth/Recipe.h"

namespace gillwick::synth {

// Renders a whole recipe: an effect to one mono clip that ends when its last layer falls
// silent, a tune to one stereo loop of whole bars. Either way the recipe's gain is applied and
// the clip is then turned down, never up, so its peak stays under PEAK_CEILING.
class Synthesizer {
  public:
    // -1 dBFS: headroom for the game mixing an effect over the music.
    static constexpr double PEAK_CEILING = 0.891;

    static AudioBuffer Render(const Recipe& recipe);

  private:
    static AudioBuffer RenderEffect(const EffectRecipe& effect, std::uint32_t seed);
};

}  // namespace gillwick::synth
