#pragma once

#include <string>

namespace platform {

// Finds the programs the game starts itself (argument vectors, never a shell).
class ProgramPath {
  public:
    ProgramPath() = delete;

    // A name is looked up in the folders of PATH; a path (with a "/") is taken as it is. Empty
    // when there is no such program, or it cannot be run.
    static std::string Find(const std::string& program);
};

}  // namespace platform
