#include "frontend/key_setting_screen.h"

#include "frontend/bitmap_text.h"
#include "frontend/help_line.h"
#include "frontend/overlay_frame.h"
#include "frontend/title_pages.h"
#include "platform/kit.h"
#include "save/settings_file.h"
#include "services/images.h"
#include "services/input.h"
#include "services/scene.h"

namespace {

constexpr int kExitItem = 5;
constexpr int32_t kLowestButton = 5;
constexpr int32_t kHighestButton = 20;
constexpr int kJoypadLineY = 430;  // below EXIT, the last row

void DrawKeySettingFrame(const MenuStack& menu, const int32_t (&buttons)[4]) {
  SetDrawTarget(OffscreenImage);
  ClearTarget();
  DrawSprite(1, 0, 0);
  FillScreenBlack();
  DrawBitmapText(200, 30, "KEY SETTING");
  static constexpr const char* kLabels[] = {"SUB WEAPON", "MAIN WEAPON", "BARRIER", "PAUSE", "EXIT"};
  for (int i = 0; i < 5; ++i) DrawBitmapText(80, 120 + 30 * i, kLabels[i]);
  DrawMenuCursor(40, 84 + 30 * CurrentCursor(menu));
  for (int i = 0; i < 4; ++i) DrawBitmapNumber(280, 120 + 30 * i, buttons[i]);
  // The keyboard has a page of its own; this one is the joypad's, and takes a held button.
  DrawHelpLine(kJoypadLineY, "JOYPAD BUTTONS  HOLD ONE TO ASSIGN IT");
}

// Confirm and back act only on EXIT. Elsewhere a press is left untaken, so a pad button
// that also confirms can still be captured for an item, and a release clears the latch.
bool PressOnExit(int32_t held, int32_t& latch, int cursor) {
  if (held != 1) {
    latch = 0;
    return false;
  }
  if (latch != 0 || cursor != kExitItem) return false;
  latch = 1;
  return true;
}

}  // namespace

int32_t HighestHeldPadButton(uint32_t padState) {
  for (int32_t button = kHighestButton; button >= kLowestButton; --button) {
    if (PadButtonDown(padState, button)) return button;
  }
  return 0;
}

void AssignPadButton(int32_t (&buttons)[4], int item, int32_t button) {
  const int32_t old = buttons[item];
  for (int other = 0; other < 4; ++other) {
    if (other != item && buttons[other] == button) buttons[other] = old;
  }
  buttons[item] = button;
}

void RunKeySettingScreen(MenuStack& menu) {
  int32_t buttons[4];
  for (int i = 0; i < 4; ++i) buttons[i] = Input.padButton[i];
  for (;;) {
    MarkFrameLoop("keysetting");
    if (!FrameLoopMayContinue()) return;
    SetCurrentItemCount(menu, kKeySettingItems);
    DrawKeySettingFrame(menu, buttons);
    PresentOffscreen();
    PumpMessages();
    PollInput(ReadFor::Menu);
    const int cursor = CurrentCursor(menu);
    if (Input.latch.subWeapon == 0 && cursor <= 4) {
      const uint32_t pad = FilterPageRead(PageReadPadState, static_cast<uint32_t>(ReadPadState(1)));
      const int32_t held = HighestHeldPadButton(pad);
      if (held != 0) AssignPadButton(buttons, cursor - 1, held);
    }
    if (PressOnExit(Input.held.subWeapon, Input.latch.subWeapon, cursor)) {
      for (int i = 0; i < 4; ++i) Input.padButton[i] = buttons[i];
      SavePadButtons();
      PopMenuPage(menu);
      return;
    }
    if (PressOnExit(Input.held.mainWeapon, Input.latch.mainWeapon, cursor)) {
      PopMenuPage(menu);
      return;
    }
    MoveMenuCursor(menu);
    if (Input.held.quit == 1) RequestQuit();
  }
}
