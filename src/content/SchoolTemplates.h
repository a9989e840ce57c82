#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/LevelData.h"
#include "engine/math/Vec3.h"

namespace gillwick::content {

// Fish school templates, made on demand for each school a level file describes:
//   FishSchool (or FishSchoolMusic)   the school, TypeDefinition School
//   └─ one enemy fish template per member, at its place in the formation
// Members are made from the fish templates (FishTemplates), so those must be registered
// before a school is made.
class SchoolTemplates {
  public:
    static constexpr std::string_view FOLDER = "Prefabs/School/";

    // Registers the template of this school when it is new, and gives its path, such as
    // "Prefabs/School/FishSchoolMusic/FishSimple/5/0.60/0.40/1.00" (kind, fish, members,
    // spacing, bound, speed).
    static std::string Register(const LevelData::School& school);
    // The members' places: two staggered rows, `spacing` apart, centred on the school.
    static std::vector<engine::Vec3> Formation(int members, float spacing);
};

}  // namespace gillwick::content
