#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "synth/FieldReader.h"
#include "synth/Recipe.h"

namespace gillwick::synth {

// Turns the text of a recipe file into a Recipe, checking every field; a problem is thrown as a
// RecipeError naming the field.
class RecipeParser {
  public:
    static Recipe Parse(std::string_view text);

  private:
    using PointReader = std::function<double(const nlohmann::json&, const std::string&)>;

    static EffectRecipe ParseEffect(const FieldReader& recipe);
    static MusicRecipe ParseMusic(const FieldReader& recipe);
    static EffectLayer ParseLayer(const nlohmann::json& value, const std::string& path);
    static Instrument ParseInstrument(const nlohmann::json& value, const std::string& path);
    static Track ParseTrack(const nlohmann::json& value, const std::string& path,
                            const MusicRecipe& music);
    static VoiceSettings ParseVoice(const FieldReader& object);
    static Envelope ParseEnvelope(const FieldReader& object);
    static VoiceSettings::Vibrato ParseVibrato(const FieldReader& object);
    static VoiceSettings::Filter ParseFilter(const FieldReader& object);
    static Instrument::Echo ParseEcho(const FieldReader& object);
    // A fixed value, or {"from", "to", "time"} gliding between two.
    static Sweep ParseSweep(const nlohmann::json& value, const std::string& path,
                            Sweep::Scale scale, const PointReader& readPoint);
    // Hz as a number, or a note name such as "A4".
    static double ParseFrequency(const nlohmann::json& value, const std::string& path);
};

}  // namespace gillwick::synth
