#pragma once
#include <utility>
#include <vector>

#include "ui/ExpandableListHandlerBase.h"
#include "ui/ExpandableListItem.h"

namespace ScrollRectFrameWork {

// The list over `dataObjects`, which the caller owns and keeps alive (and the same length) for the
// life of the list. Rows derive from ExpandableListItem<T>.
template <class T>
class ExpandableListHandler : public ExpandableListHandlerBase {
public:
    std::vector<T>& dataObjects;

    ExpandableListHandler(std::vector<T>& data, ItemTemplate prefab, engine::RectTransform* container,
                          engine::ScrollRect* scrollRect, float animDuration)
        : ExpandableListHandlerBase(std::move(prefab), container, scrollRect, animDuration), dataObjects(data) {}

protected:
    int EntryCount() const override { return static_cast<int>(dataObjects.size()); }
    void InitializeItem(ExpandableListItemBase& item, int index) override {
        if (auto* row = Row(item, index)) row->Initialize(dataObjects[static_cast<std::size_t>(index)]);
    }
    void SetupItem(ExpandableListItemBase& item, int index, bool isExpanded) override {
        if (auto* row = Row(item, index)) row->Setup(dataObjects[static_cast<std::size_t>(index)], isExpanded);
    }

private:
    ExpandableListItem<T>* Row(ExpandableListItemBase& item, int index) const {
        if (index < 0 || index >= EntryCount()) return nullptr;
        return dynamic_cast<ExpandableListItem<T>*>(&item);
    }
};

}  // namespace ScrollRectFrameWork
