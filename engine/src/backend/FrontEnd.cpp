#include "engine/backend/FrontEnd.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#endif

#include "engine/core/Application.h"
#include "engine/core/Display.h"
#include "engine/backend/FontCache.h"
#include "engine/backend/FramePacer.h"
#include "engine/audio/AudioClip.h"
#include "engine/backend/SdlAudioDevice.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/SpriteLoader.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/scene/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/backend/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {
Scene* webScene = nullptr;  // the scene the page's frame loop runs, for velmora_web_dump
}
#endif

namespace {
// Only the canvases the UI knows (those that woke): a canvas waking later fits itself to `screen`.
void FitCanvases(Scene& scene, Vec2 screen) {
    UiSystem& ui = UiSystem::Of(scene);
    ui.canvasScreen = screen;
    auto& all = ui.canvases();
    std::erase_if(all, [](const Ref<Canvas>& c) { return !c; });
    for (const Ref<Canvas>& c : all)
        if (!(c->screenSize == screen)) c->Fit(screen);
}

// Clears the render hook whatever way the caller leaves.
struct HookGuard {
    UiSystem& ui;
    ~HookGuard() { ui.renderHook = nullptr; }
};
}  // namespace

bool RenderScreenshot(Scene& scene, const std::filesystem::path& png, float afterSeconds, std::string* error,
                      const std::function<bool()>& beforeFrame) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!(afterSeconds >= 0) || afterSeconds > 3600) return fail("--after must be between 0 and 3600 seconds");
    // A chosen device's aspect, at the canvas reference scale.
    const Vec2 screen = Display::FramePixels();
    auto renderer = Renderer::CreateOffscreen(static_cast<int>(screen.x), static_cast<int>(screen.y), error);
    if (!renderer) return false;
    bool captured = false;
    {
        UiSystem& ui = UiSystem::Of(scene);
        HookGuard guard{ui};
        bool capture = false;
        ui.renderHook = [&](Scene& s) {
            if (!capture) return;
            renderer->RenderScene(s);
            captured = true;
        };
        const long frames = std::max(1L, static_cast<long>(std::ceil(afterSeconds / HeadlessRunner::kFrameTime - 1e-4)));
        for (long i = 0; i < frames; ++i) {
            capture = i == frames - 1;
            if (beforeFrame && !beforeFrame()) break;
            FitCanvases(scene, screen);
            scene.Frame(HeadlessRunner::kFrameTime);
            if (Application::QuitRequested()) break;
        }
        if (!captured) renderer->RenderScene(scene);  // the game quit early: show where it stopped
    }
    return renderer->SavePng(png.string(), error);
}

namespace {
struct SdlVideo {
    bool ok;
    SdlVideo() : ok(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
        if (ok) IMG_Init(IMG_INIT_PNG);
    }
    ~SdlVideo() {
        if (!ok) return;
        IMG_Quit();
        SDL_Quit();
    }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};
struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;

// Restores the headless flag however the window run ends.
struct WindowedFlag {
    bool was = Application::IsHeadless();
    WindowedFlag() { Application::SetHeadless(false); }
    ~WindowedFlag() { Application::SetHeadless(was); }
};

// Window pixels to drawable pixels (high-DPI windows have more of the latter), and finger ids to the
// event system's pointer ids (0 is the mouse; a lifted finger's id is reused).
struct InputMapping {
    Vec2 scale{1, 1};
    Vec2 drawable{1, 1};
    std::map<SDL_FingerID, int> fingers;

    Vec2 Mouse(int x, int y) const { return {static_cast<float>(x) * scale.x, static_cast<float>(y) * scale.y}; }
    int FingerDown(SDL_FingerID f) {
        int id = 1;
        auto taken = [&](int n) {
            for (auto& [finger, used] : fingers)
                if (used == n) return true;
            return false;
        };
        while (taken(id)) ++id;
        fingers[f] = id;
        return id;
    }
};

void TranslateEvent(const SDL_Event& e, EventSystem& events, InputMapping& in) {
    switch (e.type) {
        case SDL_QUIT: Application::Quit(); break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                events.InjectPointerDown(in.Mouse(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                events.InjectPointerUp(in.Mouse(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if ((e.motion.state & SDL_BUTTON_LMASK) && e.motion.which != SDL_TOUCH_MOUSEID)
                events.InjectPointerMove(in.Mouse(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            events.InjectScroll(in.Mouse(mx, my), {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            auto it = in.fingers.find(e.tfinger.fingerId);
            int id = 0;
            if (it != in.fingers.end()) id = it->second;
            else if (e.type == SDL_FINGERDOWN) id = in.FingerDown(e.tfinger.fingerId);
            else break;  // a finger that went down before the window saw it
            const Vec2 p{e.tfinger.x * in.drawable.x, e.tfinger.y * in.drawable.y};
            if (e.type == SDL_FINGERDOWN) events.InjectPointerDown(p, id);
            else if (e.type == SDL_FINGERMOTION) events.InjectPointerMove(p, id);
            else {
                events.InjectPointerUp(p, id);
                in.fingers.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN: {
            const SDL_Keycode sym = e.key.keysym.sym;
            if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) {
                if (!e.key.repeat) events.InjectBackKey();
                break;
            }
            const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            std::optional<Key> key;
            switch (sym) {
                case SDLK_TAB: key = Key::Tab; break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER: key = Key::Enter; break;
                case SDLK_SPACE: key = Key::Space; break;
                case SDLK_BACKSPACE: key = Key::Backspace; break;
                case SDLK_LEFT: key = Key::Left; break;
                case SDLK_RIGHT: key = Key::Right; break;
                case SDLK_UP: key = Key::Up; break;
                case SDLK_DOWN: key = Key::Down; break;
                default: break;
            }
            // Held keys repeat where that means something: moving on, or rubbing letters out.
            const bool repeats = key && (*key != Key::Enter && *key != Key::Space);
            if (key && (!e.key.repeat || repeats)) events.InjectKeyDown(*key, shift);
            break;
        }
        case SDL_TEXTINPUT:
            // A space is the Space key, not a letter; everything else arrives as typed.
            if (std::string_view(e.text.text) != " ") events.InjectTextInput(e.text.text);
            break;
        default: break;
    }
}

int Fail(const std::string& what) {
    Log::Error("[FrontEnd] " + what + SDL_GetError());
    return 1;
}

// Whether a GPU driver could be reached at all: on desktop Linux every one has a device node. Without
// one, OpenGL would run on a software rasteriser, slower and far larger than SDL's own renderer.
bool MayHaveGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return std::filesystem::exists("/dev/nvidia0", ec);
#else
    return true;
#endif
}

// The OpenGL behind an accelerated renderer is a software rasteriser (a virtual display, a machine
// whose GPU driver is missing).
bool OnSoftwareGl(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    const std::string_view gl(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"})
        if (gl.find(soft) != std::string_view::npos) return true;
    return false;
}

// The fastest way to the screen on this machine: the accelerated renderer with vsync where a real
// GPU drives it; otherwise SDL's software renderer writing straight into the window's own
// framebuffer (not through an OpenGL texture, which the framebuffer hint would otherwise choose).
// A renderer chosen by the user (SDL_RENDER_DRIVER) is taken as it is.
RendererPtr CreateWindowRenderer(SDL_Window* window, bool& vsync) {
    const bool userChose = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (userChose || MayHaveGpu()) {
        RendererPtr r(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (r && (userChose || !OnSoftwareGl(r.get()))) {
            SDL_RendererInfo info{};
            vsync = SDL_GetRendererInfo(r.get(), &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
            Log::Info(std::string("[FrontEnd] Drawing with ") + (info.name ? info.name : "?") + ".");
            return r;
        }
    }
    Log::Info("[FrontEnd] No GPU; drawing in software into the window's framebuffer.");
    vsync = false;
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    return RendererPtr(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
}

[[maybe_unused]] double DisplayHz(SDL_Window* window) {  // the page is paced by the browser
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}
}  // namespace

void UseFontMetrics() { TextLayout::SetMeasurer(&FontCache::Instance()); }

bool ShowErrorBox(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

int RunWindowed(Scene& scene, const WindowOptions& options) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as fingers
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // SIGINT and SIGTERM stay with the application's own handlers (Application::QuitOnTerminationSignals).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SdlVideo video;
    if (!video.ok) return Fail("Cannot open a window: ");
    // With no display SDL falls back to drivers that draw nowhere: a window nobody can see or close.
    if (const char* driver = SDL_GetCurrentVideoDriver();
        driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
        Log::Error("[FrontEnd] There is no display to open a window on; run with --headless.");
        return 1;
    }
    WindowPtr window(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) return Fail("Cannot open a window: ");
    bool vsync = false;
    RendererPtr sdl = CreateWindowRenderer(window.get(), vsync);
    if (!sdl) return Fail("Cannot create a renderer: ");

    WindowedFlag windowed;
    UseFontMetrics();
    const auto audio = SdlAudioDevice::Open();
    Renderer renderer(sdl.get());
    // In software, SDL's blitters take their slowest paths for most of what the game draws.
    if (SDL_RendererInfo info{}; SDL_GetRendererInfo(sdl.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        renderer.DrawIntoWindowSurface(window.get());
    UiSystem& ui = UiSystem::Of(scene);
    HookGuard guard{ui};
    bool presented = false;
    ui.renderHook = [&](Scene& s) {
        presented = renderer.RenderSceneIfChanged(s);
        if (presented) renderer.Present();
    };
    InputMapping input;
    SDL_StartTextInput();  // letters as typed, for keyboard play
    auto measure = [&] {
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window.get(), &ww, &wh);
        SDL_GetRendererOutputSize(sdl.get(), &dw, &dh);
        input.drawable = {static_cast<float>(dw), static_cast<float>(dh)};
        Display::FollowWindow(input.drawable);
        input.scale = {input.drawable.x / static_cast<float>(std::max(ww, 1)),
                       input.drawable.y / static_cast<float>(std::max(wh, 1))};
    };
    // Pictures, fonts and sounds are read now, not inside the first frame.
    measure();
    FitCanvases(scene, input.drawable);
    renderer.Preload(scene, SpriteLoader::Paths());
    if (audio) audio->Preload(AudioClip::EffectPaths());

#ifdef __EMSCRIPTEN__
    // The browser owns the frame loop: one iteration per animation frame, and main is never returned
    // to. Everything this function holds stays where it is: the page moves the stack pointer below it
    // before each frame (Module.preMainLoop), so the frames that follow never write over it.
    struct WebLoop {
        std::function<void()> frame;
    };
    auto* loop = new WebLoop;
    webScene = &scene;
    double webLast = static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    std::uint64_t soundArrivals = Resources::Arrivals();
    loop->frame = [&, webLast]() mutable {
        measure();
        for (SDL_Event e; SDL_PollEvent(&e);) {
            if (e.type == SDL_WINDOWEVENT) {
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_EXPOSED)
                    renderer.Invalidate();
            } else if (e.type == SDL_RENDER_TARGETS_RESET) {
                renderer.Invalidate();
            }
            TranslateEvent(e, ui.events(), input);
        }
        // A page never quits: the back key on the menu and a closed tab leave the game where it is.
        if (Application::QuitRequested()) Application::ResetQuit();
        if (options.beforeFrame && !options.beforeFrame()) return;
        FitCanvases(scene, input.drawable);
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        const double start = static_cast<double>(SDL_GetPerformanceCounter()) / freq;
        const float dt = std::clamp(static_cast<float>(start - webLast), 0.0f, 0.1f);
        webLast = start;
        presented = false;
        // The page fetches the sounds after the first frame: each is decoded in the frame it lands in,
        // not in the one that first plays it (the win's sound, in the win popup's frame).
        if (audio && soundArrivals != Resources::Arrivals()) {
            soundArrivals = Resources::Arrivals();
            audio->Preload(AudioClip::EffectPaths());
        }
        scene.Frame(dt);
        const double end = static_cast<double>(SDL_GetPerformanceCounter()) / freq;
        if (options.afterFrame) options.afterFrame((end - start) * 1000.0);
        EM_ASM({ if (Module.onFrame) Module.onFrame($0); }, (end - start) * 1000.0);
    };
    EM_ASM({
        Module.velmoraPinnedStack = stackSave();
        Module.preMainLoop = function() { stackRestore(Module.velmoraPinnedStack); };
    });
    emscripten_set_main_loop_arg([](void* p) { static_cast<WebLoop*>(p)->frame(); }, loop, 0, 1);
    return 0;  // not reached: the browser keeps calling the frame
#else
    FramePacer pacer(DisplayHz(window.get()), vsync);
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    auto seconds = [&] { return static_cast<double>(SDL_GetPerformanceCounter()) / freq; };
    double last = seconds();
    while (!Application::QuitRequested()) {
        measure();
        for (SDL_Event e; SDL_PollEvent(&e);) {
            if (e.type == SDL_WINDOWEVENT) {
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN: renderer.Invalidate(); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED: Prefs::CheckpointSoon(); break;  // the game is paused
                    default: break;
                }
            } else if (e.type == SDL_RENDER_TARGETS_RESET) {
                renderer.Invalidate();  // the shown picture is gone
            } else if (e.type == SDL_APP_WILLENTERBACKGROUND) {
                Prefs::CheckpointSoon();
            }
            TranslateEvent(e, ui.events(), input);
        }
        if (Application::QuitRequested()) break;
        if (options.beforeFrame && !options.beforeFrame()) break;
        FitCanvases(scene, input.drawable);
        const double start = seconds();
        const float dt = std::clamp(static_cast<float>(start - last), 0.0f, 0.1f);
        last = start;
        presented = false;
        scene.Frame(dt);
        const double end = seconds();
        if (options.afterFrame) options.afterFrame((end - start) * 1000.0);
        if (const double sleep = pacer.FrameEnd(end, presented); sleep > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
    }
    return 0;
#endif
}

#ifdef __EMSCRIPTEN__
// What the page's tests see: every visible picture, text and button, with its path and its rectangle in canvas
// pixels, as a JSON array.
extern "C" EMSCRIPTEN_KEEPALIVE const char* velmora_web_dump() {
    static std::string out;
    OrderedJson all = OrderedJson::array();
    if (webScene) {
        const EventSystem& events = EventSystem::Of(*webScene);
        std::function<void(GameObject&, const std::string&)> walk = [&](GameObject& g, const std::string& path) {
            for (const auto& child : g.children()) {
                if (!child->activeInHierarchy()) continue;
                const std::string p = path.empty() ? child->name : path + "/" + child->name;
                const auto* text = child->GetComponent<Text>();
                const bool shown = text || child->GetComponent<Button>() || child->GetComponent<Graphic>();
                if (shown && CanvasGroup::EffectiveAlpha(*child) >= 0.01f) {
                    const Rect r = BoundsOf(child->rect().GetWorldCorners(), [&](Vec2 c) { return events.WorldToScreen(c); });
                    all.push_back({{"path", p}, {"text", text ? text->text : std::string()}, {"rect", {r.x, r.y, r.width, r.height}}});
                }
                walk(*child, p);
            }
        };
        walk(webScene->root(), "");
    }
    out = JsonDump(all);
    return out.c_str();
}

// The page wrote a file it fetched after the first frame (the word list, the music) under the assets.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_web_arrived() { Resources::FileArrived(); }

// The page's history back (the Android back gesture included) arrives as the platform back key.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_web_back() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&e);
}
#endif

}  // namespace engine
