#pragma once
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/MonoHandler.h"

namespace ScrollRectFrameWork {

class ObjectPool;

// Added to every object a pool makes; tells the pool which of its objects are free.
class PoolObject : public MonoHandler {
public:
    ENGINE_COMPONENT(PoolObject)

    bool isInPool = false;
    // The owning pool; cleared when the pool goes before its objects.
    ObjectPool* pool = nullptr;
    engine::Ref<engine::CanvasGroup> canvasGroup;  // FadeGroup pools only
};

}  // namespace ScrollRectFrameWork
