#include "engine/core/Application.h"

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "0.0.0"
#endif

namespace engine {

namespace {
bool g_quit = false;
bool g_headless = true;
}  // namespace

void Application::Quit() { g_quit = true; }
bool Application::QuitRequested() { return g_quit; }
void Application::ResetQuit() { g_quit = false; }
bool Application::IsHeadless() { return g_headless; }
void Application::SetHeadless(bool headless) { g_headless = headless; }
const char* Application::Version() { return VELMORA_VERSION; }

}  // namespace engine
