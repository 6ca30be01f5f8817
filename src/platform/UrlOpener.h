#pragma once
#include <string>

#include "ui/MonoHandler.h"

// A link button's action: opens its authored address. The engine's opener underneath only opens
// http and https addresses, so a bad setting cannot start anything else.
class UrlOpener : public MonoHandler {
public:
    ENGINE_COMPONENT(UrlOpener)

    std::string Url;

    // False when the address was refused or could not be opened (logged by the engine).
    bool Open();
};
