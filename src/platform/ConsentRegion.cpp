/*
 * Hands the stored region to the callback before Validate returns, whichever methods are listed;
 * an empty callback is skipped.
 */
#include "platform/ConsentRegion.h"

#include "engine/core/Runtime.h"

namespace platform {

ConsentRegion& ConsentRegion::Current() {
    return engine::Runtime::Current().Service<ConsentRegion>();
}

void ConsentRegion::Validate(const std::vector<Method>& /*methods*/,
                             const Callback& callback) const {
    if (callback) {
        callback(region_);
    }
}

}  // namespace platform
