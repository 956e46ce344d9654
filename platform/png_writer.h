// Writes 0xAARRGGBB pixels as an 8-bit PNG file: RGB with the alpha dropped (screens are
// opaque), or RGBA with it kept (pictures with transparent parts, such as icons).
#pragma once

#include <cstdint>

bool WriteRgbPng(const char* path, const uint32_t* pixels, int width, int height, int pitch);
bool WriteRgbaPng(const char* path, const uint32_t* pixels, int width, int height, int pitch);
