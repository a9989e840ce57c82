/*
 * Hands a gate's opening on to the store that holds it; until a store does, the request is logged
 * and refused.
 */
#include "platform/Gate.h"

#include <utility>

#include "engine/log/Log.h"
#include "platform/Progression.h"

namespace platform {

Gate::Gate(std::string id) : id_(std::move(id)) {}

Gate::~Gate() = default;

bool Gate::Open() {
    if (store_ == nullptr) {
        engine::Log::Error("progression: the gate '" + id_ +
                           "' cannot open before it is handed to a store");
        return false;
    }
    return store_->OpenGate(*this);
}

}  // namespace platform
