#pragma once
#include <string>

namespace engine {

// Process-wide requests the game can make of whatever front end is running it.
class Application {
public:
    static void Quit();
    // Also true once SIGINT or SIGTERM has arrived (after QuitOnTerminationSignals).
    static bool QuitRequested();
    // SIGINT and SIGTERM then ask the running mode to quit, as the window's close button does, so
    // the store is closed and the program ends normally. A second signal ends it at once.
    static void QuitOnTerminationSignals();
    static void ResetQuit();
    static bool IsHeadless();
    static void SetHeadless(bool headless);
    static const char* Version();
};

}  // namespace engine
