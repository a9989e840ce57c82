// One frame of a crowded level drawn offscreen with SDL's software renderer at 1280 x 720:
// 2,000 fish parts over the stage backdrop. The "of_frame" counter is the frame's drawing time
// as a share of a 60 Hz frame (16.7 ms): below 1 keeps up.

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/OffscreenRenderer.h"

namespace {

constexpr int SPRITES = 2000;
constexpr double FRAME_SECONDS = 1.0 / 60.0;

const std::array<const char*, 9> PARTS = {"fish/fishsimple_body.svg",
                                          "fish/fishsimple_tail.svg",
                                          "fish/fishsimple_jaw.svg",
                                          "fish/fishgold_body.svg",
                                          "fish/fishgold_tail.svg",
                                          "fish/fishzebra_body.svg",
                                          "fish/mainfish1_body.svg",
                                          "fx/bubble.svg",
                                          "bonus/coin.svg"};

std::filesystem::path ArtRoot() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets" / "art";
}

enum class Pose { Upright, Turning };

// A stage seen by one camera: the backdrop, then fish parts scattered over it, some of them
// facing left (mirrored) and, when turning, tilted as fish are while they swim up or down.
class Stage {
  public:
    explicit Stage(Pose pose) {
        engine::Log::SetEchoToStderr(false);
        auto& camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        camera.orthographicSize = 7.0f;
        auto& backdrop =
            engine::GameObject::Create("Backdrop")->AddComponent<engine::SpriteRenderer>();
        backdrop.SetSprite("background/world1.svg");
        backdrop.size = {24.0f, 14.0f};
        backdrop.transform()->SetPosition({0, 0, 10});
        std::mt19937 random(1234);
        std::uniform_real_distribution<float> x(-12.0f, 12.0f);
        std::uniform_real_distribution<float> y(-7.0f, 7.0f);
        std::uniform_real_distribution<float> scale(0.4f, 1.6f);
        std::uniform_real_distribution<float> tilt(-25.0f, 25.0f);
        for (int i = 0; i < SPRITES; ++i) {
            auto* object = engine::GameObject::Create("Part");
            object->transform().SetPosition({x(random), y(random), 0});
            float side = scale(random);
            bool facingLeft = i % 2 == 1;
            float roll = pose == Pose::Turning ? tilt(random) : 0.0f;
            object->transform().SetLocalEulerAngles({0, facingLeft ? 180.0f : 0.0f, roll});
            auto& sprite = object->AddComponent<engine::SpriteRenderer>();
            sprite.SetSprite(PARTS[i % PARTS.size()]);
            sprite.size = {side * 1.6f, side};
            sprite.sortingOrder = i % 3;
        }
    }
    ~Stage() { engine::Log::SetEchoToStderr(true); }

    void Draw() { offscreen.Render(runtime.Service<engine::RenderWorld>()); }

  private:
    engine::Runtime runtime;
    engine::OffscreenRenderer offscreen{1280, 720, ArtRoot()};
};

void BM_Draw2000Sprites(benchmark::State& state) {
    auto stage = std::make_unique<Stage>(static_cast<Pose>(state.range(0)));
    stage->Draw();  // first use rasterises every picture; steady frames are what counts
    for (auto _ : state) {
        stage->Draw();
    }
    state.counters["of_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * FRAME_SECONDS,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(state.range(0) == 0 ? "upright" : "turning");
}

BENCHMARK(BM_Draw2000Sprites)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
