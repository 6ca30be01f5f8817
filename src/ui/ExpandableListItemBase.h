#pragma once
#include <functional>
#include <memory>

#include "engine/ui/RectTransform.h"
#include "ui/MonoHandler.h"

namespace ScrollRectFrameWork {

class ExpandableListHandlerBase;

// The part of a list row that does not depend on the entry type: where it sits in the list and the
// requests it makes of the list. Rows derive from ExpandableListItem<T>.
class ExpandableListItemBase : public MonoHandler {
public:
    ENGINE_COMPONENT(ExpandableListItemBase)

    int Index = -1;
    bool IsExpanded = false;

    engine::RectTransform* RectT() const { return &rectTransform(); }
    // The list the row currently serves; null before it is placed, or once the list is gone.
    ExpandableListHandlerBase* GetExpandableListHandler() const;

    // Asks the list to make this row its expanded one, `extraHeight` taller than a standard row.
    void Expand(float extraHeight);
    // Asks the list to collapse this row on its own (not as part of expanding another).
    void Collapse();

    // After the row's collapse animation.
    virtual void Collapsed() {}
    // After the row went back to the pool.
    virtual void Removed() {}

private:
    friend class ExpandableListHandlerBase;
    std::weak_ptr<ExpandableListHandlerBase*> list_;
    // The list's own requests, handed over with list_ and used only while the list lives.
    std::function<void(int index, float extraHeight)> expand_;
    std::function<void(int index)> collapse_;
};

}  // namespace ScrollRectFrameWork
