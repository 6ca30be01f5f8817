#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class Scene;

struct WindowOptions {
    int width = 540, height = 960;
    std::string title;
    // Called before every frame (a demo driver queues its input here); returning false closes the window.
    std::function<bool()> beforeFrame;
    // Called after every frame's update with how long it took, in milliseconds.
    std::function<void(double)> afterFrame;
};

// Runs the scene in a resizable, high-DPI aware window until the window is closed, the back key
// asks to quit through the game, or Application::Quit(). The mouse is one finger, touches are
// fingers, Escape and the Android back key are the back key. Returns the exit status; every SDL
// resource is released before it returns.
int RunWindowed(Scene& scene, const WindowOptions& options);

// A message box of its own, for an error that keeps the game from starting in a window; false when
// there is no display to show it on.
bool ShowErrorBox(const std::string& title, const std::string& text);

// Hands every text label the real fonts (SDL_ttf) to measure with; each mode calls it once before
// it builds a scene, headless or not.
void UseFontMetrics();

// With no display and no audio device: advances the scene at a fixed 1/60 s for `afterSeconds`
// of game time and writes the frame reached then, drawn by the software renderer at the canvas
// reference size widened or heightened to the display's aspect (1080 x 1920 unless a device profile
// is pinned), to a PNG file. False with a one-line reason on failure.
// `beforeFrame`, when set, runs before every frame as in the window; returning false ends the run early
// (the frame reached is saved).
bool RenderScreenshot(Scene& scene, const std::filesystem::path& png, float afterSeconds, std::string* error,
                      const std::function<bool()>& beforeFrame = {});

}  // namespace engine
