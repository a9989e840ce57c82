#include "level/BalanceQuest.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <utility>

#include "engine/core/Component.h"
#include "platform/Score.h"

namespace gillwick {
namespace {

// The most derived class of obj without its namespaces. The catalogue names the counted classes
// by name, so it needs none of the level's classes to be built.
std::string ExactClassName(const engine::Component& obj) {
    const char* mangled = typeid(obj).name();
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    const std::string_view name = status == 0 ? demangled.get() : mangled;
    const std::size_t scope = name.rfind("::");
    return std::string(scope == std::string_view::npos ? name : name.substr(scope + 2));
}

}  // namespace

BalanceQuest::BalanceQuest(platform::RecordMission& mission, platform::Score& score,
                           std::string description, std::string objectType, int spriteIndex)
    : Quest(mission, score, std::move(description)),
      objectType(std::move(objectType)),
      spriteIndex(spriteIndex) {}

void BalanceQuest::Apply(const engine::Component& obj) {
    if (ExactClassName(obj) == objectType) {
        score->Inc(1.0);
    }
}

}  // namespace gillwick
