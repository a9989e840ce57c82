#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace testing_support {

// A fresh engine per test, stepped with fixed 1/60 s frames like a headless run. Errors the
// engine logs are collected instead of printed.
class EngineTest : public ::testing::Test {
  protected:
    static constexpr double FRAME = 1.0 / 60.0;

    EngineTest() {
        engine::Log::SetEchoToStderr(false);
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view text) {
            if (level == engine::Log::Level::Error) {
                errors.emplace_back(text);
            }
        });
    }
    ~EngineTest() override {
        engine::Log::SetSink(nullptr);
        engine::Log::SetEchoToStderr(true);
    }

    // Tears the scene down while the derived fixture's members still exist, since the
    // behaviours' OnDisable/OnDestroy may still report into them.
    void TearDown() override { runtime.scenes().DestroyAll(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime.Frame(FRAME);
        }
    }

    std::vector<std::string> errors;
    engine::Runtime runtime;
};

}  // namespace testing_support
