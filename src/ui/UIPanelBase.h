#pragma once
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/MonoHandler.h"

namespace PopUpFrameWork {

// Base of UI parts that fade as a whole: a cached canvas group on the part's own object.
class UIPanelBase : public MonoHandler {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;

    engine::RectTransform* RectT() const { return &rectTransform(); }
    // Cached, else found on the object, else added to it.
    engine::CanvasGroup* CG();
};

}  // namespace PopUpFrameWork
