// What tests look at that the game itself never asks for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/raster.h"

// Recording of kit calls, so tests can assert exactly what a frame drew or played.
struct KitCall {
  std::string operation;     // the kit function's name, e.g. "DrawImage"
  std::vector<double> args;  // its numeric arguments in order
  std::string text;          // its text argument (path, title, text), if any
};

void KitStartRecording();  // clears earlier calls and records from now on
void KitStopRecording();
const std::vector<KitCall>& KitRecordedCalls();

// The presented 640x480 picture: 0xAARRGGBB rows, 640 pixels each.
const uint32_t* KitBackBufferPixels();

// What the window itself shows, read back from the renderer at its output size.
// False in headless mode.
bool KitReadWindowPicture(std::vector<uint32_t>& pixels, int* width, int* height);
// Gives the window this size in pixels, as a player dragging its corner would.
void KitResizeWindow(int width, int height);

// The pixels behind an image handle (made now if they were not yet); false for -1, 0,
// freed or unknown handles.
bool KitImagePixels(int handle, ConstPixelView* view);

// Images currently held by the kit (loaded, cut and off-screen), for leak checks.
int KitLiveImageCount();

// Loaded pictures whose pixels have not been read yet (they are read when first drawn).
int KitPicturesStillDecoding();

// Sound effects loaded but not decoded yet (decoded after the next presented frame, or when
// first played).
int KitSoundEffectsStillPending();
