#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/FrameHooks.h"
#include "engine/sdl/DebugOverlay.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/SdlInputTranslator.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Input;
class Runtime;
class SdlRenderDevice;

// The desktop window of the game and everything that comes through it. Open() makes a
// resizable window that keeps the game area at 16:9 with black bars, drawn by an accelerated
// renderer synchronised to the display, or by SDL's software renderer where there is none or
// where OpenGL itself draws on the CPU.
//
// As the runtime's frame hooks it reads SDL's events into the input services before each
// frame's logic, and draws the frame after it. It also keeps the desktop conventions:
// closing the window quits; leaving the window (focus lost or minimised) sends the game to
// the background like a phone app (OnApplicationFocus(false), OnApplicationPause(true)) and
// coming back brings it to the front again; a request to come forward (another start of the
// game) restores and raises the window; the fullscreen, screenshot and frame-rate controls
// (F11 or Alt+Enter, F12, F3 unless rebound) toggle fullscreen, save a PNG of the game area
// and show the input overlay.
//
// Lives inside the runtime's lifetime: made after it, destroyed before it.
class SdlPlatform : public FrameHooks {
  public:
    static constexpr const char* TITLE = "Gillwick";
    // Without vsync the platform paces frames itself to this rate.
    static constexpr int FRAME_CAP = 60;
    // A new scene comes up out of the dark over this many seconds instead of at a cut.
    static constexpr double SCENE_FADE_SECONDS = 0.3;

    struct Options {
        // The window's size in points when windowed.
        int width = 1280;
        int height = 720;
        // Where its top left corner goes when windowed; unset, or off every display, it is
        // centred.
        std::optional<int> x;
        std::optional<int> y;
        bool fullscreen = false;
        // The desktop's name for the program (Wayland's app id, the launcher entry's name).
        std::string appId;
        // The window's icon, an SVG under artRoot; none when empty.
        std::string iconArt;
        // The game's art (assets/art); sprites name their pictures relative to it.
        std::filesystem::path artRoot;
        // Where screenshots go; made when the first one is saved.
        std::filesystem::path screenshotFolder;
        // Control name to SDL key name, as the settings file gives them.
        std::map<std::string, std::string> keys;
        // What the key bindings came from, for messages about them.
        std::string keysOrigin = "settings";
        bool vsync = true;
        // See SdlRenderDevice::SetCaching.
        bool cachedDrawing = true;
    };

    // How the window is, to open it the same way next time: the size and place it has when
    // windowed (kept while it is fullscreen or maximised), and whether it is fullscreen. No
    // place where the desktop does not tell windows where they are (Wayland).
    struct Placement {
        int width = 0;
        int height = 0;
        std::optional<int> x;
        std::optional<int> y;
        bool fullscreen = false;
    };

    using GamepadLostListener = std::function<void(const std::string& name)>;

    // Hooks itself into the runtime when opened.
    explicit SdlPlatform(Runtime& runtime);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // False, with the reason logged, when no window can be made (typically: no display).
    bool Open(const Options& options);
    bool isOpen() const { return window_ != nullptr; }

    // Called once for each gamepad unplugged (the game pauses a running level).
    void SetGamepadLostListener(GamepadLostListener listener);

    void ReadInput() override;
    void Render() override;

    // True once open: frames are paced by vsync or by the platform's own cap, so the frame
    // loop need not sleep.
    bool pacesFrames() const { return isOpen(); }
    bool vsync() const { return vsync_; }

    void SetFullscreen(bool fullscreen);
    bool isFullscreen() const;
    Placement placement() const;
    // The next frame drawn is saved as a PNG in the screenshot folder.
    void RequestScreenshot() { screenshotRequested_ = true; }
    DebugOverlay& overlay() { return overlay_; }
    const Letterbox& letterbox() const { return letterbox_; }

    // Whether OpenGL's renderer string names a rasteriser that runs on the CPU (Mesa's
    // llvmpipe or softpipe, the old swrast).
    static bool IsCpuRasteriser(std::string_view glRenderer);

  private:
    // SDL's subsystems this window started, stopped when the platform goes (after the devices
    // that use them are closed).
    struct Subsystems {
        std::uint32_t flags = 0;
        ~Subsystems();
    };
    struct WindowClose {
        void operator()(SDL_Window* window) const;
    };
    struct RendererClose {
        void operator()(SDL_Renderer* renderer) const;
    };

    bool HasDisplay();
    bool CreateWindow(const Options& options);
    void SetIcon(const std::string& iconArt);
    void RememberWindowedPlace();
    bool CreateRenderer(bool vsync);
    // OpenGL's renderer string when the renderer made is OpenGL drawing on the CPU; else empty.
    std::string OpenGlOnTheCpu() const;
    void StartOptionalSubsystems();
    void UpdateLayout();
    void HandleWindowEvent(const SDL_Event& event);
    void UpdateBackground();
    void HandleHotkeys();
    void ComeForward();
    void SaveScreenshot();
    void PaceFrame();
    // The dark laid over the frame after a scene change, fading away.
    void DrawSceneFade(double frameSeconds);

    Runtime& runtime_;
    Input& input_;
    Subsystems subsystems_;
    SdlInputTranslator translator_;
    Letterbox letterbox_;
    DebugOverlay overlay_;

    std::unique_ptr<SDL_Window, WindowClose> window_;
    std::unique_ptr<SDL_Renderer, RendererClose> renderer_;
    std::unique_ptr<SdlRenderDevice> device_;
    std::filesystem::path artRoot_;
    bool cachedDrawing_ = true;
    std::filesystem::path screenshotFolder_;
    Placement windowed_;
    bool hooked_ = false;
    bool vsync_ = false;
    bool screenshotRequested_ = false;
    bool focused_ = true;
    bool minimised_ = false;
    bool background_ = false;
    int sceneLoadedListener_ = 0;
    double sceneFadeLeft_ = 0.0;
    std::chrono::steady_clock::time_point lastRender_;
    std::chrono::steady_clock::time_point nextFrameDue_;
};

}  // namespace engine
