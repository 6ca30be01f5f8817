#pragma once
#include "save/SaveHandler.h"

// "FirstLoginApp": 1 once the game has been opened (the daily challenge's clock starts then).
class FirstLoginSave : public SaveHandler {
public:
    static constexpr const char* kKey = "FirstLoginApp";

    static int Load();
    static void MarkOpened();

    std::string_view Name() const override { return "first start"; }
    int Version() const override { return 1; }
    bool Owns(std::string_view key) const override { return key == kKey; }
};
