/*
 * Turns a school description into a template path, registering a builder for it on first use. The
 * path spells out the values the builder reads, so equal schools share one template. When the
 * template is instantiated, the builder sets up the school and fills its formation with fish.
 */
#include "content/SchoolTemplates.h"

#include <cstdio>

#include "content/FishTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/scene/Resources.h"
#include "level/Fish.h"
#include "level/FishSchool.h"
#include "level/FishSchoolMusic.h"
#include "level/TypeDefinition.h"

namespace gillwick::content {
namespace {

constexpr std::string_view MUSIC_SCHOOL = "FishSchoolMusic";

// Two fixed decimals keep paths uniform: 0.6 becomes "0.60".
std::string Decimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

void BuildSchool(engine::GameObject& root, const LevelData::School& data) {
    // Both branches yield a FishSchool reference, so the music school must stay derived from
    // FishSchool.
    FishSchool& school = data.kind == MUSIC_SCHOOL ? root.AddComponent<FishSchoolMusic>()
                                                   : root.AddComponent<FishSchool>();
    root.AddComponent<TypeDefinition>().typeOfThisObject = TypeDefinition::ObjectTypes::School;
    school.cords = SchoolTemplates::Formation(data.members, data.spacing);
    school.bound = data.bound;
    school.baseSpeed = data.speed;
    school.speed = data.speed;
    const engine::Template* member = engine::Resources::Load(FishTemplates::PathOf(data.fish));
    // Without the fish's template the school keeps its places but has no fish.
    if (member == nullptr) {
        return;
    }
    for (const engine::Vec3& place : school.cords) {
        engine::GameObject* made = engine::Object::Instantiate(member, &root.transform());
        Fish* fish = made != nullptr ? made->GetComponent<Fish>() : nullptr;
        if (fish == nullptr) {
            // A failed member is skipped, so fishes can be shorter than cords and their indices
            // need not match.
            engine::Log::Error("SchoolTemplates: the template of '" + data.fish +
                               "' holds no fish to swim in a school");
            continue;
        }
        made->transform().SetLocalPosition(place);
        fish->inFishSchool = true;
        school.fishes.push_back(fish);
    }
}

}  // namespace

std::string SchoolTemplates::Register(const LevelData::School& school) {
    // A new field that changes what BuildSchool makes must be added to this path too, or schools
    // differing only in it would share a template.
    std::string path = std::string(FOLDER) + school.kind + "/" + school.fish + "/" +
                       std::to_string(school.members) + "/" + Decimal(school.spacing) + "/" +
                       Decimal(school.bound) + "/" + Decimal(school.speed);
    if (!engine::Resources::Exists(path)) {
        // The description is captured by value because the builder runs later, when the caller's
        // data may be gone.
        engine::Resources::Register(
            path, [school](engine::GameObject& root) { BuildSchool(root, school); });
    }
    return path;
}

std::vector<engine::Vec3> SchoolTemplates::Formation(int members, float spacing) {
    std::vector<engine::Vec3> places;
    if (members <= 0) {
        return places;
    }
    // Columns of two, every other member a row lower, the whole formation centred.
    const float columns = static_cast<float>((members - 1) / 2);
    // Integer division puts members in pairs, one above the other, and `columns` is the last
    // column's index. Five members spaced 0.6 apart give columns = 2 and x values -0.6, -0.6, 0,
    // 0, 0.6, with y alternating between 0.3 and -0.3. An odd count leaves the last column with
    // its upper member only.
    for (int k = 0; k < members; ++k) {
        const float x = (static_cast<float>(k / 2) - columns * 0.5f) * spacing;
        const float y = (k % 2 == 0 ? 0.5f : -0.5f) * spacing;
        places.push_back({x, y, 0.0f});
    }
    return places;
}

}  // namespace gillwick::content
