// The desktop icon, made from one of the game's sprites: the sprite's drawn part (alpha
// above 0) scaled with nearest neighbour to fit a square, centred on a transparent ground.
// Growing goes by whole multiples, so every sprite pixel stays an even block; shrinking
// picks the nearest pixel, as the game's own stretched drawing does.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/raster.h"

// size x size pixels, 0xAARRGGBB, top row first; all transparent when the sprite has no
// drawn pixel.
std::vector<uint32_t> IconPicture(const ConstPixelView& sprite, int size);
