/*
 * Turns the JSON text of a recipe into a Recipe, or throws a RecipeError at the first problem.
 * Parse reads the type and hands a reader for the top object to ParseEffect or ParseMusic. These
 * work down through layers, or through instruments and then tracks, and both routes use ParseVoice
 * for the sound itself. Objects with fixed fields are wrapped in a FieldReader that lists what is
 * allowed there, so a new field must be added to that list as well as read. The results are
 * copies, so the JSON document can go when Parse returns.
 */
#include "synth/RecipeParser.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "synth/NoteParser.h"
#include "synth/RecipeError.h"

namespace gillwick::synth {

namespace {

constexpr double MAX_GAIN = 4.0;
constexpr double MAX_SECONDS = 30.0;
constexpr double MAX_LOOP_SECONDS = 120.0;
constexpr double MIN_HZ = 1.0;
constexpr double MAX_HZ = 20000.0;
constexpr double MAX_BEND = 48.0;
constexpr std::size_t MAX_LAYERS = 64;
constexpr std::size_t MAX_INSTRUMENTS = 16;
constexpr std::size_t MAX_TRACKS = 32;
// Recipes nest five deep at most; a document much deeper than that is no recipe, and printing
// one nested thousands deep in a message would run out of stack.
constexpr int MAX_DEPTH = 32;

// The names of the choices below are in the order of their enums.
const std::vector<std::string_view> KINDS = {"effect", "music"};
// ParseVoice casts an index into this list to Wave, so a name inserted here alone shifts the waves
// after it without an error.
const std::vector<std::string_view> WAVES = {"sine", "square", "triangle", "saw", "noise"};
const std::vector<std::string_view> FILTERS = {"lowpass", "highpass", "bandpass"};

std::string ItemPath(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

double ReadBend(const nlohmann::json& value, const std::string& path) {
    return FieldReader::AsNumber(value, path, -MAX_BEND, MAX_BEND);
}

double ReadCutoff(const nlohmann::json& value, const std::string& path) {
    return FieldReader::AsNumber(value, path, 10.0, MAX_HZ);
}

}  // namespace

Recipe RecipeParser::Parse(std::string_view text) {
    nlohmann::json document;
    auto notTooDeep = [](int depth, nlohmann::json::parse_event_t, const nlohmann::json&) {
        if (depth > MAX_DEPTH) {
            throw RecipeError("(recipe)", "is nested more than " + std::to_string(MAX_DEPTH) +
                                              " lists and objects deep");
        }
        return true;
    };
    try {
        // RecipeError does not derive from the library's exception, so the one thrown by
        // notTooDeep passes the handler below with its own message intact.
        document = nlohmann::json::parse(text, notTooDeep);
    } catch (const nlohmann::json::exception& error) {
        // Parse errors, and numbers beyond what a double holds ("1e400").
        throw RecipeError("(recipe)", std::string("is not valid JSON: ") + error.what());
    }
    Recipe recipe;
    // The kind decides which fields belong at the top, so read it before checking the rest.
    const FieldReader any(document, "",
                          {"type", "comment", "gain", "seed", "layers", "tempo", "beatsPerBar",
                           "bars", "instruments", "tracks"});
    // The reader used here accepts the fields of both kinds, just to get at the type. A tempo in
    // an effect gets past it and is refused by the stricter reader that follows.
    const bool isEffect = any.Choice("type", KINDS) == 0;
    const FieldReader top =
        isEffect ? FieldReader(document, "", {"type", "comment", "gain", "seed", "layers"})
                 : FieldReader(document, "",
                               {"type", "comment", "gain", "seed", "tempo", "beatsPerBar", "bars",
                                "instruments", "tracks"});
    recipe.comment = top.Text("comment", "");
    recipe.gain = top.Number("gain", 0.0, MAX_GAIN, 1.0);
    // The range is exactly that of 32 unsigned bits, so the cast loses nothing; a negative or
    // larger seed is refused instead of wrapping round.
    recipe.seed = static_cast<std::uint32_t>(top.Integer("seed", 0, UINT32_MAX, 1));
    if (isEffect) {
        recipe.content = ParseEffect(top);
    } else {
        recipe.content = ParseMusic(top);
    }
    return recipe;
}

EffectRecipe RecipeParser::ParseEffect(const FieldReader& recipe) {
    EffectRecipe effect;
    const nlohmann::json& layers = recipe.Array("layers", MAX_LAYERS);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        effect.layers.push_back(ParseLayer(layers[i], ItemPath("layers", i)));
    }
    return effect;
}

MusicRecipe RecipeParser::ParseMusic(const FieldReader& recipe) {
    MusicRecipe music;
    music.tempo = recipe.Number("tempo", 30.0, 300.0);
    music.beatsPerBar = static_cast<int>(recipe.Integer("beatsPerBar", 1, 16));
    music.bars = static_cast<int>(recipe.Integer("bars", 1, 64));
    // At tempo 120 a beat lasts 0.5 s, so 64 bars of 4 beats make 256 * 0.5 = 128 s and are
    // refused, while 60 bars make exactly 120 s and pass. The tempo is at least 30 by now, so
    // SecondsPerBeat cannot divide by zero.
    if (music.LoopBeats() * music.SecondsPerBeat() > MAX_LOOP_SECONDS) {
        throw RecipeError("bars", std::to_string(music.bars) + " bars make a loop longer than " +
                                      FieldReader::FormatNumber(MAX_LOOP_SECONDS) + " seconds");
    }
    const nlohmann::json& instruments = recipe.Required("instruments");
    // Checked by hand because Array takes lists only, and the keys here are names chosen by the
    // recipe, which no fixed list of known fields could cover.
    if (!instruments.is_object() || instruments.empty() || instruments.size() > MAX_INSTRUMENTS) {
        throw RecipeError("instruments", "should be an object of 1 to " +
                                             std::to_string(MAX_INSTRUMENTS) +
                                             " named instruments");
    }
    for (const auto& [name, value] : instruments.items()) {
        music.instruments.emplace(name, ParseInstrument(value, "instruments." + name));
    }
    // The instruments have to be complete by now: ParseTrack looks up the track's instrument in
    // music to check its name and its wave.
    const nlohmann::json& tracks = recipe.Array("tracks", MAX_TRACKS);
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        music.tracks.push_back(ParseTrack(tracks[i], ItemPath("tracks", i), music));
    }
    return music;
}

EffectLayer RecipeParser::ParseLayer(const nlohmann::json& value, const std::string& path) {
    const FieldReader object(value, path,
                             {"wave", "duty", "envelope", "gain", "vibrato", "filter", "bend",
                              "start", "length", "pitch"});
    EffectLayer layer;
    layer.voice = ParseVoice(object);
    layer.start = object.Number("start", 0.0, MAX_SECONDS, 0.0);
    layer.length = object.Number("length", 0.001, MAX_SECONDS);
    // Noise may go without a pitch and then keeps the constant 0 from EffectLayer, the frequency
    // at which Oscillator draws a new value for every sample. For the other waves Required reports
    // the missing field.
    if (layer.voice.wave != Wave::Noise || object.Has("pitch")) {
        layer.pitch = ParseSweep(object.Required("pitch"), object.PathOf("pitch"),
                                 Sweep::Scale::Exponential, ParseFrequency);
    }
    return layer;
}

Instrument RecipeParser::ParseInstrument(const nlohmann::json& value, const std::string& path) {
    const FieldReader object(
        value, path,
        {"wave", "duty", "envelope", "gain", "vibrato", "filter", "bend", "pan", "legato", "echo"});
    Instrument instrument;
    instrument.voice = ParseVoice(object);
    instrument.pan = object.Number("pan", -1.0, 1.0, 0.0);
    // The fallback is the value the struct starts with, so this default is set in Recipe.h alone.
    instrument.legato = object.Number("legato", 0.05, 1.0, instrument.legato);
    if (object.Has("echo")) {
        instrument.echo = ParseEcho(FieldReader(object.Required("echo"), object.PathOf("echo"),
                                                {"beats", "feedback", "level"}));
    }
    return instrument;
}

Track RecipeParser::ParseTrack(const nlohmann::json& value, const std::string& path,
                               const MusicRecipe& music) {
    const FieldReader object(value, path, {"instrument", "notes", "transpose", "gain"});
    Track track;
    track.instrument = object.Text("instrument");
    // Has to come before the at() below, which would throw an exception of another type for an
    // unknown name. The message lists the names sorted, as the map keeps them.
    if (!music.instruments.contains(track.instrument)) {
        std::string names;
        for (const auto& [name, instrument] : music.instruments) {
            names += (names.empty() ? "" : ", ") + name;
        }
        throw RecipeError(
            object.PathOf("instrument"),
            "\"" + track.instrument + "\" is not one of the instruments (" + names + ")");
    }
    // NoteParser works on views into the temporary string from Text, but the Pattern it returns
    // holds numbers only, so nothing refers to that string afterwards.
    const NoteParser::Pattern pattern =
        NoteParser::Parse(object.Text("notes"), music.beatsPerBar, object.PathOf("notes"));
    // Parse throws on a pattern without notes, and a note lasts more than 0 beats, so the divisor
    // is above zero. In a 16-beat loop a pattern of 8 beats gives 2 and fits; 6 beats give 2.67
    // and 32 beats give 0.5, and both are refused.
    const double repeats = music.LoopBeats() / pattern.beats;
    if (repeats < 1.0 - 1e-9 || std::fabs(repeats - std::round(repeats)) > 1e-6) {
        throw RecipeError(object.PathOf("notes"),
                          "the pattern lasts " + FieldReader::FormatNumber(pattern.beats) +
                              " beats, which does not fit a whole number of times into the " +
                              FieldReader::FormatNumber(music.LoopBeats()) + "-beat loop");
    }
    const bool isNoise = music.instruments.at(track.instrument).voice.wave == Wave::Noise;
    for (const Note& note : pattern.notes) {
        for (int key : note.keys) {
            // True for a note name on a noise instrument and for x on a pitched one. Rests have no
            // keys and so suit both.
            if ((key != Note::UNPITCHED) == isNoise) {
                throw RecipeError(object.PathOf("notes"),
                                  isNoise
                                      ? "a noise instrument plays x for its hits, not note names"
                                      : "x (a hit without a pitch) is only for noise instruments");
            }
        }
    }
    track.notes = pattern.notes;
    track.patternBeats = pattern.beats;
    track.transpose = static_cast<int>(object.Integer("transpose", -36, 36, 0));
    track.gain = object.Number("gain", 0.0, MAX_GAIN, 1.0);
    return track;
}

// Reads the fields that layers and instruments share. Both callers list them for their own
// readers, so a field added here has to go into both lists.
VoiceSettings RecipeParser::ParseVoice(const FieldReader& object) {
    VoiceSettings voice;
    voice.wave = static_cast<Wave>(object.Choice("wave", WAVES));
    if (object.Has("duty") && voice.wave != Wave::Square) {
        throw RecipeError(object.PathOf("duty"), "only a square wave has a duty cycle");
    }
    voice.duty = object.Number("duty", 0.05, 0.95, voice.duty);
    voice.gain = object.Number("gain", 0.0, MAX_GAIN, voice.gain);
    if (object.Has("envelope")) {
        voice.envelope =
            ParseEnvelope(FieldReader(object.Required("envelope"), object.PathOf("envelope"),
                                      {"attack", "decay", "sustain", "release"}));
    }
    if (object.Has("vibrato")) {
        voice.vibrato = ParseVibrato(FieldReader(
            object.Required("vibrato"), object.PathOf("vibrato"), {"rate", "depth", "fadeIn"}));
    }
    if (object.Has("filter")) {
        voice.filter = ParseFilter(FieldReader(object.Required("filter"), object.PathOf("filter"),
                                               {"type", "cutoff", "resonance"}));
    }
    if (object.Has("bend")) {
        // A bend may start or end at 0 or below, where a ratio between the end points has no
        // meaning, hence the linear scale. Pitches and cut-offs are held above zero by their
        // readers and can use the exponential one.
        voice.bend = ParseSweep(object.Required("bend"), object.PathOf("bend"),
                                Sweep::Scale::Linear, ReadBend);
    }
    return voice;
}

Envelope RecipeParser::ParseEnvelope(const FieldReader& object) {
    // Starts from the defaults in Envelope.h, so an envelope that names just a release still has
    // an attack of 0.005 s, no decay and full sustain. Times of 0 are allowed, as Envelope does
    // not divide by them.
    Envelope envelope;
    envelope.attack = object.Number("attack", 0.0, 10.0, envelope.attack);
    envelope.decay = object.Number("decay", 0.0, 10.0, envelope.decay);
    envelope.sustain = object.Number("sustain", 0.0, 1.0, envelope.sustain);
    envelope.release = object.Number("release", 0.0, 10.0, envelope.release);
    return envelope;
}

VoiceSettings::Vibrato RecipeParser::ParseVibrato(const FieldReader& object) {
    VoiceSettings::Vibrato vibrato;
    vibrato.rate = object.Number("rate", 0.1, 40.0);
    vibrato.depth = object.Number("depth", 0.0, 12.0);
    vibrato.fadeIn = object.Number("fadeIn", 0.0, 10.0, 0.0);
    return vibrato;
}

VoiceSettings::Filter RecipeParser::ParseFilter(const FieldReader& object) {
    VoiceSettings::Filter filter;
    filter.type = static_cast<FilterType>(object.Choice("type", FILTERS, 0));
    filter.cutoff = ParseSweep(object.Required("cutoff"), object.PathOf("cutoff"),
                               Sweep::Scale::Exponential, ReadCutoff);
    filter.resonance = object.Number("resonance", 0.5, 20.0, filter.resonance);
    return filter;
}

Instrument::Echo RecipeParser::ParseEcho(const FieldReader& object) {
    Instrument::Echo echo;
    echo.beats = object.Number("beats", 0.0625, 16.0);
    // Stays below 1, so each repeat is quieter than the one before and the echo dies away: at 0.9
    // the tenth has 0.9 to the ninth power, about 0.39, of the first one's loudness.
    echo.feedback = object.Number("feedback", 0.0, 0.9, echo.feedback);
    echo.level = object.Number("level", 0.0, 1.0, echo.level);
    return echo;
}

// A bare value becomes a constant and an object a sweep between two points. readPoint brings the
// accepted forms and the range, so pitch, cut-off and bend can share this code. A list or another
// wrong type also takes the bare route and is refused by readPoint.
Sweep RecipeParser::ParseSweep(const nlohmann::json& value, const std::string& path,
                               Sweep::Scale scale, const PointReader& readPoint) {
    if (!value.is_object()) {
        return Sweep::Constant(readPoint(value, path));
    }
    const FieldReader object(value, path, {"from", "to", "time"});
    const double from = readPoint(object.Required("from"), object.PathOf("from"));
    const double to = readPoint(object.Required("to"), object.PathOf("to"));
    std::optional<double> time;
    if (object.Has("time")) {
        time = object.Number("time", 0.001, MAX_SECONDS);
    }
    return Sweep(scale, from, to, time);
}

double RecipeParser::ParseFrequency(const nlohmann::json& value, const std::string& path) {
    // Names need no range check: KeyOf gives keys 11 to 120, about 15 to 8372 Hz, well inside
    // MIN_HZ to MAX_HZ. The text A4 and the number 440 give the same result.
    if (value.is_string()) {
        const std::optional<int> key = NoteParser::KeyOf(value.get<std::string>());
        if (!key) {
            throw RecipeError(path, value.dump() +
                                        " is not a note name (C..B, optional # or b, "
                                        "octave 0..8, e.g. F#3)");
        }
        return NoteParser::FrequencyOf(*key);
    }
    return FieldReader::AsNumber(value, path, MIN_HZ, MAX_HZ);
}

}  // namespace gillwick::synth
