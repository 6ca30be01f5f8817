#pragma once
#include <string>

#include "engine/core/Object.h"
#include "ui/MonoHandler.h"
#include "ui/ScreenNotice.h"

// The share button: the game's message and the store page through the platform's share sheet.
class ShareAction : public MonoHandler {
public:
    ENGINE_COMPONENT(ShareAction)

    std::string storeLink;
    engine::Ref<ScreenNotice> notice;

    void OnEventShare();
};
