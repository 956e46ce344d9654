// Libraries the game can start without, opened when first needed. The mixer, the text
// renderer and the font configuration bring in some thirty shared libraries between them
// (decoders, shaping, XML); linked to the program, the system loaded and linked all of
// them before the first line of the game ran, which took a third of the time to the first
// frame. Opened later, on the threads that start sound and look for the font, they cost
// the first frame little or nothing. Only platform/ includes this.
#pragma once

#include <cstddef>
#include <initializer_list>

namespace kit {

struct LibraryFunction {
  const char* name;
  void* pointer;  // where the function's address goes: a function pointer variable
  size_t size;    // of that variable
};

template <class Function>
LibraryFunction Bind(const char* name, Function*& pointer) {
  return LibraryFunction{name, &pointer, sizeof pointer};
}

// Opens the first of the names that opens and fills in every function. False when none
// opens or a function is missing; then the pointers are left as they were.
bool OpenLibrary(std::initializer_list<const char*> names, std::initializer_list<LibraryFunction> functions);

}  // namespace kit
