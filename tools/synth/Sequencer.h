#pragma once

#include <cstdint>

#include "synth/AudioBuffer.h"
#include "synth/Recipe.h"

namespace gillwick::synth {

// Plays a tune's tracks into one stereo loop exactly its bars long. Whatever rings past the
// end (release tails, echoes) wraps round to the start, so the loop is seamless: played end to
// end it sounds as if it had been cut from an endless performance.
class Sequencer {
  public:
    static AudioBuffer Render(const MusicRecipe& music, std::uint32_t seed);

  private:
    static void PlayTrack(const MusicRecipe& music, const Track& track, std::uint32_t trackSeed,
                          AudioBuffer& bus);
};

}  // namespace gillwick::synth
