#include "platform/shared_library.h"

#include <SDL.h>

#include <cstring>
#include <vector>

namespace kit {

bool OpenLibrary(std::initializer_list<const char*> names, std::initializer_list<LibraryFunction> functions) {
  void* library = nullptr;
  for (const char* name : names) {
    library = SDL_LoadObject(name);
    if (library != nullptr) break;
  }
  if (library == nullptr) return false;
  std::vector<void*> found;
  for (const LibraryFunction& function : functions) {
    void* address = SDL_LoadFunction(library, function.name);
    if (address == nullptr || function.size != sizeof address) {
      SDL_UnloadObject(library);
      return false;
    }
    found.push_back(address);
  }
  // Kept open for the life of the process: its functions stay callable from any thread.
  size_t index = 0;
  for (const LibraryFunction& function : functions) std::memcpy(function.pointer, &found[index++], function.size);
  return true;
}

}  // namespace kit
