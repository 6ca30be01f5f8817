#pragma once

namespace engine {

class RectTransform;
class Scene;

class LayoutRebuilder {
public:
    // Lays out the element's subtree now (it is taken as the root of the layout).
    static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
    // Lays out the layout the element belongs to in this frame's layout phase.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // The layout phase: rebuilds what was marked or whose inputs changed.
    static void RunLayoutPhase(Scene& scene);
};

}  // namespace engine
