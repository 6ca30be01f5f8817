#pragma once
#include <string>

namespace engine {

// The system clipboard while a window runs; a private one otherwise (headless, tests).
class Clipboard {
public:
    static void SetText(const std::string& text);
    static std::string GetText();
};

}  // namespace engine
