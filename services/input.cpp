#include "services/input.h"

#include "platform/harness.h"
#include "platform/kit.h"

InputState Input;

namespace {

void (*heldActionsObserver)(const ActionFlags& held) = nullptr;
PageReadFilter pageReadFilter = nullptr;
int focusPauseFrame = -1;  // the frame during which a loss of focus holds pause

}  // namespace

namespace {

constexpr int kKeyEscape = 0x01;
constexpr int kKeyEnter = 0x1C;
constexpr int kKeyPadEnter = 0x9C;
constexpr int kKeyUp = 0xC8;
constexpr int kKeyDown = 0xD0;
constexpr int kKeyLeft = 0xCB;
constexpr int kKeyRight = 0xCD;

constexpr uint32_t kPadDownBit = 1;
constexpr uint32_t kPadLeftBit = 2;
constexpr uint32_t kPadRightBit = 4;
constexpr uint32_t kPadUpBit = 8;

constexpr int32_t kLowestAssignableButton = 5;
constexpr int32_t kHighestAssignableButton = 20;

int32_t HeldFromKeyOr(int scanCode, bool padSourceDown) {
  return (IsKeyDown(scanCode) == 1 || padSourceDown) ? 1 : 0;
}

// An Enter key the player gave to another action does that action alone.
bool ConfirmsInMenus(int scanCode) {
  for (int action = 1; action < 4; ++action) {
    if (Input.key[action] == scanCode) return false;
  }
  return IsKeyDown(scanCode) == 1;
}

}  // namespace

bool PadButtonDown(uint32_t padState, int32_t button) {
  if (button < kLowestAssignableButton || button > kHighestAssignableButton) return false;
  const uint32_t mask = uint32_t{1} << (button - 1);
  return (padState & mask) == mask;
}

void InitInput() {
  Input = InputState{};
  focusPauseFrame = -1;
  for (int i = 0; i < 4; ++i) Input.padButton[i] = kDefaultPadButtons[i];
  for (int i = 0; i < 4; ++i) Input.key[i] = kDefaultKeys[i];
}

void PollInput(ReadFor reader) {
  const bool focusLost = WindowFocusWasLost() != 0;
  const uint32_t pad = static_cast<uint32_t>(ReadPadState(1));
  ActionFlags& held = Input.held;
  held.subWeapon = HeldFromKeyOr(Input.key[0], PadButtonDown(pad, Input.padButton[0]));
  held.mainWeapon = HeldFromKeyOr(Input.key[1], PadButtonDown(pad, Input.padButton[1]));
  held.barrier = HeldFromKeyOr(Input.key[2], PadButtonDown(pad, Input.padButton[2]));
  held.pause = HeldFromKeyOr(Input.key[3], PadButtonDown(pad, Input.padButton[3]));
  held.quit = HeldFromKeyOr(kKeyEscape, false);
  held.up = HeldFromKeyOr(kKeyUp, (pad & kPadUpBit) != 0);
  held.down = HeldFromKeyOr(kKeyDown, (pad & kPadDownBit) != 0);
  held.left = HeldFromKeyOr(kKeyLeft, (pad & kPadLeftBit) != 0);
  held.right = HeldFromKeyOr(kKeyRight, (pad & kPadRightBit) != 0);
  // Before the observer: a replay keeps these as held actions like any other.
  // The pause stays held while the frame is made, as a key pressed for one frame would: a
  // later read in the same frame (the pause menu opening) sees it too, as its replay will.
  if (focusLost && reader == ReadFor::Play) focusPauseFrame = KitPresentedFrameCount();
  if (focusPauseFrame == KitPresentedFrameCount()) held.pause = 1;
  if (reader == ReadFor::Menu && (ConfirmsInMenus(kKeyEnter) || ConfirmsInMenus(kKeyPadEnter))) held.subWeapon = 1;
  if (heldActionsObserver != nullptr) heldActionsObserver(held);
}

void SetHeldActionsObserver(void (*observer)(const ActionFlags& held)) { heldActionsObserver = observer; }

void SetPageReadFilter(PageReadFilter filter) { pageReadFilter = filter; }

uint32_t FilterPageRead(PageRead read, uint32_t value) {
  return pageReadFilter != nullptr ? pageReadFilter(read, value) : value;
}

bool TakeNewPress(int32_t held, int32_t& latch) {
  if (held == 0) {
    latch = 0;
    return false;
  }
  if (latch != 0) return false;
  latch = 1;
  return true;
}
