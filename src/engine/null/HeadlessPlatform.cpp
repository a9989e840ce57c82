#include "engine/null/HeadlessPlatform.h"

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"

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
    if (Application::TakeComeForwardRequest()) {
        Log::Info("Asked to come to the front, but this run has no window to show.");
    }
}

}  // namespace engine
