#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/ExpandableListItemBase.h"
#include "ui/ObjectPool.h"

class UIAnimation;

namespace ScrollRectFrameWork {

// A vertical list of many entries in a scroll view. Every entry has a cheap placeholder in the
// scroll content, so the content is as tall as the whole list, but only the placeholders that
// overlap the viewport hold a real row, taken from a pool and given back when it scrolls out. One
// row at a time may be expanded, with a height animation that brings it toward the middle.
//
// The content's vertical layout (spacing, padding, fitting its height) is authored on the container;
// the content hangs from the viewport's top, its anchored y being how far the list has scrolled.
// ExpandableListHandler<T> binds the entries; this part does the geometry, pooling and animation.
class ExpandableListHandlerBase {
public:
    // A row template: the factory, and the standard row size it makes.
    struct ItemTemplate {
        engine::Template prefab;
        engine::Vec2 size{0, 0};
    };
    using ItemCreated = std::function<void(ExpandableListItemBase*)>;

    ItemTemplate listItemPrefab;
    engine::Ref<engine::RectTransform> listContainer;
    engine::Ref<engine::ScrollRect> listScrollRect;
    float expandAnimDuration = 0.5f;
    std::unique_ptr<ObjectPool> listItemPool;
    std::vector<engine::Ref<engine::RectTransform>> listItemPlaceholders;
    // The range of indexes that hold rows, both ends included; empty when bottom < top.
    int topItemIndex = 0;
    int bottomItemIndex = -1;
    int expandedItemIndex = -1;
    float expandedHeight = 0;
    // Called once for every row the pool makes, before the row's Initialize.
    ItemCreated OnItemCreated;

    ExpandableListHandlerBase(ItemTemplate listItemPrefab, engine::RectTransform* listContainer,
                              engine::ScrollRect* listScrollRect, float expandAnimDuration);
    virtual ~ExpandableListHandlerBase();
    ExpandableListHandlerBase(const ExpandableListHandlerBase&) = delete;
    ExpandableListHandlerBase& operator=(const ExpandableListHandlerBase&) = delete;

    // Once, after construction: placeholders for the entries there are now, then Reset.
    void Setup();
    // Back to the top with no row expanded, any animation stopped, the visible rows rebuilt.
    void Reset();
    // Sets up every row that exists again with its current entry.
    void Refresh();
    // Requests made while an expand or collapse animates are ignored.
    void ExpandListItem(int index, float extraHeight);
    void CollapseListItem(int index, bool isExpandingNewItem);

    bool IsExpandingOrCollapsing() const { return isExpandingOrCollapsing_; }
    engine::Vec2 ListItemSize() const { return listItemPrefab.size; }
    int Count() const { return static_cast<int>(listItemPlaceholders.size()); }
    // The row showing entry `index`, or null when it has none.
    ExpandableListItemBase* ItemAt(int index) const;
    // Rows out of the pool right now.
    std::size_t RowsInUse() const { return listItemPool ? listItemPool->CountInUse() : 0; }

    // Listener of the scroll view's value change.
    void OnListScrolled(engine::Vec2 position);

protected:
    virtual int EntryCount() const = 0;
    virtual void InitializeItem(ExpandableListItemBase& item, int index) = 0;
    virtual void SetupItem(ExpandableListItemBase& item, int index, bool isExpanded) = 0;

private:
    void CreateListItemPlaceholders();
    void UpdateList(bool reset);
    int FillList(int startIndex, int indexInc);
    void RecycleList();
    bool IsVisible(int index, const engine::RectTransform& placeholder) const;
    void AddListItem(int index, engine::RectTransform& placeholder, bool addingOnTop);
    void SetPlaceholderSize(int index, engine::RectTransform& placeholder, bool addingOnTop);
    void RemoveListItem(engine::RectTransform& placeholder);
    void ScrollToMiddle(engine::RectTransform& placeholder, float height, int index);
    void PlayAnimation(UIAnimation* anim);
    void SetExpanded(engine::RectTransform& placeholder, bool isExpanded);
    static engine::Routine UpdateListWhileAnimating(std::weak_ptr<ExpandableListHandlerBase*> list);

    engine::RectTransform* Placeholder(int index) const;
    ExpandableListItemBase* ItemIn(const engine::RectTransform& placeholder) const;
    float ViewportHeight() const;
    float ScrollPosition() const;
    // Scrolling by hand stops while the list moves the content itself.
    void HoldScrolling();
    void EndAnimation();
    void StopAnimations();

    std::shared_ptr<ExpandableListHandlerBase*> self_;
    engine::Ref<engine::GameObject> poolContainer_;
    std::vector<engine::Ref<UIAnimation>> animations_;
    std::size_t scrollListener_ = 0;
    bool isExpandingOrCollapsing_ = false;
    bool setUp_ = false;
};

}  // namespace ScrollRectFrameWork
