#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <thread>

#include "engine/art/PngWriter.h"
#include "engine/art/RgbaImage.h"
#include "engine/art/SvgRasterizer.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/input/Accelerometer.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlKeyMap.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/ui/FocusNavigator.h"

namespace engine {
namespace {

// The smallest window the interface still reads in.
constexpr int MIN_WINDOW_WIDTH = 320;
constexpr int MIN_WINDOW_HEIGHT = 180;

// How many frames late the platform's own pacing may fall and still catch up.
constexpr int MOST_FRAMES_MADE_UP = 3;

// The window icon's side in pixels: what desktops show in title bars and task switchers.
constexpr int ICON_SIDE = 64;
// How much of a window's top edge must lie on a display for the player to grab it there.
constexpr int MIN_VISIBLE_WIDTH = 100;
constexpr int MIN_VISIBLE_HEIGHT = 40;

// Whether a window with its top left corner at x, y can be seen and moved: a display unplugged
// since, or a smaller desktop, can leave a remembered place off every screen.
bool IsOnSomeDisplay(int x, int y, int width) {
    SDL_Rect top{x, y, width, MIN_VISIBLE_HEIGHT};
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds{};
        SDL_Rect overlap{};
        if (SDL_GetDisplayUsableBounds(display, &bounds) == 0 &&
            SDL_IntersectRect(&top, &bounds, &overlap) == SDL_TRUE &&
            overlap.w >= std::min(width, MIN_VISIBLE_WIDTH) && overlap.h >= MIN_VISIBLE_HEIGHT) {
            return true;
        }
    }
    return false;
}

// Wayland does not tell a program where its windows are, nor let it place them.
bool PlacesWindows() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver == nullptr || std::string(driver) != "wayland";
}

std::string SdlError() {
    const char* error = SDL_GetError();
    return error != nullptr && *error != '\0' ? error : "no reason given";
}

// A name that sorts by time and does not overwrite an earlier picture of the same second.
std::filesystem::path ScreenshotPath(const std::filesystem::path& folder) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path file = folder / ("gillwick-" + std::string(stamp) + ".png");
    std::error_code error;
    for (int copy = 2; std::filesystem::exists(file, error); ++copy) {
        file = folder / ("gillwick-" + std::string(stamp) + "-" + std::to_string(copy) + ".png");
    }
    return file;
}

}  // namespace

SdlPlatform::Subsystems::~Subsystems() {
    if (flags != 0) {
        SDL_QuitSubSystem(flags);
    }
}

void SdlPlatform::WindowClose::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

void SdlPlatform::RendererClose::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}

SdlPlatform::SdlPlatform(Runtime& runtime)
    : runtime_(runtime),
      input_(runtime.Service<Input>()),
      translator_(input_, runtime.Service<Accelerometer>()) {}

SdlPlatform::~SdlPlatform() {
    if (hooked_ && Runtime::Exists() && &Runtime::Current() == &runtime_) {
        runtime_.SetFrameHooks(nullptr);
        runtime_.scenes().RemoveSceneLoaded(sceneLoadedListener_);
    }
}

bool SdlPlatform::Open(const Options& options) {
    if (isOpen()) {
        return true;
    }
    // Fingers are read as fingers and the mouse as a mouse; neither should pose as the other.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The click that brings the window back to the front is a click in the game too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Wayland desktops match a window to its launcher entry (and icon) by this name.
    if (!options.appId.empty()) {
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.appId.c_str(), 0);
    }
    // A frame drawn in software goes to the window as it is. SDL would otherwise hand it to
    // an OpenGL renderer to show, which on a machine without a GPU rasterises every frame a
    // second time on the CPU.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Cannot open the game window: " + SdlError() +
                   ". Is there a display? To run without a window, start the game with "
                   "--headless.");
        return false;
    }
    subsystems_.flags |= SDL_INIT_VIDEO;
    if (!HasDisplay()) {
        return false;
    }
    StartOptionalSubsystems();

    if (!CreateWindow(options)) {
        return false;
    }
    if (!CreateRenderer(options.vsync)) {
        window_.reset();
        return false;
    }
    artRoot_ = options.artRoot;
    cachedDrawing_ = options.cachedDrawing;
    screenshotFolder_ = options.screenshotFolder;
    SetIcon(options.iconArt);
    device_ = std::make_unique<SdlRenderDevice>(renderer_.get(), artRoot_);
    device_->SetCaching(cachedDrawing_);
    SdlKeyMap::ApplyBindings(input_, options.keys, options.keysOrigin);
    translator_.OpenAccelerometer();
    UpdateLayout();
    lastRender_ = std::chrono::steady_clock::now();
    nextFrameDue_ = lastRender_;
    runtime_.SetFrameHooks(this);
    hooked_ = true;
    sceneLoadedListener_ =
        runtime_.scenes().AddSceneLoaded([this](int) { sceneFadeLeft_ = SCENE_FADE_SECONDS; });
    return true;
}

bool SdlPlatform::CreateWindow(const Options& options) {
    int width = std::max(MIN_WINDOW_WIDTH, options.width);
    int height = std::max(MIN_WINDOW_HEIGHT, options.height);
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    if (options.x && options.y) {
        if (IsOnSomeDisplay(*options.x, *options.y, width)) {
            x = *options.x;
            y = *options.y;
        } else {
            Log::Info("The window's last place (" + std::to_string(*options.x) + ", " +
                      std::to_string(*options.y) + ") is on no display now; it opens centred.");
        }
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_.reset(SDL_CreateWindow(TITLE, x, y, width, height, flags));
    if (!window_) {
        Log::Error("Cannot open the game window: " + SdlError() +
                   ". To run without a window, start the game with --headless.");
        return false;
    }
    SDL_SetWindowMinimumSize(window_.get(), MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT);
    // A window opened fullscreen goes back to the size and place it was asked for.
    windowed_ = {width, height, options.x, options.y, false};
    RememberWindowedPlace();
    return true;
}

void SdlPlatform::SetIcon(const std::string& iconArt) {
    if (iconArt.empty()) {
        return;
    }
    SvgRasterizer art(artRoot_);
    if (!art.IsReadable(iconArt)) {
        return;
    }
    RgbaImage image = art.Rasterize(iconArt, ICON_SIDE, ICON_SIDE);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        image.bytes.data(), image.width, image.height, 32, image.pitch(), SDL_PIXELFORMAT_RGBA32);
    if (surface != nullptr) {
        SDL_SetWindowIcon(window_.get(), surface);
        SDL_FreeSurface(surface);
    }
}

void SdlPlatform::RememberWindowedPlace() {
    Uint32 flags = SDL_GetWindowFlags(window_.get());
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0) {
        return;
    }
    SDL_GetWindowSize(window_.get(), &windowed_.width, &windowed_.height);
    if (PlacesWindows()) {
        int x = 0;
        int y = 0;
        SDL_GetWindowPosition(window_.get(), &x, &y);
        windowed_.x = x;
        windowed_.y = y;
    } else {
        windowed_.x.reset();
        windowed_.y.reset();
    }
}

SdlPlatform::Placement SdlPlatform::placement() const {
    Placement now = windowed_;
    now.fullscreen = isFullscreen();
    return now;
}

bool SdlPlatform::HasDisplay() {
    // Without a display SDL quietly falls back to drivers that show nothing; a window there
    // would be a game nobody sees. They count only when asked for by name.
    std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    bool invisible = driver == "offscreen" || driver == "dummy";
    if (!invisible || (asked != nullptr && std::string(asked).find(driver) != std::string::npos)) {
        return true;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    subsystems_.flags &= ~static_cast<std::uint32_t>(SDL_INIT_VIDEO);
    Log::Error(
        "Cannot open the game window: no display was found (DISPLAY and WAYLAND_DISPLAY "
        "lead nowhere). To run without a window, start the game with --headless.");
    return false;
}

void SdlPlatform::StartOptionalSubsystems() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        subsystems_.flags |= SDL_INIT_GAMECONTROLLER;
    } else {
        Log::Warning("Gamepads cannot be used: " + SdlError());
    }
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        subsystems_.flags |= SDL_INIT_SENSOR;
    }
}

bool SdlPlatform::CreateRenderer(bool vsync) {
    // SDL's fixed OpenGL pipeline draws every picture of the game as its shaders do, and on a
    // CPU rasteriser it costs far less per pixel; graphics chips run either alike.
    SDL_SetHint(SDL_HINT_RENDER_OPENGL_SHADERS, "0");
    // Mesa's CPU rasteriser spreads a frame over one thread per core. Past four, handing the
    // tiles around costs more than the threads add: a level then keeps more of the machine
    // busy for the same 60 frames. A value the player set is kept.
    SDL_setenv("LP_NUM_THREADS", "4", 0);
    Uint32 flags = SDL_RENDERER_ACCELERATED;
    if (vsync) {
        flags |= SDL_RENDERER_PRESENTVSYNC;
    }
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, flags));
    const std::string rasteriser = renderer_ ? OpenGlOnTheCpu() : std::string();
    if (!rasteriser.empty() && SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr) {
        // Without a graphics chip, SDL's software renderer draws the same frames for a
        // fraction of the CPU time that OpenGL's rasteriser takes.
        Log::Info("OpenGL here draws on the CPU (" + rasteriser +
                  "); the game draws in software instead, which costs less there. "
                  "SDL_RENDER_DRIVER=opengl keeps OpenGL.");
        renderer_.reset();
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer_) {
        Log::Warning("No accelerated drawing (" + SdlError() +
                     "); the game draws in software, which is slower.");
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer_) {
        Log::Error("Cannot draw into the game window: " + SdlError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.get(), &info);
    // The software renderer may claim vsync without waiting for anything.
    vsync_ =
        (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    Log::Info(std::string("Drawing with SDL's ") + (info.name != nullptr ? info.name : "?") +
              " renderer, " +
              (vsync_ ? "in step with the display"
                      : "paced to " + std::to_string(FRAME_CAP) + " frames a second"));
    return true;
}

bool SdlPlatform::IsCpuRasteriser(std::string_view glRenderer) {
    std::string name(glRenderer);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::string_view known : {"llvmpipe", "softpipe", "software rasterizer", "swrast"}) {
        if (name.find(known) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string SdlPlatform::OpenGlOnTheCpu() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_.get(), &info) != 0 || info.name == nullptr ||
        std::string_view(info.name).find("opengl") != 0 || SDL_GL_GetCurrentContext() == nullptr) {
        return {};
    }
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(GL_RENDERER_NAME) : nullptr;
    if (name == nullptr) {
        return {};
    }
    std::string renderer(reinterpret_cast<const char*>(name));
    return IsCpuRasteriser(renderer) ? renderer : std::string();
}

void SdlPlatform::SetGamepadLostListener(GamepadLostListener listener) {
    translator_.gamepads().SetLostListener(std::move(listener));
}

void SdlPlatform::UpdateLayout() {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_.get(), &windowWidth, &windowHeight);
    int pixelWidth = windowWidth;
    int pixelHeight = windowHeight;
    if (renderer_) {
        SDL_GetRendererOutputSize(renderer_.get(), &pixelWidth, &pixelHeight);
    }
    letterbox_.Resize(windowWidth, windowHeight, pixelWidth, pixelHeight);
    translator_.SetLetterbox(letterbox_);
    Screen::SetSize(letterbox_.area().width, letterbox_.area().height);
}

void SdlPlatform::ReadInput() {
    if (!isOpen()) {
        return;
    }
    input_.BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(event);
                break;
            case SDL_RENDER_DEVICE_RESET:
                // Every texture went with the old device; the pictures are made again.
                device_ = std::make_unique<SdlRenderDevice>(renderer_.get(), artRoot_);
                device_->SetCaching(cachedDrawing_);
                break;
            default:
                translator_.Translate(event);
                break;
        }
    }
    input_.ApplyQueued();
    input_.EndFrame();
    HandleHotkeys();
    if (Application::TakeComeForwardRequest()) {
        ComeForward();
    }
}

void SdlPlatform::ComeForward() {
    if ((SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED) != 0) {
        SDL_RestoreWindow(window_.get());
    }
    SDL_RaiseWindow(window_.get());
    Log::Info("Another start of the game brought this window to the front.");
}

void SdlPlatform::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            UpdateLayout();
            RememberWindowedPlace();
            break;
        case SDL_WINDOWEVENT_MOVED:
            RememberWindowedPlace();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            input_.ReleaseEverything();
            UpdateBackground();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            UpdateBackground();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            input_.ReleaseEverything();
            UpdateBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            UpdateBackground();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            Application::Quit();
            break;
        default:
            break;
    }
}

void SdlPlatform::UpdateBackground() {
    bool background = !focused_ || minimised_;
    if (background == background_) {
        return;
    }
    background_ = background;
    // The order a phone uses: focus goes before the pause, and comes back after it.
    if (background) {
        runtime_.SendApplicationFocus(false);
        runtime_.SendApplicationPause(true);
    } else {
        runtime_.SendApplicationPause(false);
        runtime_.SendApplicationFocus(true);
    }
}

void SdlPlatform::HandleHotkeys() {
    // While a window waits for the key a control is to get, every key is that window's.
    if (runtime_.Service<FocusNavigator>().keysTaken()) {
        return;
    }
    // Alt also counts when it went down and up within this frame, as a quick chord does.
    auto pressed = [](KeyCode key) { return Input::GetKey(key) || Input::GetKeyDown(key); };
    bool alt = pressed(KeyCode::LeftAlt) || pressed(KeyCode::RightAlt);
    bool enter = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter);
    if (Input::GetControlDown(Input::CONTROL_FULLSCREEN) || (alt && enter)) {
        SetFullscreen(!isFullscreen());
    }
    if (Input::GetControlDown(Input::CONTROL_SCREENSHOT)) {
        RequestScreenshot();
    }
    if (Input::GetControlDown(Input::CONTROL_FPS)) {
        overlay_.SetVisible(!overlay_.visible());
    }
}

bool SdlPlatform::isFullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlPlatform::SetFullscreen(bool fullscreen) {
    if (!window_) {
        return;
    }
    if (SDL_SetWindowFullscreen(window_.get(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) !=
        0) {
        Log::Warning("Cannot switch fullscreen " + std::string(fullscreen ? "on" : "off") + ": " +
                     SdlError());
    }
    UpdateLayout();
}

void SdlPlatform::Render() {
    if (!isOpen()) {
        return;
    }
    auto now = std::chrono::steady_clock::now();
    const double frameSeconds = std::chrono::duration<double>(now - lastRender_).count();
    overlay_.CountFrame(frameSeconds);
    lastRender_ = now;

    SDL_Renderer* renderer = renderer_.get();
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const Letterbox::Area& area = letterbox_.area();
    SDL_Rect viewport{area.x, area.y, area.width, area.height};
    SDL_RenderSetViewport(renderer, &viewport);
    runtime_.Service<RenderWorld>().Render(*device_);
    // Taken before the overlay, so that screenshots show the game only.
    if (screenshotRequested_) {
        screenshotRequested_ = false;
        SaveScreenshot();
    }
    DrawSceneFade(frameSeconds);
    if (overlay_.visible()) {
        device_->SetClip(device_->area());
        overlay_.Draw(*device_);
    }
    SDL_RenderPresent(renderer);
    // A minimised window may present without waiting for the display.
    if (!vsync_ || minimised_) {
        PaceFrame();
    }
}

void SdlPlatform::DrawSceneFade(double frameSeconds) {
    if (sceneFadeLeft_ <= 0.0) {
        return;
    }
    // Eased, so the picture clears quickly at first and settles softly.
    const double share = sceneFadeLeft_ / SCENE_FADE_SECONDS;
    const auto alpha = static_cast<Uint8>(std::clamp(share * share, 0.0, 1.0) * 255.0);
    // The first frame of a scene may come after a long load: the fade starts from there.
    sceneFadeLeft_ -= std::min(frameSeconds, 1.0 / FRAME_CAP);
    SDL_Renderer* renderer = renderer_.get();
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, alpha);
    SDL_RenderFillRect(renderer, nullptr);
}

void SdlPlatform::SaveScreenshot() {
    const Letterbox::Area& area = letterbox_.area();
    RgbaImage image(area.width, area.height);
    // Reads the viewport, that is the game area without the bars.
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.bytes.data(),
                             image.pitch()) != 0) {
        Log::Error("Cannot take a screenshot: " + SdlError());
        return;
    }
    for (std::size_t alpha = 3; alpha < image.bytes.size(); alpha += 4) {
        image.bytes[alpha] = 255;
    }
    std::error_code error;
    std::filesystem::create_directories(screenshotFolder_, error);
    if (error) {
        Log::Error("Cannot make the screenshot folder " + screenshotFolder_.string() + ": " +
                   error.message());
        return;
    }
    std::filesystem::path file = ScreenshotPath(screenshotFolder_);
    if (PngWriter::Write(file, image)) {
        Log::Info("Screenshot saved: " + file.string());
    }
}

void SdlPlatform::PaceFrame() {
    using Clock = std::chrono::steady_clock;
    auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / FRAME_CAP));
    Clock::time_point now = Clock::now();
    // A few frames that came late (the display server was slow to take one) are made up by
    // the next ones, so that the pace holds on average; after a longer stall it starts
    // again from now rather than racing to catch up.
    if (nextFrameDue_ + frame * MOST_FRAMES_MADE_UP < now) {
        nextFrameDue_ = now;
    }
    nextFrameDue_ += frame;
    std::this_thread::sleep_until(nextFrameDue_);
}

}  // namespace engine
