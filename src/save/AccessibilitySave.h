#pragma once
#include "save/AccessibilityData.h"
#include "save/SaveHandler.h"

// The accessibility choices under "Accessibility", apart from the profile so that it keeps its format.
class AccessibilitySave : public SaveHandler {
public:
    static constexpr const char* kKey = "Accessibility";

    // The stored choices; all off when none are stored or they cannot be read (logged).
    static AccessibilityData Load();
    static bool Save(const AccessibilityData& data);

    std::string_view Name() const override { return "accessibility"; }
    int Version() const override { return 1; }
    bool Owns(std::string_view key) const override { return key == kKey; }
};
