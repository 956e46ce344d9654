#include "platform/message_box.h"

#include "platform/kit_internal.h"

bool ShowErrorMessageBox(const char* title, const char* text) {
  // Needs no started kit: it is shown when the game cannot start at all.
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, nullptr) == 0;
}
