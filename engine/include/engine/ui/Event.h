#pragma once
// The event type is plain C++ and lives in core, where the game's model can use it.
#include "engine/core/Event.h"
