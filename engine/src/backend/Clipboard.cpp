/*
 * Keeps copied text in the process and mirrors it to the system clipboard while SDL video is
 * running; without video, reads come from the local copy.
 */
#include "engine/backend/Clipboard.h"

#include <SDL.h>

namespace engine {

namespace {
std::string& Local() {
    static std::string text;
    return text;
}
bool SystemClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

void Clipboard::SetText(const std::string& text) {
    Local() = text;
    if (SystemClipboard()) SDL_SetClipboardText(text.c_str());
}

std::string Clipboard::GetText() {
    if (!SystemClipboard()) return Local();
    char* t = SDL_GetClipboardText();
    std::string out = t ? t : "";
    SDL_free(t);
    return out;
}

}  // namespace engine
