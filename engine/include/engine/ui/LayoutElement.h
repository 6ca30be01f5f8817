#pragma once
#include "engine/ui/UiKind.h"
#include "engine/scene/Component.h"

namespace engine {

// Overrides the sizes a layout group reads from an element; a negative value leaves it alone.
class LayoutElement : public Component {
public:
    ENGINE_COMPONENT(LayoutElement)
    LayoutElement() { MarkKind(UiKind::LayoutElement); }
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace engine
