#pragma once

#include <filesystem>
#include <vector>

#include "engine/storage/SaveSchema.h"

namespace engine {
class SaveDatabase;
}

namespace gillwick {

// How the game's stores come up when it starts.
class Startup {
  public:
    Startup() = delete;

    // Once the engine runtime exists: the stores keep their data in the save database (null
    // or closed: in memory for this run) and analytics go to the JSON-lines file.
    static void ConnectPlatform(engine::SaveDatabase* save, const std::filesystem::path& analytics);

    // The tables of every store that keeps its data in the save, which the save is opened with.
    static std::vector<engine::SaveSchema> SaveSchemas();

    // The splash's start of the stores, in this order: the economy event handler is made, the
    // inventory is initialised with the store catalogue (first-start gifts and clean-up follow
    // from it), the progression store with the worlds tree, and the first start is recorded.
    // Runs once per runtime; a second call is logged and does nothing.
    static void StartStores();
};

}  // namespace gillwick
