// Shared state of the platform layer's files. Only platform/ includes this.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <initializer_list>

#include "platform/raster.h"

namespace kit {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

bool Headless();

// The 640x480 back buffer that PresentFrame shows.
PixelView BackBufferView();

// The current draw target and blend state.
PixelView TargetView();
Blend CurrentBlend();

// The pixels behind an image handle; false for -1, 0, freed or unknown handles.
// cacheKey identifies these pixels for the rotation cache.
bool SourceView(int handle, ConstPixelView* view, uint64_t* cacheKey);


// Records one kit call when recording is on.
void RecordCall(const char* operation, std::initializer_list<double> args,
                const char* text = nullptr);

// Per-file start-up and shutdown, called by KitInit and KitEnd.
// Start-up work is split: InitSound and InitText run on the caller's thread and ask for
// the slow part (opening the mixer and the device, finding a font), which OpenSoundDevice
// and SearchForTheFont then do on the kit's start-up thread, in that order. Every call that
// needs the result waits for it.
// KitEnd cancels what has not started yet, so that a short run does not end by waiting for
// libraries it never used: a cancelled device stays closed, a cancelled search finds no font.
bool InitSound();  // false leaves sound silent but the kit running
void OpenSoundDevice();
void SearchForTheFont();
bool StartUpCancelled();
void EndSound();   // frees every sound; the device stays open for the next InitSound
void CloseSoundDevice();  // closes the device too; waits for the mixing thread to end
void CollectFinishedDecodings();  // once a frame: sounds decoded in the background take their place
bool InitText();
void EndText();
// Opens the converter into Shift-JIS now (it loads a conversion module), so that the
// game's first conversion does not wait while the start-up thread loads libraries.
void PrepareTextEncoding();
void InitInput();
void EndInput();
void HandleInputEvent(const SDL_Event& event);  // pad hot-plugging

void ReleaseImages();  // frees every image; the back buffer stays
void ReleaseLoadedImages();  // frees loaded images and cuts; off-screen images stay

void SetError(const char* format, ...);

}  // namespace kit
