/*
 * Numbers objects from 1 and gives each a shared token whose inner pointer is nulled on
 * destruction, so a remaining holder can tell.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
int g_nextId = 1;
}

Object::Object() : token_(std::make_shared<Object*>(this)), id_(g_nextId++) {}

Object::~Object() { *token_ = nullptr; }

}  // namespace engine
