#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children side by side along one axis. Sizes are the children's own unless childControl*; free
// space goes to flexible children (force expand makes every child flexible).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool reverseArrangement = false;

    std::uint64_t Signature() const override;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

}  // namespace engine
