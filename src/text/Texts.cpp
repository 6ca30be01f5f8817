/*
 * Answers text lookups from one process-wide State that holds the language and up to three tables.
 * Choose only records the language and marks the tables as stale; the next Get or Authored reads
 * them through LoadTables. Get asks the chosen table, then text/en, then the built-in English, and
 * returns the identifier if all three lack it. Authored asks the chosen table alone, because its
 * caller brings the fallback.
 */
#include "text/Texts.h"

#include <cstdlib>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

struct State {
    std::string code;  // normalised; "" is English
    bool asked = false;
    bool loaded = false;
    std::optional<TextTable> chosen;   // the chosen language's table, when it is not English
    std::string chosenName;            // its file's language: "tr" for tr_TR without a table of its own
    std::optional<TextTable> english;  // text/en as found under the resource root
    std::optional<TextTable> builtIn;
    std::set<std::string, std::less<>> missed;
};

State& S() {
    static State state;
    return state;
}

// Parsed on first need and kept when the language changes. If parsing fails, an empty table takes
// its place, so the reference is valid and the parse is not repeated.
const TextTable& BuiltIn() {
    State& s = S();
    if (!s.builtIn) {
        s.builtIn = TextTable::Parse(Texts::BuiltInEnglish(), "text/en (built in)");
        if (!s.builtIn) s.builtIn = TextTable{};
    }
    return *s.builtIn;
}

// A table that is not there is simply not used; one that is there but broken is worth an error.
std::optional<TextTable> LoadLogged(const std::string& path) {
    if (!engine::Resources::Exists(path)) return std::nullopt;
    std::string why;
    std::vector<std::string> refused;
    std::optional<TextTable> table = TextTable::Load(path, &why, &refused);
    for (const std::string& line : refused) engine::Log::Error("[Texts] " + line);
    if (!table)
        engine::Log::Error("[Texts] Text table " + path + " cannot be read (" + why + ").");
    return table;
}

// The loaded mark is set whatever the outcome, so a missing or broken table is not read again at
// every lookup but only after the next Choose.
void LoadTables() {
    State& s = S();
    s.loaded = true;
    s.english = LoadLogged("text/en");
    s.chosen.reset();
    if (s.code.empty() || s.code == "en") return;
    // The most specific name comes first: "pt_BR" tries text/pt_BR, then text/pt. For "en_GB" the
    // second name is "en", which ends the search without a message, as the English table is
    // already loaded.
    std::vector<std::string> names{s.code};
    if (const auto cut = s.code.find('_'); cut != std::string::npos) names.push_back(s.code.substr(0, cut));
    for (const std::string& name : names) {
        if (name == "en") return;
        if ((s.chosen = LoadLogged("text/" + name))) {
            s.chosenName = name;
            return;
        }
    }
    const std::string line = "[Texts] No text table for the language " + s.code + "; the texts are in English.";
    if (s.asked)
        engine::Log::Warning(line);
    else
        engine::Log::Info(line);
}

}  // namespace

// A code that Normalise refuses becomes "", which means English. Forgetting the missed identifiers
// lets each gap be logged anew for the new language.
void Texts::Choose(std::string_view code, bool asked) {
    State& s = S();
    s.code = Normalise(code).value_or("");
    s.asked = asked;
    s.loaded = false;
    s.missed.clear();
}

const std::string& Texts::Language() { return S().code; }

std::string Texts::Get(std::string_view id) {
    State& s = S();
    if (!s.loaded) LoadTables();
    if (s.chosen)
        if (const std::string* text = s.chosen->Find(id)) return *text;
    const std::string* text = s.english ? s.english->Find(id) : nullptr;
    if (!text) text = BuiltIn().Find(id);
    // Remembering the identifier keeps a text that is looked up again and again from flooding the
    // log. Nothing is logged or remembered when no other language's table is loaded and the
    // English text is found.
    if (!s.missed.contains(id)) {
        if (!text) {
            engine::Log::Error("[Texts] There is no text " + std::string(id) + ".");
        } else if (s.chosen) {
            engine::Log::Warning("[Texts] The " + s.chosenName + " table has no text " + std::string(id) +
                                 "; the English one is shown.");
        }
        if (!text || s.chosen) s.missed.emplace(id);
    }
    return text ? *text : std::string(id);
}

std::string Texts::Format(std::string_view id, Values values) { return TextTable::Fill(Get(id), values); }

std::string Texts::Authored(std::string_view id, const std::string& authored, Values values) {
    State& s = S();
    if (!s.loaded) LoadTables();
    const std::string* text = s.chosen ? s.chosen->Find(id) : nullptr;
    return text ? TextTable::Fill(*text, values) : authored;
}

// Accepts two or three lower-case letters, alone or followed by '_' or '-' and exactly two
// letters. "pt-br" has n = 2 and size 5, which is n + 3, and becomes "pt_BR"; "EN" is refused
// because n stays 0. As only letters and one underscore can come out, the result cannot contain a
// path separator.
std::optional<std::string> Texts::Normalise(std::string_view code) {
    auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    auto letter = [&](char c) { return lower(c) || (c >= 'A' && c <= 'Z'); };
    std::size_t n = 0;
    while (n < code.size() && lower(code[n])) ++n;
    if (n < 2 || n > 3) return std::nullopt;
    std::string out(code.substr(0, n));
    if (n == code.size()) return out;
    if ((code[n] != '_' && code[n] != '-') || code.size() != n + 3 || !letter(code[n + 1]) || !letter(code[n + 2]))
        return std::nullopt;
    out.push_back('_');
    for (std::size_t i = n + 1; i < code.size(); ++i) out.push_back(lower(code[i]) ? static_cast<char>(code[i] - 32) : code[i]);
    return out;
}

std::string Texts::FromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    return Normalise(base).value_or("");
}

std::string Texts::FromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable that is set and not empty decides, even when it names no language:
        // LC_ALL=C gives "" without a look at LANG.
        if (value && *value) return FromLocale(value);
    }
    return "";
}
