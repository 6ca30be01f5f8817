/*
 * Forwards a row's expand and collapse requests, tagged with its current Index, to the list
 * serving it, and drops them once that list is gone.
 */
#include "ui/ExpandableListItemBase.h"

namespace ScrollRectFrameWork {

ExpandableListHandlerBase* ExpandableListItemBase::GetExpandableListHandler() const {
    const auto list = list_.lock();
    return list ? *list : nullptr;
}

void ExpandableListItemBase::Expand(float extraHeight) {
    if (GetExpandableListHandler() && expand_) expand_(Index, extraHeight);
}

void ExpandableListItemBase::Collapse() {
    if (GetExpandableListHandler() && collapse_) collapse_(Index);
}

}  // namespace ScrollRectFrameWork
