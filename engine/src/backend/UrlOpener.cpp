/*
 * Opens web addresses through SDL once IsAllowed has accepted them, and keeps a list of those
 * opened. In headless runs, or without SDL video, nothing is launched and the address is only
 * recorded, so opened() still shows what was requested.
 */
#include "engine/backend/UrlOpener.h"

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::vector<std::string>& Opened() {
    static std::vector<std::string> v;
    return v;
}

// Only `s` is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}
}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    std::size_t rest;
    if (StartsWithNoCase(url, "https://")) rest = 8;
    else if (StartsWithNoCase(url, "http://")) rest = 7;
    else return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;  // no spaces or control characters to split a command line
    // For https and a three-letter host followed by a slash, rest is 8, the search gives 11 and
    // substr takes 3 characters. Without a delimiter the search gives npos, and the oversized
    // count makes substr take everything to the end.
    const std::string_view host = url.substr(rest, url.find_first_of("/?#", rest) - rest);
    return !host.empty() && host.front() != '@' && host.front() != ':';
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Warning("[UrlOpener] Refused to open: " + std::string(url));
        return false;
    }
    const std::string u(url);
    if (Application::IsHeadless() || !SDL_WasInit(SDL_INIT_VIDEO)) {
        Opened().push_back(u);
        return true;
    }
    if (SDL_OpenURL(u.c_str()) != 0) {
        Log::Warning(std::string("[UrlOpener] Could not open ") + u + ": " + SDL_GetError());
        return false;
    }
    Opened().push_back(u);
    return true;
}

const std::vector<std::string>& UrlOpener::opened() { return Opened(); }
void UrlOpener::ClearOpened() { Opened().clear(); }

}  // namespace engine
