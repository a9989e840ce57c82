#include "content/LayerTable.h"

#include "engine/physics/LayerMatrix.h"

namespace gillwick::content {

std::string_view LayerTable::Name(int layer) {
    switch (layer) {
        case DEFAULT:
            return "Default";
        case ENV:
            return "Env";
        case UI:
            return "UI";
        case ADVERT:
            return "Advert";
        case BONUS:
            return "Bonus";
        case DANGER:
            return "Danger";
        case FISH_MOUTH:
            return "FishMouth";
        case MAIN_FISH_BODY:
            return "FishBody";
        case MAIN_FISH_MOUTH:
            return "MainFishMouth";
        case SHARK_MOUTH:
            return "SharkMouth";
        case INACTIVE_MOUTH:
            return "InactiveMouth";
        case BodyLayer(-1):
            return "Body-1";
        case MouthLayer(-1):
            return "Mouth-1";
        case BodyLayer(0):
            return "Body0";
        case MouthLayer(0):
            return "Mouth0";
        case BodyLayer(1):
            return "Body1";
        case MouthLayer(1):
            return "Mouth1";
        case BodyLayer(2):
            return "Body2";
        case MouthLayer(2):
            return "Mouth2";
        case BodyLayer(3):
            return "Body3";
        case MouthLayer(3):
            return "Mouth3";
        default:
            return "";
    }
}

void LayerTable::Apply(engine::LayerMatrix& matrix) {
    for (int layer = 0; layer < engine::LayerMatrix::LAYER_COUNT; ++layer) {
        matrix.TouchNothing(layer);
    }
    for (int level = LOWEST_LEVEL; level <= HIGHEST_LEVEL; ++level) {
        int body = BodyLayer(level);
        // The player's mouth may meet every enemy body; the eat rule says whether it eats.
        matrix.SetTouch(MAIN_FISH_MOUTH, body, true);
        // An enemy mouth meets the player's body and the bodies below its own level.
        matrix.SetTouch(MouthLayer(level), MAIN_FISH_BODY, true);
        for (int lower = LOWEST_LEVEL; lower < level; ++lower) {
            matrix.SetTouch(MouthLayer(level), BodyLayer(lower), true);
        }
        // Sharks bite any fish; jellyfish and bombs meet any fish that swims into them.
        matrix.SetTouch(SHARK_MOUTH, body, true);
        matrix.SetTouch(DANGER, body, true);
    }
    matrix.SetTouch(MAIN_FISH_MOUTH, BONUS, true);
    matrix.SetTouch(MAIN_FISH_MOUTH, DANGER, true);
    matrix.SetTouch(SHARK_MOUTH, MAIN_FISH_BODY, true);
    matrix.SetTouch(DANGER, MAIN_FISH_BODY, true);
    // A bomb goes off on a jellyfish or a shark, and a shark bites a bomb.
    matrix.SetTouch(DANGER, DANGER, true);
    matrix.SetTouch(SHARK_MOUTH, DANGER, true);
}

std::string LayerTable::Describe(const engine::LayerMatrix& matrix) {
    std::string text;
    for (int layer = 0; layer < engine::LayerMatrix::LAYER_COUNT; ++layer) {
        if (Name(layer).empty()) {
            continue;
        }
        text += std::string(Name(layer)) + " (" + std::to_string(layer) + "):";
        for (int other = 0; other < engine::LayerMatrix::LAYER_COUNT; ++other) {
            if (matrix.Touches(layer, other)) {
                text += " " + std::string(Name(other).empty() ? "?" : Name(other));
            }
        }
        text += "\n";
    }
    return text;
}

}  // namespace gillwick::content
