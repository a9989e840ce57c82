/*
 * Renders a tune by placing its notes on a timeline of frames and adding them up. Render sizes the
 * mix to the loop, makes one bus per instrument, lets PlayTrack add a track's notes to the bus of
 * its instrument, then echoes the buses and sums them. The echo has to wait for the last track,
 * because it works on the finished bus.
 */
#include "synth/Sequencer.h"

#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "synth/NoiseGenerator.h"
#include "synth/NoteParser.h"
#include "synth/Voice.h"

namespace gillwick::synth {

namespace {

// Rounds a position counted from the loop's start, so rounding errors don't add up: at 0.5 seconds
// per beat, beat 1.5 is frame 33075.
std::size_t FrameOfBeat(const MusicRecipe& music, double beat) {
    return static_cast<std::size_t>(std::llround(beat * music.SecondsPerBeat() * SAMPLE_RATE));
}

}  // namespace

AudioBuffer Sequencer::Render(const MusicRecipe& music, std::uint32_t seed) {
    const std::size_t frames = FrameOfBeat(music, music.LoopBeats());
    AudioBuffer mix(2, frames);
    // Each instrument gets a bus of its own so that its echo repeats only its own sound.
    std::map<std::string, AudioBuffer> buses;
    for (const auto& [name, instrument] : music.instruments) {
        buses.emplace(name, AudioBuffer(2, frames));
    }
    for (std::size_t i = 0; i < music.tracks.size(); ++i) {
        const Track& track = music.tracks[i];
        // The seed comes from the track's index, so reordering tracks changes their noise.
        PlayTrack(music, track, NoiseGenerator::Derive(seed, static_cast<std::uint32_t>(i)),
                  buses.at(track.instrument));
    }
    for (auto& [name, bus] : buses) {
        const Instrument& instrument = music.instruments.at(name);
        if (instrument.echo) {
            bus.AddLoopedEcho(FrameOfBeat(music, instrument.echo->beats), instrument.echo->level,
                              instrument.echo->feedback);
        }
        mix.Add(bus);
    }
    return mix;
}

void Sequencer::PlayTrack(const MusicRecipe& music, const Track& track, std::uint32_t trackSeed,
                          AudioBuffer& bus) {
    const Instrument& instrument = music.instruments.at(track.instrument);
    // Equal-power panning: a voice keeps its loudness as it moves across.
    const double angle = (instrument.pan + 1.0) * std::numbers::pi / 4.0;
    const double gains[] = {track.gain * std::cos(angle), track.gain * std::sin(angle)};
    // Rounded, as a quotient of 2.9999 would otherwise lose a whole repeat.
    const auto repeats = static_cast<int>(std::llround(music.LoopBeats() / track.patternBeats));
    std::uint32_t voiceNumber = 0;
    for (int repeat = 0; repeat < repeats; ++repeat) {
        for (const Note& note : track.notes) {
            const double gate = note.beats * music.SecondsPerBeat() * instrument.legato;
            const std::size_t start = FrameOfBeat(music, repeat * track.patternBeats + note.beat);
            for (int key : note.keys) {
                const Sweep pitch = Sweep::Constant(
                    key == Note::UNPITCHED ? 0.0 : NoteParser::FrequencyOf(key + track.transpose));
                // voiceNumber runs on through keys, notes and repeats, so a repeated note gets a
                // seed number of its own.
                const std::vector<double> samples =
                    Voice::Render(instrument.voice, pitch, gate,
                                  NoiseGenerator::Derive(trackSeed, voiceNumber++));
                bus.MixIn(start, samples, gains, AudioBuffer::Overflow::Wrap);
            }
        }
    }
}

}  // namespace gillwick::synth
