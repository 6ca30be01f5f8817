#pragma once
#include <optional>

#include "save/SaveHandler.h"
#include "save/TutorialData.h"

// The first-time tutorial's state under "Tutorial", apart from the profile.
class TutorialSave : public SaveHandler {
public:
    static constexpr const char* kKey = "Tutorial";

    // None when nothing is stored; a stored value that cannot be read counts as all taught (logged),
    // so a damaged save never shows the tutorial over a game well under way.
    static std::optional<TutorialData> Load();
    static bool Save(const TutorialData& data);

    std::string_view Name() const override { return "tutorial"; }
    int Version() const override { return 1; }
    bool Owns(std::string_view key) const override { return key == kKey; }
};
