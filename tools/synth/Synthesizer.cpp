/*
 * Turns a recipe into finished audio. Render picks the effect or the tune path by the type held in
 * the recipe, then sets the level of the result the same way for both.
 */
#include "synth/Synthesizer.h"

#include <algorithm>
#include <cmath>

#include "synth/NoiseGenerator.h"
#include "synth/Sequencer.h"
#include "synth/Voice.h"

namespace gillwick::synth {

namespace {

std::size_t ToFrames(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * SAMPLE_RATE));
}

}  // namespace

AudioBuffer Synthesizer::Render(const Recipe& recipe) {
    AudioBuffer buffer =
        std::holds_alternative<EffectRecipe>(recipe.content)
            ? RenderEffect(std::get<EffectRecipe>(recipe.content), recipe.seed)
            : Sequencer::Render(std::get<MusicRecipe>(recipe.content), recipe.seed);
    // The recipe's gain goes in before the peak is measured, so the ceiling holds for the final
    // level.
    buffer.Scale(recipe.gain);
    const double peak = buffer.Peak();
    // A peak of 1.782 is halved; one of 0.4 is left alone.
    if (peak > PEAK_CEILING) {
        buffer.Scale(PEAK_CEILING / peak);
    }
    return buffer;
}

AudioBuffer Synthesizer::RenderEffect(const EffectRecipe& effect, std::uint32_t seed) {
    // Layers are rendered before mixing because the clip's length depends on the latest end among
    // them.
    std::vector<std::vector<double>> layers;
    std::size_t frames = 0;
    for (std::size_t i = 0; i < effect.layers.size(); ++i) {
        const EffectLayer& layer = effect.layers[i];
        layers.push_back(
            Voice::Render(layer.voice, layer.pitch, layer.length,
                          NoiseGenerator::Derive(seed, static_cast<std::uint32_t>(i))));
        frames = std::max(frames, ToFrames(layer.start) + layers.back().size());
    }
    AudioBuffer buffer(1, frames);
    const double gains[] = {1.0};
    for (std::size_t i = 0; i < layers.size(); ++i) {
        buffer.MixIn(ToFrames(effect.layers[i].start), layers[i], gains,
                     AudioBuffer::Overflow::Drop);
    }
    return buffer;
}

}  // namespace gillwick::synth
