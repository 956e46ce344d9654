#include "frontend/keyboard_setting_screen.h"

#include "frontend/bitmap_text.h"
#include "frontend/overlay_frame.h"
#include "frontend/title_pages.h"
#include "platform/kit.h"
#include "save/player_options.h"
#include "services/images.h"
#include "services/input.h"
#include "services/scene.h"

namespace {

constexpr int kExitItem = 5;
constexpr int kHighestScanCode = 0xFF;

struct KeyboardPage {
  int32_t keys[4];
  int waitingItem;       // 0, or the item (1..4) waiting for its key
  bool keysReleased;     // every key let go since the wait began
};

void DrawKeyboardFrame(const MenuStack& menu, const KeyboardPage& page) {
  SetDrawTarget(OffscreenImage);
  ClearTarget();
  DrawSprite(1, 0, 0);
  FillScreenBlack();
  DrawBitmapText(220, 30, "KEYBOARD");
  static constexpr const char* kLabels[] = {"SUB WEAPON", "MAIN WEAPON", "BARRIER", "PAUSE", "EXIT"};
  for (int i = 0; i < 5; ++i) DrawBitmapText(80, 120 + 30 * i, kLabels[i]);
  DrawMenuCursor(40, 84 + 30 * CurrentCursor(menu));
  for (int i = 0; i < 4; ++i) {
    const bool waiting = page.waitingItem == i + 1;
    DrawBitmapText(280, 120 + 30 * i, waiting ? "PRESS A KEY" : KeyName(page.keys[i]));
  }
}

// The assignable key down now with the lowest scan code, or 0 for none.
int32_t AssignableKeyDown() {
  for (int32_t code = 1; code <= kHighestScanCode; ++code) {
    if (IsAssignableKey(code) && IsKeyDown(code) == 1) return code;
  }
  return 0;
}

// The key read as it goes through the replay filter; a value from a replay that names no
// assignable key counts as none.
int32_t FilteredAssignableKeyDown() {
  const uint32_t down = FilterPageRead(PageReadAssignableKey, static_cast<uint32_t>(AssignableKeyDown()));
  return down <= kHighestScanCode && IsAssignableKey(static_cast<int32_t>(down)) ? static_cast<int32_t>(down) : 0;
}

// While an action waits for its key, the key that confirmed the wait must be let go first.
void WaitForKey(KeyboardPage& page) {
  const int32_t down = FilteredAssignableKeyDown();
  if (!page.keysReleased) {
    page.keysReleased = down == 0;
    return;
  }
  if (down == 0) return;
  AssignActionKey(page.keys, page.waitingItem - 1, down);
  page.waitingItem = 0;
  // The new key is held now: none of its actions may take it as a press.
  Input.latch.subWeapon = Input.latch.mainWeapon = Input.latch.barrier = Input.latch.pause = 1;
}

// True when the page is done.
bool HandleKeyboardInput(MenuStack& menu, KeyboardPage& page) {
  const int cursor = CurrentCursor(menu);
  if (TakeNewPress(Input.held.subWeapon, Input.latch.subWeapon)) {
    if (cursor == kExitItem) {
      for (int i = 0; i < 4; ++i) Options.keys[i] = page.keys[i];
      ApplyPlayerKeys();
      PopMenuPage(menu);
      return true;
    }
    page.waitingItem = cursor;
    page.keysReleased = false;
    return false;
  }
  if (cursor == kExitItem && TakeNewPress(Input.held.mainWeapon, Input.latch.mainWeapon)) {
    PopMenuPage(menu);
    return true;
  }
  MoveMenuCursor(menu);
  return false;
}

}  // namespace

void AssignActionKey(int32_t (&keys)[4], int item, int32_t key) {
  const int32_t old = keys[item];
  for (int other = 0; other < 4; ++other) {
    if (other != item && keys[other] == key) keys[other] = old;
  }
  keys[item] = key;
}

void RunKeyboardSettingScreen(MenuStack& menu) {
  KeyboardPage page{};
  for (int i = 0; i < 4; ++i) page.keys[i] = Options.keys[i];
  for (;;) {
    MarkFrameLoop("keyboard");
    if (!FrameLoopMayContinue()) return;
    SetCurrentItemCount(menu, kKeySettingItems);
    DrawKeyboardFrame(menu, page);
    PresentOffscreen();
    PumpMessages();
    PollInput();
    if (Input.held.quit == 1) RequestQuit();
    if (page.waitingItem != 0) {
      WaitForKey(page);
      continue;
    }
    if (HandleKeyboardInput(menu, page)) return;
  }
}
