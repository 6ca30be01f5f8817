/*
 * Shows a long list with only as many row objects as the view needs. Setup makes one empty
 * placeholder per entry, and the placeholders carry the layout; pooled rows are hung on those that
 * overlap the viewport and taken back when they leave it. Scrolling, Reset and running animations
 * all go through UpdateList, which keeps topItemIndex and bottomItemIndex as the range on show.
 * Expanding or collapsing animates a placeholder's height and the content's position together,
 * with isExpandingOrCollapsing_ shutting out further requests until the end. Setup must run before
 * scrolling or Reset has any effect.
 */
#include "ui/ExpandableListHandlerBase.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/LayoutRebuilder.h"
#include "ui/RoutineStarter.h"
#include "ui/UIAnimation.h"

namespace ScrollRectFrameWork {

// Builds no placeholders yet: EntryCount is overridden in the derived template, and a virtual call
// from this constructor would not reach that override. self_ is a shared handle to this object;
// listeners, animation callbacks and the update routine keep weak_ptrs to it and do nothing once
// it has expired.
ExpandableListHandlerBase::ExpandableListHandlerBase(ItemTemplate prefab, engine::RectTransform* container,
                                                     engine::ScrollRect* scrollRect, float animDuration)
    : listItemPrefab(std::move(prefab)),
      listContainer(container),
      listScrollRect(scrollRect),
      expandAnimDuration(animDuration),
      self_(std::make_shared<ExpandableListHandlerBase*>(this)) {
    // Without a container the pool is never made and Setup returns at its first line, so the list
    // stays inert.
    if (!container) {
        engine::Log::Error("[ExpandableListHandler] The list has no content container.");
        return;
    }
    engine::GameObject* holder = ObjectPool::CreatePoolContainer(&container->gameObject(), "pool_container");
    poolContainer_ = holder;
    listItemPool = std::make_unique<ObjectPool>(listItemPrefab.prefab, 0, holder, ObjectPool::PoolBehaviour::Deactivate);
}

ExpandableListHandlerBase::~ExpandableListHandlerBase() {
    if (engine::ScrollRect* scroll = listScrollRect.get(); scroll && scrollListener_)
        scroll->onValueChanged.RemoveListener(scrollListener_);
}

// ---- set-up ---------------------------------------------------------------------------------------

void ExpandableListHandlerBase::Setup() {
    // A second call does nothing, so neither the listener nor the placeholders are added twice.
    if (setUp_ || !listContainer) return;
    setUp_ = true;
    if (engine::ScrollRect* scroll = listScrollRect.get()) {
        scrollListener_ = scroll->onValueChanged.AddListener(
            [list = std::weak_ptr<ExpandableListHandlerBase*>(self_)](engine::Vec2 position) {
                if (const auto self = list.lock()) (*self)->OnListScrolled(position);
            });
    }
    CreateListItemPlaceholders();
    // IsVisible reads the placeholders' positions, so the layout has to be computed before Reset
    // fills the view.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*listContainer);
    Reset();
}

void ExpandableListHandlerBase::CreateListItemPlaceholders() {
    engine::GameObject& content = listContainer->gameObject();
    const int count = EntryCount();
    listItemPlaceholders.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* placeholder = content.CreateChild("list_item");
        placeholder->rect().sizeDelta = ListItemSize();
        listItemPlaceholders.emplace_back(&placeholder->rect());
    }
}

void ExpandableListHandlerBase::Reset() {
    engine::RectTransform* content = listContainer.get();
    if (!setUp_ || !content) return;
    // An expand or scroll still running would carry on from where it was and drift the list.
    StopAnimations();
    // StopAnimations drops the finish callbacks, so EndAnimation will not come from them. The flag
    // and the scroll rect are therefore restored here, and a running UpdateListWhileAnimating ends
    // when it next sees the flag down.
    isExpandingOrCollapsing_ = false;
    if (engine::ScrollRect* scroll = listScrollRect.get()) {
        scroll->StopMovement();
        scroll->SetEnabled(true);
    }
    content->anchoredPosition = {0, 0};
    const float standard = ListItemSize().y;
    for (auto& ref : listItemPlaceholders) {
        engine::RectTransform* placeholder = ref.get();
        if (!placeholder) continue;
        RemoveListItem(*placeholder);
        // Every placeholder back to the standard height, or the forgotten expansion, or a height
        // animation cut short, would leave the content too tall until that row is seen again.
        placeholder->sizeDelta.y = standard;
    }
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    // Must precede UpdateList: adding a row compares its index with expandedItemIndex to choose
    // both its height and its IsExpanded state.
    expandedItemIndex = -1;
    UpdateList(true);
}

// Runs SetupItem again for the rows on show after their data has changed. Rows out of view need
// nothing, as AddListItem sets them up when they come back. Placeholder heights are left alone.
void ExpandableListHandlerBase::Refresh() {
    for (int i = std::max(topItemIndex, 0); i <= bottomItemIndex && i < Count(); ++i) {
        ExpandableListItemBase* item = ItemAt(i);
        if (!item) continue;
        item->IsExpanded = i == expandedItemIndex;
        SetupItem(*item, i, item->IsExpanded);
    }
}

// ---- recycling ------------------------------------------------------------------------------------

void ExpandableListHandlerBase::OnListScrolled(engine::Vec2) {
    if (setUp_) UpdateList(false);
}

void ExpandableListHandlerBase::UpdateList(bool reset) {
    if (Count() == 0) {
        // 0 and -1 make an empty range, so loops from top to bottom run no steps.
        topItemIndex = 0;
        bottomItemIndex = -1;
        return;
    }
    if (reset) {
        topItemIndex = 0;
        bottomItemIndex = FillList(0, 1);
        return;
    }
    // Rows that left the view go back to the pool first, so the two fills can reuse them. The
    // fills then grow the remaining range outwards, upwards from its top and downwards from its
    // bottom.
    RecycleList();
    topItemIndex = FillList(topItemIndex, -1);
    bottomItemIndex = FillList(bottomItemIndex, 1);
}

// Walks from startIndex in steps of indexInc until a placeholder is out of view, and returns the
// last visible index. If the first one is already hidden, or startIndex is out of range,
// startIndex itself comes back.
int ExpandableListHandlerBase::FillList(int startIndex, int indexInc) {
    int last = startIndex;
    for (int i = startIndex; i >= 0 && i < Count(); i += indexInc) {
        engine::RectTransform* placeholder = Placeholder(i);
        if (!placeholder || !IsVisible(i, *placeholder)) break;
        // A placeholder that already has a child keeps its row, so walking over the same range
        // again does not add a second one.
        if (placeholder->gameObject().childCount() == 0) AddListItem(i, *placeholder, indexInc == -1);
        last = i;
    }
    return last;
}

void ExpandableListHandlerBase::RecycleList() {
    auto hidden = [&](int i) {
        engine::RectTransform* placeholder = Placeholder(i);
        return !placeholder || !IsVisible(i, *placeholder);
    };
    // Trims hidden rows from both ends. With rows 3 to 7 held and 3 and 4 scrolled off, the range
    // becomes 5 to 7. If all are hidden, this loop runs to top 8, bottom 7, which marks the range
    // as empty.
    while (topItemIndex <= bottomItemIndex && hidden(topItemIndex)) {
        if (engine::RectTransform* placeholder = Placeholder(topItemIndex)) RemoveListItem(*placeholder);
        ++topItemIndex;
    }
    while (bottomItemIndex >= topItemIndex && hidden(bottomItemIndex)) {
        if (engine::RectTransform* placeholder = Placeholder(bottomItemIndex)) RemoveListItem(*placeholder);
        --bottomItemIndex;
    }
    if (topItemIndex <= bottomItemIndex) return;

    // A jump: nothing that held a row is visible any more. Look for the new view from where the old
    // one was, in the direction the content went.
    const int count = Count();
    // After a full trim topItemIndex is one past the old bottom, which may be past the end. With 8
    // entries and an old range of 3 to 7, top is 8, so the search starts from 7.
    const int from = std::clamp(topItemIndex < count ? topItemIndex : bottomItemIndex, 0, count - 1);
    engine::RectTransform* mark = Placeholder(from);
    if (!mark) return;
    // Content scrolled beyond the mark's position means the visible rows have higher indices;
    // otherwise they lie at or below it.
    const bool later = ScrollPosition() > -mark->anchoredPosition.y;
    for (int i = from; i >= 0 && i < count; i += later ? 1 : -1) {
        if (!hidden(i)) {
            topItemIndex = bottomItemIndex = i;
            return;
        }
    }
}

bool ExpandableListHandlerBase::IsVisible(int, const engine::RectTransform& placeholder) const {
    const float h = placeholder.sizeDelta.y;
    // Turns the pivot position into distances below the content's top. With height 100, pivot 0.5
    // and y -150, the row spans 100 to 200; at scroll position 200 it only touches the edge and
    // counts as hidden.
    const float top = -placeholder.anchoredPosition.y - h * (1 - placeholder.pivot.y);
    const float bottom = top + h;
    const float c = ScrollPosition();
    // Overlapping the viewport; an edge that only touches it does not count.
    return bottom > c && top < c + ViewportHeight();
}

void ExpandableListHandlerBase::AddListItem(int index, engine::RectTransform& placeholder, bool addingOnTop) {
    if (!listItemPool) return;
    bool instantiated = false;
    engine::GameObject* row = listItemPool->GetObject(&placeholder.gameObject(), instantiated);
    if (!row) return;
    SetPlaceholderSize(index, placeholder, addingOnTop);
    engine::RectTransform& r = row->rect();
    // Corner anchors with no size difference stretch the row over its placeholder, so animating
    // the placeholder's height resizes the row too.
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    r.anchoredPosition = {0, 0};
    ExpandableListItemBase* item = row->GetComponent<ExpandableListItemBase>();
    if (!item) {
        engine::Log::Error("[ExpandableListHandler] The row template " + row->name + " has no list item component.");
        return;
    }
    item->Index = index;
    item->list_ = self_;
    item->expand_ = [this](int i, float extraHeight) { ExpandListItem(i, extraHeight); };
    item->collapse_ = [this](int i) { CollapseListItem(i, false); };
    // InitializeItem runs once per row object, with the entry it first serves. A reused row gets
    // only SetupItem, so whatever differs between entries has to be set there.
    if (instantiated) {
        if (OnItemCreated) OnItemCreated(item);
        InitializeItem(*item, index);
    }
    item->IsExpanded = index == expandedItemIndex;
    SetupItem(*item, index, item->IsExpanded);
}

// Rows added above the view are not compensated for: the placeholder already has its final
// height, so the content does not move.
void ExpandableListHandlerBase::SetPlaceholderSize(int index, engine::RectTransform& placeholder, bool) {
    // expandedItemIndex outlives recycling, so an expanded row that was scrolled away gets its
    // expanded height again on return.
    const float height = index == expandedItemIndex ? expandedHeight : ListItemSize().y;
    if (placeholder.sizeDelta.y == height) return;
    placeholder.sizeDelta.y = height;
    if (listContainer) engine::LayoutRebuilder::MarkLayoutForRebuild(*listContainer);
}

void ExpandableListHandlerBase::RemoveListItem(engine::RectTransform& placeholder) {
    engine::GameObject& holder = placeholder.gameObject();
    // An empty placeholder is skipped, which lets Reset call this on every one. The placeholder
    // keeps its height, so taking a row away does not shift the content.
    if (holder.childCount() != 1 || !listItemPool) return;
    engine::GameObject* row = holder.child(0);
    ExpandableListItemBase* item = row->GetComponent<ExpandableListItemBase>();
    listItemPool->ReturnObjectToPool(row);
    if (item) item->Removed();
}

// ---- expanding ------------------------------------------------------------------------------------

void ExpandableListHandlerBase::ExpandListItem(int index, float extraHeight) {
    if (isExpandingOrCollapsing_) return;
    engine::RectTransform* placeholder = Placeholder(index);
    if (!placeholder) return;
    // Only one row is expanded at a time. The old one shrinks alongside this one, and its callback
    // leaves ending the operation to the new row's animation.
    if (expandedItemIndex != -1) CollapseListItem(expandedItemIndex, true);
    isExpandingOrCollapsing_ = true;
    const float height = ListItemSize().y + extraHeight;
    // Has to run while expandedItemIndex still names the old row, because ScrollToMiddle allows
    // for that row's shrinking.
    ScrollToMiddle(*placeholder, height, index);
    expandedHeight = height;
    expandedItemIndex = index;

    UIAnimation* anim = UIAnimation::Height(placeholder, height, expandAnimDuration);
    // Comes before the branch below: with no animation EndAnimation runs at once, and a later hold
    // would leave scrolling switched off.
    HoldScrolling();
    if (anim) {
        anim->OnAnimationFinished = [list = std::weak_ptr<ExpandableListHandlerBase*>(self_)](engine::GameObject*) {
            if (const auto self = list.lock()) (*self)->EndAnimation();
        };
        PlayAnimation(anim);
    } else {
        EndAnimation();
    }
    RoutineStarter::Start(UpdateListWhileAnimating(self_));
    SetExpanded(*placeholder, true);
}

void ExpandableListHandlerBase::CollapseListItem(int index, bool isExpandingNewItem) {
    if (isExpandingOrCollapsing_ || index != expandedItemIndex) return;
    engine::RectTransform* placeholder = Placeholder(index);
    if (!placeholder) return;
    isExpandingOrCollapsing_ = true;
    const float standard = ListItemSize().y;
    UIAnimation* anim = UIAnimation::Height(placeholder, standard, expandAnimDuration);
    if (anim) {
        // The row is looked up again through the placeholder when the animation finishes, since it
        // may have been recycled in the meantime. Collapsed() is thus called only on a row still
        // on show there.
        anim->OnAnimationFinished = [list = std::weak_ptr<ExpandableListHandlerBase*>(self_),
                                     at = engine::Ref<engine::RectTransform>(placeholder),
                                     alone = !isExpandingNewItem](engine::GameObject*) {
            const auto self = list.lock();
            if (!self) return;
            if (engine::RectTransform* p = at.get())
                if (ExpandableListItemBase* item = (*self)->ItemIn(*p)) item->Collapsed();
            if (alone) (*self)->EndAnimation();
        };
    }
    // When another row is being expanded, ExpandListItem does the scrolling and holding, and still
    // needs the old expandedItemIndex.
    if (!isExpandingNewItem) {
        ScrollToMiddle(*placeholder, standard, index);
        expandedItemIndex = -1;
        HoldScrolling();
        if (!anim) EndAnimation();
        RoutineStarter::Start(UpdateListWhileAnimating(self_));
    }
    if (anim) PlayAnimation(anim);
    SetExpanded(*placeholder, false);
}

void ExpandableListHandlerBase::ScrollToMiddle(engine::RectTransform& placeholder, float height, int index) {
    engine::RectTransform* content = listContainer.get();
    if (!content) return;
    const float standard = ListItemSize().y;
    const float h = placeholder.sizeDelta.y;
    const float top = -placeholder.anchoredPosition.y - h * (1 - placeholder.pivot.y);
    float middle = top + height / 2;  // the row's centre below the content's top, at its new height
    // The expanded row, if another, shrinks back at the same time.
    float shrink = 0;
    if (expandedItemIndex != -1 && expandedItemIndex != index)
        if (engine::RectTransform* other = Placeholder(expandedItemIndex)) {
            shrink = other->sizeDelta.y - standard;
            // Only an expanded row above this one moves it. If row 2 shrinks from 300 to 100 while
            // row 5 expands, row 5 ends 200 higher.
            if (expandedItemIndex < index) middle -= shrink;
        }
    const float c = ScrollPosition();
    const float v = ViewportHeight();
    float d = middle - (c + v / 2);
    // A row taller than the view shows its top.
    if (middle - height / 2 - d < c) d = (middle - height / 2) - c;
    // Never above the top nor past the end of the content as it will be once the heights settle,
    // however short the list.
    const float finalHeight = content->rect().height + (height - h) - shrink;
    // For content of 1000, a row growing from 100 to 300 and another shrinking by 150, the final
    // height is 1050; with a view of 400 the target lies between 0 and 650. The inner max keeps
    // the upper bound from going negative when the content is shorter than the view.
    const float target = std::clamp(c + d, 0.0f, std::max(0.0f, finalHeight - v));
    if (UIAnimation* anim = UIAnimation::PositionY(content, target, expandAnimDuration)) PlayAnimation(anim);
}

void ExpandableListHandlerBase::PlayAnimation(UIAnimation* anim) {
    if (!anim) return;
    anim->style = UIAnimation::Style::EaseOut;
    anim->startOnFirstFrame = true;
    anim->Play();
    // Dropping dead references and any earlier entry for the same animation keeps the list from
    // growing with each expansion.
    std::erase_if(animations_, [&](const engine::Ref<UIAnimation>& a) { return !a || a.get() == anim; });
    animations_.emplace_back(anim);
}

engine::Routine ExpandableListHandlerBase::UpdateListWhileAnimating(std::weak_ptr<ExpandableListHandlerBase*> list) {
    for (;;) {
        {
            // The lock lives in its own block so that no shared handle is held across the wait;
            // the list may be destroyed meanwhile, hence the second lock afterwards.
            const auto self = list.lock();
            if (!self || !(*self)->IsExpandingOrCollapsing()) co_return;
            if (engine::RectTransform* content = (*self)->listContainer.get())
                engine::LayoutRebuilder::MarkLayoutForRebuild(*content);
        }
        // The flag is tested before the wait, so when the animation ends during it, UpdateList
        // still runs once more on the final heights.
        co_await engine::EndOfFrame();
        const auto self = list.lock();
        if (!self) co_return;
        (*self)->UpdateList(false);
    }
}

void ExpandableListHandlerBase::SetExpanded(engine::RectTransform& placeholder, bool isExpanded) {
    if (ExpandableListItemBase* item = ItemIn(placeholder)) item->IsExpanded = isExpanded;
}

// Keeps user scrolling from working against the animated content position. EndAnimation or Reset
// switches it back on.
void ExpandableListHandlerBase::HoldScrolling() {
    if (engine::ScrollRect* scroll = listScrollRect.get()) {
        scroll->StopMovement();
        scroll->SetEnabled(false);
    }
}

void ExpandableListHandlerBase::EndAnimation() {
    if (engine::ScrollRect* scroll = listScrollRect.get()) scroll->SetEnabled(true);
    isExpandingOrCollapsing_ = false;
}

void ExpandableListHandlerBase::StopAnimations() {
    for (auto& ref : animations_)
        if (UIAnimation* anim = ref.get()) {
            // Cleared before Stop so that stopping cannot run the finish callbacks, which would
            // call Collapsed() or EndAnimation in the middle of a reset.
            anim->OnAnimationFinished = nullptr;
            anim->Stop();
        }
    animations_.clear();
}

// ---- lookups --------------------------------------------------------------------------------------

engine::RectTransform* ExpandableListHandlerBase::Placeholder(int index) const {
    // Null for an index out of range as well as for a placeholder that no longer exists, so
    // callers have to test the result.
    if (index < 0 || index >= Count()) return nullptr;
    return listItemPlaceholders[static_cast<std::size_t>(index)].get();
}

ExpandableListItemBase* ExpandableListHandlerBase::ItemIn(const engine::RectTransform& placeholder) const {
    const engine::GameObject& holder = placeholder.gameObject();
    if (holder.childCount() != 1) return nullptr;
    return holder.child(0)->GetComponent<ExpandableListItemBase>();
}

ExpandableListItemBase* ExpandableListHandlerBase::ItemAt(int index) const {
    engine::RectTransform* placeholder = Placeholder(index);
    return placeholder ? ItemIn(*placeholder) : nullptr;
}

float ExpandableListHandlerBase::ScrollPosition() const {
    // Grows as the list is scrolled towards its end, in the same units as the distances below the
    // content's top used by IsVisible and ScrollToMiddle.
    return listContainer ? listContainer->anchoredPosition.y : 0;
}

float ExpandableListHandlerBase::ViewportHeight() const {
    // The list also works without a scroll rect; the container's parent then serves as the
    // viewport.
    if (engine::ScrollRect* scroll = listScrollRect.get()) return scroll->viewBounds().height;
    if (listContainer)
        if (engine::RectTransform* parent = listContainer->parentRect()) return parent->rect().height;
    return 0;
}

}  // namespace ScrollRectFrameWork
