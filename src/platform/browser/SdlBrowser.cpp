/*
 * Logs the address before the attempt; SDL's refusal is logged and returned as false.
 */
#include "platform/browser/SdlBrowser.h"

#include <SDL.h>

#include "platform/log/Log.h"

bool SdlBrowser::OpenAllowed(const std::string& url) {
    Log::Info("browser: open " + url);
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Error(std::string("browser: ") + SDL_GetError());
    return false;
}
