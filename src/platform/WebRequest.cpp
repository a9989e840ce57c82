/*
 * Asks a transfer still running to stop when its handle goes.
 */
#include "platform/WebRequest.h"

namespace platform {

WebRequest::~WebRequest() {
    state_->cancelled.store(true, std::memory_order_release);
}

}  // namespace platform
