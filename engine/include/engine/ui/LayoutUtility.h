#pragma once

namespace engine {

class RectTransform;

// The sizes an element offers a layout group, from the group, text or image on it, overridden by a
// LayoutElement. Axis 0 is the width, 1 the height.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace engine
