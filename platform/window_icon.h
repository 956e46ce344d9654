// The window's icon, drawn in code so the program needs no file for it.
#pragma once

#include <cstdint>

constexpr int kWindowIconSize = 32;

// Fills 32x32 0xAARRGGBB pixels: a dart-shaped ship on a transparent ground.
void PaintWindowIcon(uint32_t* pixels);
