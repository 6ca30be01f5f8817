/*
 * Ties a scene to its UI: Of finds the system on the scene's root or adds it there, and a new one
 * installs hooks that run events, layout and the render hook in their frame phases. Registered
 * layout controllers and roots marked dirty are kept in lists without duplicates.
 */
#include "engine/ui/UiSystem.h"

#include "engine/ui/EventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/scene/Scene.h"

namespace engine {

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Of(Scene& scene) {
    GameObject& root = scene.root();
    if (auto* ui = root.GetComponent<UiSystem>()) return *ui;
    auto* ui = root.AddComponent<UiSystem>();
    ui->Install(scene);
    return *ui;
}

void UiSystem::Install(Scene& scene) {
    events_ = std::make_unique<EventSystem>(scene);
    // The hooks outlive nothing: they hold a weak link and go quiet with the scene's root.
    Ref<UiSystem> self(this);
    // The bare pointer is followed only after self proves alive, as the system lives on the
    // scene's root.
    Scene* s = &scene;
    scene.AddPhaseHook(FramePhase::Input, [self] {
        if (UiSystem* ui = self.get()) ui->events().Process();
    });
    scene.AddPhaseHook(FramePhase::Layout, [self, s] {
        if (self) LayoutRebuilder::RunLayoutPhase(*s);
    });
    scene.AddPhaseHook(FramePhase::Render, [self, s] {
        if (UiSystem* ui = self.get(); ui && ui->renderHook) ui->renderHook(*s);
    });
}

void UiSystem::RegisterLayout(Component* controller) {
    for (auto& r : layout_)
        if (r.get() == controller) return;
    layout_.emplace_back(controller);
    // Pushed together with layout_, so entry i belongs to controller i.
    signatures_.push_back(0);
    MarkLayoutRoot(&controller->gameObject());
}

void UiSystem::MarkLayoutRoot(GameObject* root) {
    for (auto& r : dirty_)
        if (r.get() == root) return;
    dirty_.emplace_back(root);
}

}  // namespace engine
