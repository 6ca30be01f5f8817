#pragma once
#include "engine/ui/UiKind.h"
#include <cstdint>

#include "engine/scene/Component.h"

namespace engine {

// Sizes its own element to the minimum or preferred size of what is on it (a layout group, a text).
class ContentSizeFitter : public Component {
public:
    ENGINE_COMPONENT(ContentSizeFitter)
    ContentSizeFitter() { MarkKind(UiKind::ContentSizeFitter); }
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void OnEnable() override;
    void OnDisable() override;
    void SetLayout(int axis);
    std::uint64_t Signature() const;
};

}  // namespace engine
