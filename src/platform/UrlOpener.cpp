/*
 * Passes the component's Url to the engine's opener and returns its result.
 */
#include "platform/UrlOpener.h"

#include "engine/backend/UrlOpener.h"

bool UrlOpener::Open() { return engine::UrlOpener::Open(Url); }
