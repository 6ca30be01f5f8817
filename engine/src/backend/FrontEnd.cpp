#include "engine/backend/FrontEnd.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <map>
#include <memory>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/scene/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/backend/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
constexpr int kReferenceWidth = 1080;
constexpr int kReferenceHeight = 1920;

void FitCanvases(Scene& scene, Vec2 screen) {
    for (Canvas* c : scene.FindObjectsOfType<Canvas>(true))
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
    auto renderer = Renderer::CreateOffscreen(kReferenceWidth, kReferenceHeight, error);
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
        const Vec2 screen{static_cast<float>(kReferenceWidth), static_cast<float>(kReferenceHeight)};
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

int RunWindowed(Scene& scene, const WindowOptions& options) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as fingers
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("[FrontEnd] Cannot open a window: ") + SDL_GetError());
        return 1;
    }
    // With no display SDL falls back to drivers that draw nowhere: a window nobody can see or close.
    if (const char* driver = SDL_GetCurrentVideoDriver();
        driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
        Log::Error("[FrontEnd] There is no display to open a window on; run with --headless.");
        SDL_Quit();
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error(std::string("[FrontEnd] Cannot open a window: ") + SDL_GetError());
        IMG_Quit();
        SDL_Quit();
        return 1;
    }
    bool vsync = true;
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl) {
        Log::Info("[FrontEnd] No accelerated renderer; drawing in software.");
        vsync = false;
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl) {
        Log::Error(std::string("[FrontEnd] Cannot create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        IMG_Quit();
        SDL_Quit();
        return 1;
    }
    const bool wasHeadless = Application::IsHeadless();
    Application::SetHeadless(false);
    AudioSystem::Open();
    {
        Renderer renderer(sdl);
        UiSystem& ui = UiSystem::Of(scene);
        HookGuard guard{ui};
        ui.renderHook = [&](Scene& s) {
            renderer.RenderScene(s);
            SDL_RenderPresent(sdl);
        };
        EventSystem& events = ui.events();
        std::map<SDL_FingerID, int> fingers;
        Uint64 last = SDL_GetPerformanceCounter();
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        while (!Application::QuitRequested()) {
            int ww = 1, wh = 1, dw = 1, dh = 1;
            SDL_GetWindowSize(window, &ww, &wh);
            SDL_GetRendererOutputSize(sdl, &dw, &dh);
            const float sx = static_cast<float>(dw) / static_cast<float>(std::max(ww, 1));
            const float sy = static_cast<float>(dh) / static_cast<float>(std::max(wh, 1));
            auto mouse = [&](int x, int y) { return Vec2{static_cast<float>(x) * sx, static_cast<float>(y) * sy}; };
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                switch (e.type) {
                    case SDL_QUIT: Application::Quit(); break;
                    case SDL_MOUSEBUTTONDOWN:
                        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                            events.InjectPointerDown(mouse(e.button.x, e.button.y));
                        break;
                    case SDL_MOUSEBUTTONUP:
                        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                            events.InjectPointerUp(mouse(e.button.x, e.button.y));
                        break;
                    case SDL_MOUSEMOTION:
                        if ((e.motion.state & SDL_BUTTON_LMASK) && e.motion.which != SDL_TOUCH_MOUSEID)
                            events.InjectPointerMove(mouse(e.motion.x, e.motion.y));
                        break;
                    case SDL_MOUSEWHEEL: {
                        int mx = 0, my = 0;
                        SDL_GetMouseState(&mx, &my);
                        events.InjectScroll(mouse(mx, my), {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
                        break;
                    }
                    case SDL_FINGERDOWN:
                    case SDL_FINGERMOTION:
                    case SDL_FINGERUP: {
                        auto it = fingers.find(e.tfinger.fingerId);
                        if (it == fingers.end()) {
                            if (e.type != SDL_FINGERDOWN) break;
                            int id = 1;  // 0 is the mouse
                            auto taken = [&](int n) {
                                for (auto& [f, used] : fingers)
                                    if (used == n) return true;
                                return false;
                            };
                            while (taken(id)) ++id;
                            it = fingers.emplace(e.tfinger.fingerId, id).first;
                        }
                        const Vec2 p{e.tfinger.x * static_cast<float>(dw), e.tfinger.y * static_cast<float>(dh)};
                        if (e.type == SDL_FINGERDOWN) events.InjectPointerDown(p, it->second);
                        else if (e.type == SDL_FINGERMOTION) events.InjectPointerMove(p, it->second);
                        else {
                            events.InjectPointerUp(p, it->second);
                            fingers.erase(it);
                        }
                        break;
                    }
                    case SDL_KEYDOWN:
                        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                            events.InjectBackKey();
                        break;
                    default: break;
                }
            }
            if (Application::QuitRequested()) break;
            if (options.beforeFrame && !options.beforeFrame()) break;
            FitCanvases(scene, {static_cast<float>(dw), static_cast<float>(dh)});
            const Uint64 now = SDL_GetPerformanceCounter();
            const float dt = std::clamp(static_cast<float>(static_cast<double>(now - last) / freq), 0.0f, 0.1f);
            last = now;
            scene.Frame(dt);
            if (options.afterFrame)
                options.afterFrame(static_cast<double>(SDL_GetPerformanceCounter() - now) / freq * 1000.0);
            if (!vsync) {  // keep a software window from spinning a core
                const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
                if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
            }
        }
    }
    AudioSystem::Close();
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    IMG_Quit();
    SDL_Quit();
    Application::SetHeadless(wasHeadless);
    return 0;
}

}  // namespace engine
