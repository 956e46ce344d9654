// Shared state of the platform layer's files. Only platform/ includes this.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <initializer_list>

#include "platform/raster.h"

namespace kit {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// The 640x480 back buffer that PresentFrame shows.
PixelView BackBufferView();

// The current draw target and blend state.
PixelView TargetView();
Blend CurrentBlend();



// Records one kit call when recording is on.
void RecordCall(const char* operation, std::initializer_list<double> args,
                const char* text = nullptr);

// Per-file start-up and shutdown, called by KitInit and KitEnd.
bool InitSound();  // false leaves sound silent but the kit running
void EndSound();   // frees every sound; the device stays open for the next InitSound
void CloseSoundDevice();  // closes the device too; waits for the mixing thread to end
// Decodes every effect loaded but not played yet. Run right after a frame is shown, so
// the decoding neither delays the first frame nor stalls a frame of play on a first shot.
void DecodePendingEffects();
bool InitText();
void EndText();
void InitInput();
void EndInput();
void HandleInputEvent(const SDL_Event& event);  // pad hot-plugging
void NoteFocusLost();  // the window lost the keyboard's focus or was minimised

void ReleaseImages();  // frees every image; the back buffer stays
void ReleaseLoadedImages();  // frees loaded images and cuts; off-screen images stay

void SetError(const char* format, ...);

}  // namespace kit
