#include "engine/null/HeadlessPlatform.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(Runtime& runtime) : runtime_(runtime) {
    runtime_.SetFrameHooks(this);
}

HeadlessPlatform::~HeadlessPlatform() {
    runtime_.SetFrameHooks(nullptr);
}

void HeadlessPlatform::ReadInput() {
    // No device: only the input the game queued itself (the autopilot) arrives.
    Input& input = Input::Current();
    input.BeginFrame();
    input.ApplyQueued();
    input.EndFrame();
}

}  // namespace engine
