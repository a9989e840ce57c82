/*
 * Clears an unsaved run value here and leaves the saving of records to the progression store.
 */
#include "platform/Score.h"

#include <utility>

#include "engine/log/Log.h"
#include "platform/Progression.h"

namespace platform {

Score::Score(std::string id) : id_(std::move(id)) {}

bool Score::Reset(bool save) {
    // This path needs no store and leaves the record alone.
    if (!save) {
        temp_ = 0.0;
        return true;
    }
    if (store_ == nullptr) {
        engine::Log::Error("progression: the score '" + id_ +
                           "' cannot save a record before it is handed to a store");
        return false;
    }
    return store_->ResetScore(*this);
}

}  // namespace platform
