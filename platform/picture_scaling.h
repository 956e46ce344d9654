// How the 640x480 picture fills a window of any size: its shape kept, letterboxed, and
// sharp. A whole multiple is drawn pixel for pixel. Any other size is first scaled by whole
// pixels to the next whole multiple above it, then smoothly down to the size, so that every
// picture pixel comes out the same size give or take one blended edge, where a smooth
// stretch alone would blur them all and nearest neighbour would make them uneven.
#pragma once

#include <SDL.h>

// The largest rectangle of the picture's shape centred in the output; with
// `wholeMultiplesOnly` the largest whole multiple instead, where at least one fits.
SDL_Rect PlacePicture(int outputWidth, int outputHeight, bool wholeMultiplesOnly);

// The whole multiple of the picture that `rect` shows it at, or 0 for any other size.
int WholeMultipleOf(const SDL_Rect& rect);

// The whole multiple the picture is scaled to before the smooth step to `rect`.
int UpscaleMultipleFor(const SDL_Rect& rect);

// Draws `picture` (640x480) into `rect` of the renderer's output. `sharp` asks for the
// scaling above; otherwise the picture is stretched smoothly. `upscaled` keeps the
// intermediate texture from one frame to the next (made and remade here; the caller
// destroys it with the renderer).
void DrawPlacedPicture(SDL_Renderer* renderer, SDL_Texture* picture, SDL_Texture*& upscaled, const SDL_Rect& rect,
                       bool sharp);
