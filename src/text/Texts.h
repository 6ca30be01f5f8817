#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "text/TextTable.h"

// The player-facing texts in the player's language, from the tables in text/<code>.json. A text the
// chosen table lacks is the English one, logged once; English itself falls back to the table built
// into the program, so only an identifier no table knows shows as itself (an error, logged once).
// Tables are read at the first lookup after a choice, from the resource root of that moment.
class Texts {
public:
    using Values = TextTable::Values;

    // The language to show: a code such as "tr" or "pt_BR" (a region falls back to its language),
    // or "" for English. `asked`: chosen by the player (a missing table is then worth a warning).
    static void Choose(std::string_view code, bool asked = false);
    static const std::string& Language();

    static std::string Get(std::string_view id);
    static std::string Format(std::string_view id, Values values);
    // Authored content (an achievement's name, set in the game's settings) in the chosen language
    // where its table translates it under `id`, else `authored` as it stands; nothing is logged.
    static std::string Authored(std::string_view id, const std::string& authored, Values values = {});

    // "tr", "tr_TR", "tr-TR" -> the code as tables are named ("tr_TR"); nullopt for anything else, so
    // that a code can name a resource safely.
    static std::optional<std::string> Normalise(std::string_view code);
    // The language of the system's locale: LC_ALL, else LC_MESSAGES, else LANG ("tr_TR.UTF-8" -> "tr_TR");
    // "" when none is set, or it is "C", "POSIX" or not a language.
    static std::string FromEnvironment();
    static std::string FromLocale(std::string_view locale);

    // The English table as the program was built with it.
    static std::string_view BuiltInEnglish();
};
