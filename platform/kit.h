// The game's window onto the machine: window, drawing, images, text, sound, keys and pad.
// Everything outside platform/ calls only these functions and never sees SDL.
//
// Handles are ints. A failed load gives -1; drawing, playing or freeing -1, 0 or a
// handle that was already freed does nothing. Most calls return 0 on success and
// -1 on failure, like the loads.
#pragma once

#include <cstdint>

// Start-up and the message pump.
int KitInit();  // -1 when the window, renderer or devices cannot be had
int KitEnd();
int PumpMessages();  // non-zero once the program must end (window closed, told to quit)

// Window set-up. These may be called before KitInit; they then take effect there.
int SetWindowTitle(const char* title);
int SetWindowIcon(int resourceNumber);
// 1 windowed, 0 full screen on the desktop resolution. After KitInit a change discards every
// loaded image and cut (off-screen images stay): reload them afterwards.
int ChangeWindowMode(int windowed);
int SetKitLogging(int enabled);
int SetRunWhenInactive(int keepRunning);  // 0: PumpMessages waits while the window is not focused
int SetScaleFilter(int filter);           // 0: nearest-neighbour presentation

// Data archives: every asset path goes through the archive lookup once enabled.
int SetArchiveExtension(const char* extension);
int SetArchiveKey(const char* key);
int EnableArchives(int enabled);

// Draw targets. -2 names the back buffer.
constexpr int kBackBuffer = -2;
int MakeOffscreen(int width, int height);
int SetDrawTarget(int handle);
int ClearTarget();
int PresentFrame();  // shows the back buffer and keeps the game at 60 frames per second

// Images. The transparent colour applies to images loaded after it is set.
int SetTransparentColor(int r, int g, int b);
int LoadImage(const char* path, int reserved);
int CutSubImage(int x, int y, int width, int height, int sourceHandle);
int GetImageSize(int handle, int* width, int* height);
int FreeImage(int handle);

// Drawing into the current target, at integer pixel positions.
int DrawImage(int x, int y, int handle, int transparent);
int DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent);
int DrawImageRotated(int centreX, int centreY, double scale, double angleRadians, int handle,
                     int transparent, int flip);
int DrawRectangle(int x1, int y1, int x2, int y2, uint32_t colour, int filled);
int DrawLineSegment(int x1, int y1, int x2, int y2, uint32_t colour, int thickness);
int SetBlend(int mode, int amount);  // 0 none, 1 alpha, 2 additive; amount 0..255
uint32_t MakeColor(int r, int g, int b);

// The kit's own font, which shows Shift-JIS text (Japanese included).
int SetTextStyle(int style);  // 0 plain, 1 plain with edge, 2 smooth, 3 smooth with edge
int SetTextSize(int pixels);
int SetTextWeight(int weight);  // 0..9, 4 normal, 7 and above bold
int DrawText(int x, int y, const char* shiftJisText, uint32_t colour, uint32_t edgeColour);
// How many pixels wide DrawText would draw the text at the current size and weight (the
// edge of styles 1 and 3 not counted); 0 for an empty text, -1 when no font can be had.
int GetTextWidth(const char* shiftJisText);

// Input.
int IsKeyDown(int directInputScanCode);
int ReadPadState(int padNumber);  // 1 down, 2 left, 4 right, 8 up, buttons 0..15 as 0x10..0x80000
// 1 once after the window lost the focus or was minimised, else 0 (always 0 while scripted
// input alone counts, as in a replay).
int WindowFocusWasLost();

// Sounds and music tracks (WAV and MP3).
constexpr int kPlayOnce = 1;
constexpr int kPlayLoop = 3;
int LoadSound(const char* path, int bufferCount, int reserved);
int SetSoundVolume(int volume, int handle);  // 0..255
int PlaySound(int handle, int playType, int fromStart);
int StopSound(int handle);
int IsSoundPlaying(int handle);
int FreeSound(int handle);
