// The nine actions the game is played with, read once per frame from keyboard and pad.
#pragma once

#include <cstdint>

struct ActionFlags {
  int32_t subWeapon;
  int32_t mainWeapon;
  int32_t barrier;
  int32_t pause;
  int32_t quit;
  int32_t up;
  int32_t down;
  int32_t left;
  int32_t right;
};

struct InputState {
  ActionFlags held;   // refreshed by PollInput every frame
  ActionFlags latch;  // written only by the code that consumes a press
  int32_t padButton[4];  // pad buttons of SubWeapon, MainWeapon, Barrier, Pause
  int32_t key[4];        // keyboard scan codes of the same four actions
};

extern InputState Input;

constexpr int32_t kDefaultPadButtons[4] = {5, 6, 7, 8};
constexpr int32_t kDefaultKeys[4] = {0x2C, 0x2D, 0x2E, 0x39};  // Z, X, C, Space

void InitInput();

// Who reads the actions. For the play frame a loss of the window's focus is a press of
// pause, so that play never goes on behind another window (everywhere else the game
// already stands still and the loss is dropped). In menus Enter confirms beside the
// sub-weapon key, as a player expects of any menu.
enum class ReadFor { Other, Play, Menu };
void PollInput(ReadFor reader = ReadFor::Other);

// Called at the end of every PollInput with the fresh held flags (replays record them).
void SetHeldActionsObserver(void (*observer)(const ActionFlags& held));

// Two pages read the devices beyond the nine actions, to learn which key or button to
// assign: the KEYBOARD page the assignable key down, the KEY SETTING page the pad state.
// The actions alone do not say which key or button that was, so replays keep these reads.
// The language the options file (or, without one, the system locale) gives is read the
// same way: it decides what the story says, and a replay tells it as it was recorded.
enum PageRead : int { PageReadAssignableKey, PageReadPadState, PageReadLanguage };
constexpr int kPageReadKinds = 3;

// Every such read passes through the filter, which may record it or give the value a
// replay recorded in its place. Without a filter the value read is the value used.
using PageReadFilter = uint32_t (*)(PageRead read, uint32_t value);
void SetPageReadFilter(PageReadFilter filter);
uint32_t FilterPageRead(PageRead read, uint32_t value);

// True when the pad state holds button number `button` (1-based; 5..20 are the ones a
// player can assign). Any other number is no button at all.
bool PadButtonDown(uint32_t padState, int32_t button);

// The latch convention: true exactly once per press. A held key whose latch is already
// set is a press handled earlier; releasing the key clears the latch.
bool TakeNewPress(int32_t held, int32_t& latch);
