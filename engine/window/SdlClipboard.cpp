/*
 * Copies clipboard text between std::string and SDL, whose returned buffer has to be freed here
 * once its text is copied out.
 */
#include "engine/window/SdlClipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

void SdlClipboard::setText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) Log::warning("Clipboard: cannot set the text: ", SDL_GetError());
}

std::string SdlClipboard::text() const {
    char* raw = SDL_GetClipboardText();
    std::string out = raw ? raw : "";
    SDL_free(raw);
    return out;
}

}  // namespace engine
