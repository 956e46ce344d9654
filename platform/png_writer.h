// Writes 0xAARRGGBB pixels as an 8-bit RGB PNG file (alpha dropped: screens are opaque).
#pragma once

#include <cstdint>

bool WriteRgbPng(const char* path, const uint32_t* pixels, int width, int height, int pitch);
