// What the program's harness needs from the platform beyond the kit operations:
// headless running, scripted input, a hook after every presented frame and screenshots.
#pragma once

#include <cstdint>

// Must be chosen before KitInit.
void KitSetHeadless(bool headless);  // no window, dummy audio, no pacing
// The window's size in multiples of 640x480 (0: the largest that fits, at most 2). Before
// KitInit it sizes the new window; afterwards it resizes a window that is not full screen.
void KitSetWindowScale(int scale);
// The largest of the sizes 1..atMost whose window fits the display's usable area (at least
// 1); atMost where there is no display to ask, as in a headless run. A size set above it is
// opened at it, with one line on stderr.
int KitLargestWindowScale(int atMost);

// Scripted keys and pad bits, held in addition to whatever the real devices report.
void KitSetScriptedKey(int directInputScanCode, bool down);
void KitClearScriptedKeys();
void KitSetScriptedPad(uint32_t padBits);
// While set, the real keyboard and pad are ignored (a replay plays back undisturbed); the
// real Esc key still counts, so a player can always leave.
void KitSetScriptedInputOnly(bool only);
// The real keyboard's state of one key, even while only scripted input counts: a replay
// played from the title's list ends with the player's back key.
int KitLiveKeyDown(int directInputScanCode);
// As if the window had lost the focus (a headless run has no window to leave).
void KitLoseFocus();

// Called after every PresentFrame with the 0-based index of the frame just presented.
void KitSetPresentHook(void (*hook)(int frameIndex));
int KitPresentedFrameCount();

// Makes PumpMessages report that the program must end, as closing the window does.
void KitRequestQuit();

// Where a quit from outside the game (the window closed, SIGINT, SIGTERM) was first seen:
// by the `pump`th PumpMessages call (1 the first) made since `frame` frames were presented.
// The game's loops pump several times a frame and only some calls end a loop, so the same
// quit seen one call later can end the run differently.
struct PumpPosition {
  int frame;
  int pump;
};
// Called once, by the PumpMessages call that first reports such a quit.
void KitSetOutsideQuitObserver(void (*observer)(PumpPosition seen));
// Makes the PumpMessages call at `position` (or the first one after it) report a quit from
// outside, as the run that a replay recorded saw it. A frame below 0 cancels it.
void KitQuitAtPump(PumpPosition position);

// The presented 640x480 picture, as a PNG file.
bool KitSaveBackBufferPng(const char* path);

// How much of the fixed pool of rotated copies has ever been written, in bytes: memory
// that is resident by design, for checks that the rest stays flat.
long long KitRotationCacheTouchedBytes();

// Why KitInit failed, for the one line the program prints.
const char* KitLastError();
