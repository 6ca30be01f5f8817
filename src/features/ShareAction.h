#pragma once
#include <string>

#include "engine/core/Object.h"
#include "ui/MonoHandler.h"
#include "ui/ScreenNotice.h"

// The share button: the game's message and the store page through the platform's share sheet.
class ShareAction : public MonoHandler {
public:
    ENGINE_COMPONENT(ShareAction)

    static constexpr const char* kMessage =
        "Velmora oyununu oynadım ve beğendim. Sizde indirin ve bilginizi arttırın.  ";

    std::string storeLink;
    engine::Ref<ScreenNotice> notice;

    void OnEventShare();
};
