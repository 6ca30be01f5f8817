#pragma once
#include <string>

namespace engine {

// Process-wide requests the game can make of whatever front end is running it.
class Application {
public:
    static void Quit();
    static bool QuitRequested();
    static void ResetQuit();
    static bool IsHeadless();
    static void SetHeadless(bool headless);
    static const char* Version();
};

}  // namespace engine
