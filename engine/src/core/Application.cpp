/*
 * Holds the process-wide quit request, set by code or by a termination signal, and the headless
 * flag, which is true until SetHeadless says otherwise.
 */
#include "engine/core/Application.h"

#include <csignal>

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "0.0.0"
#endif

namespace engine {

namespace {
bool g_quit = false;
bool g_headless = true;
volatile std::sig_atomic_t g_signalled = 0;

// Going back to the default action lets a second signal of the same kind end the process at once,
// even if the frame loop hangs.
void OnTerminationSignal(int signal) {
    g_signalled = 1;
    // Only async-signal-safe work here; the frame loop sees the flag within a frame.
    std::signal(signal, SIG_DFL);
}
}  // namespace

void Application::Quit() { g_quit = true; }
bool Application::QuitRequested() { return g_quit || g_signalled != 0; }
void Application::ResetQuit() {
    g_quit = false;
    g_signalled = 0;
}
void Application::QuitOnTerminationSignals() {
    std::signal(SIGINT, OnTerminationSignal);
    std::signal(SIGTERM, OnTerminationSignal);
}
bool Application::IsHeadless() { return g_headless; }
void Application::SetHeadless(bool headless) { g_headless = headless; }
const char* Application::Version() { return VELMORA_VERSION; }

}  // namespace engine
