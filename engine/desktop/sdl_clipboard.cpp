/*
 * Passes text to and from the system clipboard, reading a null result as empty.
 */
#include "engine/desktop/sdl_clipboard.h"

#include <SDL.h>

#include "engine/runtime/log.h"

namespace engine {

void SdlClipboard::SetText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0)
    Log::Warning(std::string("Could not set the clipboard: ") + SDL_GetError());
}

std::string SdlClipboard::GetText() const {
  char* text = SDL_GetClipboardText();
  std::string result = text ? text : "";
  // The buffer is the caller's to free; result holds its own copy.
  SDL_free(text);
  return result;
}

}  // namespace engine
