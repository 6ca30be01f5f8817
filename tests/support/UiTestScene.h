#pragma once
#include <string>
#include <string_view>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextLayout.h"
#include "engine/core/Utf8.h"
#include "support/EngineFixture.h"

// A scene with one canvas at the reference size (1080 x 1920 screen pixels = canvas pixels).
class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvasObject = scene->CreateObject("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->Fit({1080, 1920});
        events = &engine::EventSystem::Of(*scene);
    }

    // A child element of the given size at an anchored position (centre anchors and pivot).
    engine::GameObject* Element(const std::string& name, engine::Vec2 pos, engine::Vec2 size, engine::GameObject* parent = nullptr,
                                bool image = true) {
        engine::GameObject* g = (parent ? parent : canvasObject)->CreateChild(name);
        g->rect().anchoredPosition = pos;
        g->rect().sizeDelta = size;
        if (image) g->AddComponent<engine::Image>();
        return g;
    }

    // Canvas position (centre origin, y up) -> screen position (top-left origin, y down).
    static engine::Vec2 Screen(engine::Vec2 canvasPos) { return {540 + canvasPos.x, 960 - canvasPos.y}; }

    void Press(engine::Vec2 canvasPos) { events->InjectPointerDown(Screen(canvasPos)); }
    void Move(engine::Vec2 canvasPos) { events->InjectPointerMove(Screen(canvasPos)); }
    void Release(engine::Vec2 canvasPos) { events->InjectPointerUp(Screen(canvasPos)); }

    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
};

// Every letter is `advance` wide, a line `line` tall, both per pixel of font size.
class FixedMeasurer : public engine::ITextMeasurer {
public:
    float advance = 0.5f, line = 1.0f;
    float Width(const std::string&, int size, bool, std::string_view s) override {
        return advance * static_cast<float>(size) * static_cast<float>(engine::Utf8::Length(s));
    }
    float LineHeight(const std::string&, int size, bool) override { return line * static_cast<float>(size); }
};
