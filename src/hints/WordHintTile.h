#pragma once
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/MonoHandler.h"

// One letter of a hint slot. The letter counts as revealed exactly while completedObj is active.
class WordHintTile : public MonoHandler {
public:
    ENGINE_COMPONENT(WordHintTile)

    engine::Ref<engine::Image> textImage;
    engine::Ref<engine::Text> hintText;
    engine::Ref<engine::GameObject> completedObj;
    engine::Ref<engine::RectTransform> rectText;

    void SetUp(const std::string& letter, bool visible);
    // Reveals the letter with a pulse (grows to 1.35 and back).
    void ShowHintWord();
    void VisibleWord(bool visible);
    bool Show() const;
};
