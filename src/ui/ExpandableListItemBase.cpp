/*
 * Forwards a row's requests, tagged with its current Index, to the list it serves. The weak handle
 * lets a row outlive its list: once that is gone, requests do nothing.
 */
#include "ui/ExpandableListItemBase.h"

#include "ui/ExpandableListHandlerBase.h"

namespace ScrollRectFrameWork {

ExpandableListHandlerBase* ExpandableListItemBase::GetExpandableListHandler() const {
    const auto list = list_.lock();
    return list ? *list : nullptr;
}

void ExpandableListItemBase::Expand(float extraHeight) {
    if (ExpandableListHandlerBase* list = GetExpandableListHandler()) list->ExpandListItem(Index, extraHeight);
}

void ExpandableListItemBase::Collapse() {
    if (ExpandableListHandlerBase* list = GetExpandableListHandler()) list->CollapseListItem(Index, false);
}

}  // namespace ScrollRectFrameWork
