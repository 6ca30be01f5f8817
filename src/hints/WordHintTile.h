#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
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
