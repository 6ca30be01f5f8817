#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Canvas;
class EventSystem;
class Scene;

// The scene's UI services, kept as a component of the scene root so they live and die with it: the
// event system (input phase), layout rebuilds (layout phase) and whatever render target a front end
// attaches (render phase). Created on first use.
class UiSystem : public Component {
public:
    ENGINE_COMPONENT(UiSystem)
    UiSystem();
    ~UiSystem() override;
    static UiSystem& Of(Scene& scene);

    EventSystem& events() { return *events_; }

    // Layout controllers (groups and fitters) register while enabled.
    void RegisterLayout(Component* controller);
    void MarkLayoutRoot(GameObject* root);
    std::vector<Ref<Component>>& layoutControllers() { return layout_; }
    std::vector<Ref<GameObject>>& dirtyLayoutRoots() { return dirty_; }
    std::vector<std::uint64_t>& layoutSignatures() { return signatures_; }

    // Every canvas that has woken (Canvas::Awake); gone ones read null. FitCanvases works on these.
    std::vector<Ref<Canvas>>& canvases() { return canvases_; }
    // The screen canvases were last fitted to by FitCanvases; a canvas waking later starts there.
    std::optional<Vec2> canvasScreen;
    // Subtrees shown later (popups) whose texts a front end makes ready before the first frame, so
    // that their first showing does not rasterise them.
    std::vector<Ref<GameObject>>& warmBeforeShowing() { return warm_; }
    // Called in the render phase while set; a front end installs one for the time it runs.
    std::function<void(Scene&)> renderHook;

private:
    void Install(Scene& scene);
    std::unique_ptr<EventSystem> events_;
    std::vector<Ref<Component>> layout_;
    std::vector<std::uint64_t> signatures_;
    std::vector<Ref<GameObject>> dirty_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<GameObject>> warm_;
};

}  // namespace engine
