#pragma once

#include <SDL_events.h>

#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/input/Accelerometer.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/SdlInputTranslator.h"
#include "support/EngineTest.h"

namespace testing_support {

// Plays the platform's part without a window: each frame hands hand-made SDL events through
// the translator into the input services, on a 1280 x 720 window that is all game area (so a
// window point (x, y) is the game-area pixel (x, 720 - y)).
class InputFixture : public EngineTest, public engine::FrameHooks {
  protected:
    static constexpr int WIDTH = 1280;
    static constexpr int HEIGHT = 720;

    InputFixture()
        : translator(runtime.Service<engine::Input>(), runtime.Service<engine::Accelerometer>()) {
        engine::Screen::SetSize(WIDTH, HEIGHT);
        engine::Letterbox letterbox;
        letterbox.Resize(WIDTH, HEIGHT, WIDTH, HEIGHT);
        translator.SetLetterbox(letterbox);
        runtime.SetFrameHooks(this);
    }
    ~InputFixture() override { runtime.SetFrameHooks(nullptr); }

    void ReadInput() override {
        engine::Input& input = engine::Input::Current();
        input.BeginFrame();
        for (const SDL_Event& event : pending) {
            translator.Translate(event);
        }
        pending.clear();
        input.EndFrame();
    }

    // Runs one frame in which these events arrived.
    void Frame(std::vector<SDL_Event> events = {}) {
        pending = std::move(events);
        Step();
    }

    static SDL_Event Key(bool down, SDL_Keycode key, bool repeat = false) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.sym = key;
        return event;
    }
    static SDL_Event Mouse(bool down, Uint8 button, int x, int y) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = button;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    static SDL_Event MouseMove(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        return event;
    }
    // x and y are fractions of the window, as touch screens report them.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }

    std::vector<SDL_Event> pending;
    engine::SdlInputTranslator translator;
};

}  // namespace testing_support
