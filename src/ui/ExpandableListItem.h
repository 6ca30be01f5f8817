#pragma once
#include "ui/ExpandableListItemBase.h"

namespace ScrollRectFrameWork {

// Base of a row showing one entry of type T. The entry is the list's own element, so a row may
// change it in place (a claimed tier, say).
template <class T>
class ExpandableListItem : public ExpandableListItemBase {
public:
    // Once, when the pool first makes the row.
    virtual void Initialize(T& /*data*/) {}
    // Whenever the row is given an entry, or the list is refreshed.
    virtual void Setup(T& /*data*/, bool /*isExpanded*/) {}
};

}  // namespace ScrollRectFrameWork
