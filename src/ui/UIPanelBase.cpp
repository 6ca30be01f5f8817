/*
 * Resolves the part's canvas group on demand, looking it up anew once the cached one is gone or
 * pending destruction.
 */
#include "ui/UIPanelBase.h"

#include "engine/scene/GameObject.h"

namespace PopUpFrameWork {

engine::CanvasGroup* UIPanelBase::CG() {
    if (engine::CanvasGroup* group = canvasGroup.get(); group && !group->pendingDestroy()) return group;
    engine::CanvasGroup* group = gameObject().GetComponent<engine::CanvasGroup>();
    if (!group) group = gameObject().AddComponent<engine::CanvasGroup>();
    canvasGroup = group;
    return group;
}

}  // namespace PopUpFrameWork
