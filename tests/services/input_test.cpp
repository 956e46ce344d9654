// Reading the nine actions from keyboard and pad, and the latch convention.
#include <SDL.h>

#include "platform/harness.h"
#include "platform/kit.h"
#include "services/input.h"
#include "test_support.h"

namespace {

constexpr int kKeyZ = 0x2C;
constexpr int kKeySpace = 0x39;
constexpr int kKeyEscape = 0x01;
constexpr int kKeyLeft = 0xCB;

class PollInputTest : public HeadlessKitTest {
 protected:
  void SetUp() override {
    HeadlessKitTest::SetUp();
    InitInput();
  }
};

TEST_F(PollInputTest, KeyboardAndPadTogetherReadAsOneHeldAction) {
  KitSetScriptedKey(kKeyZ, true);
  KitSetScriptedPad(0x10);
  PollInput();
  EXPECT_EQ(Input.held.subWeapon, 1);
  KitSetScriptedKey(kKeyZ, false);
  PollInput();
  EXPECT_EQ(Input.held.subWeapon, 1);
  KitSetScriptedPad(0);
  PollInput();
  EXPECT_EQ(Input.held.subWeapon, 0);
}

TEST_F(PollInputTest, PadBitsHoldTheirActions) {
  struct Case {
    uint32_t pad;
    ActionFlags expected;
  };
  const Case cases[] = {
      {0x10, {1, 0, 0, 0, 0, 0, 0, 0, 0}}, {0x20, {0, 1, 0, 0, 0, 0, 0, 0, 0}},
      {0x40, {0, 0, 1, 0, 0, 0, 0, 0, 0}}, {0x80, {0, 0, 0, 1, 0, 0, 0, 0, 0}},
      {0x08, {0, 0, 0, 0, 0, 1, 0, 0, 0}}, {0x01, {0, 0, 0, 0, 0, 0, 1, 0, 0}},
      {0x02, {0, 0, 0, 0, 0, 0, 0, 1, 0}}, {0x04, {0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {0x100, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pad);
    KitSetScriptedPad(c.pad);
    PollInput();
    const ActionFlags& held = Input.held;
    EXPECT_EQ(held.subWeapon, c.expected.subWeapon);
    EXPECT_EQ(held.mainWeapon, c.expected.mainWeapon);
    EXPECT_EQ(held.barrier, c.expected.barrier);
    EXPECT_EQ(held.pause, c.expected.pause);
    EXPECT_EQ(held.quit, 0);
    EXPECT_EQ(held.up, c.expected.up);
    EXPECT_EQ(held.down, c.expected.down);
    EXPECT_EQ(held.left, c.expected.left);
    EXPECT_EQ(held.right, c.expected.right);
  }
}

TEST_F(PollInputTest, KeysHoldTheirActionsAndEscapeHasNoPadSource) {
  KitSetScriptedKey(kKeySpace, true);
  KitSetScriptedKey(kKeyEscape, true);
  KitSetScriptedKey(kKeyLeft, true);
  KitSetScriptedPad(0xFFFFFFFF & ~0x0Fu);
  PollInput();
  EXPECT_EQ(Input.held.pause, 1);
  EXPECT_EQ(Input.held.quit, 1);
  EXPECT_EQ(Input.held.left, 1);
  EXPECT_EQ(Input.held.right, 0);
}

// Each of the nine keys alone holds exactly its own action.
TEST_F(PollInputTest, EveryKeyHoldsItsOwnActionAndNoOther) {
  struct Case {
    const char* name;
    int scanCode;
    ActionFlags expected;
  };
  const Case cases[] = {
      {"Z", 0x2C, {1, 0, 0, 0, 0, 0, 0, 0, 0}},     {"X", 0x2D, {0, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"C", 0x2E, {0, 0, 1, 0, 0, 0, 0, 0, 0}},     {"Space", 0x39, {0, 0, 0, 1, 0, 0, 0, 0, 0}},
      {"Esc", 0x01, {0, 0, 0, 0, 1, 0, 0, 0, 0}},   {"Up", 0xC8, {0, 0, 0, 0, 0, 1, 0, 0, 0}},
      {"Down", 0xD0, {0, 0, 0, 0, 0, 0, 1, 0, 0}},  {"Left", 0xCB, {0, 0, 0, 0, 0, 0, 0, 1, 0}},
      {"Right", 0xCD, {0, 0, 0, 0, 0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KitClearScriptedKeys();
    KitSetScriptedKey(c.scanCode, true);
    PollInput();
    const ActionFlags& held = Input.held;
    EXPECT_EQ(held.subWeapon, c.expected.subWeapon);
    EXPECT_EQ(held.mainWeapon, c.expected.mainWeapon);
    EXPECT_EQ(held.barrier, c.expected.barrier);
    EXPECT_EQ(held.pause, c.expected.pause);
    EXPECT_EQ(held.quit, c.expected.quit);
    EXPECT_EQ(held.up, c.expected.up);
    EXPECT_EQ(held.down, c.expected.down);
    EXPECT_EQ(held.left, c.expected.left);
    EXPECT_EQ(held.right, c.expected.right);
  }
}

TEST_F(PollInputTest, PadButtonsOutsideTheAssignableRangeAreNoButton) {
  const int32_t outOfRange[] = {-40, -1, 0, 1, 4, 21, 32, 33, 64, 1000000};
  for (int32_t button : outOfRange) {
    SCOPED_TRACE(button);
    Input.padButton[0] = button;
    KitSetScriptedPad(0xFFFFFFFF);
    PollInput();
    EXPECT_EQ(Input.held.subWeapon, 0);
  }
  Input.padButton[0] = 20;
  KitSetScriptedPad(0x80000);
  PollInput();
  EXPECT_EQ(Input.held.subWeapon, 1);
}

TEST_F(PollInputTest, TwoActionsOnOneButtonAreBothHeld) {
  Input.padButton[1] = 9;
  Input.padButton[2] = 9;
  KitSetScriptedPad(0x100);
  PollInput();
  EXPECT_EQ(Input.held.mainWeapon, 1);
  EXPECT_EQ(Input.held.barrier, 1);
}

// Enter confirms in menus only, and not when the player gave it to another action; a focus
// loss is a press of pause for the play frame alone, is taken by whichever read comes first,
// and never counts while a replay plays.
TEST_F(PollInputTest, EnterConfirmsInMenusAndAFocusLossPausesOnlyPlay) {
  constexpr int kKeyEnter = 0x1C;
  constexpr int kKeyPadEnter = 0x9C;
  for (const int enter : {kKeyEnter, kKeyPadEnter}) {
    SCOPED_TRACE(enter);
    KitSetScriptedKey(enter, true);
    PollInput(ReadFor::Other);
    EXPECT_EQ(Input.held.subWeapon, 0);
    PollInput(ReadFor::Play);
    EXPECT_EQ(Input.held.subWeapon, 0);
    PollInput(ReadFor::Menu);
    EXPECT_EQ(Input.held.subWeapon, 1);
    Input.key[2] = enter;  // Enter is the barrier key now
    PollInput(ReadFor::Menu);
    EXPECT_EQ(Input.held.subWeapon, 0);
    EXPECT_EQ(Input.held.barrier, 1);
    Input.key[2] = kDefaultKeys[2];
    KitSetScriptedKey(enter, false);
  }

  PresentFrame();
  KitLoseFocus();
  PollInput(ReadFor::Play);
  EXPECT_EQ(Input.held.pause, 1);
  PollInput(ReadFor::Menu);
  EXPECT_EQ(Input.held.pause, 1);  // held while this frame is made, whoever reads
  PresentFrame();
  PollInput(ReadFor::Play);
  EXPECT_EQ(Input.held.pause, 0);  // and only then

  for (const ReadFor reader : {ReadFor::Other, ReadFor::Menu}) {
    PresentFrame();
    KitLoseFocus();
    PollInput(reader);
    EXPECT_EQ(Input.held.pause, 0);
    PollInput(ReadFor::Play);
    EXPECT_EQ(Input.held.pause, 0);  // dropped, not kept for later
  }

  PresentFrame();
  KitSetScriptedInputOnly(true);
  KitLoseFocus();
  PollInput(ReadFor::Play);
  EXPECT_EQ(Input.held.pause, 0);
  KitSetScriptedInputOnly(false);
}

TEST(LatchTest, APressCountsOnceAndALatchLeftSetBlocksUntilReleased) {
  int32_t latch = 0;
  EXPECT_TRUE(TakeNewPress(1, latch));
  EXPECT_FALSE(TakeNewPress(1, latch));  // still held from the same press
  EXPECT_FALSE(TakeNewPress(0, latch));
  EXPECT_EQ(latch, 0);
  EXPECT_TRUE(TakeNewPress(1, latch));
  // The next screen inherits the latch while the key is still down.
  EXPECT_FALSE(TakeNewPress(1, latch));
  EXPECT_FALSE(TakeNewPress(0, latch));
  EXPECT_TRUE(TakeNewPress(1, latch));
}

// The real pad path: SDL's virtual joystick, plugged in while the kit runs. A headless kit
// leaves pads alone, so that a pad on the machine cannot change a scripted run; the test
// brings the pad subsystem up itself.
TEST_F(PollInputTest, AVirtualPadPluggedInWhileRunningDrivesTheActions) {
  ASSERT_EQ(SDL_WasInit(SDL_INIT_JOYSTICK), 0u) << "a headless kit opened the pads";
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  const int deviceIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 16, 1);
  ASSERT_GE(deviceIndex, 0) << SDL_GetError();
  SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
  ASSERT_NE(joystick, nullptr);
  PumpMessages();  // the kit notices the new pad

  SDL_JoystickSetVirtualButton(joystick, 0, 1);  // button 0 is pad button number 5
  SDL_JoystickSetVirtualHat(joystick, 0, SDL_HAT_LEFT);
  SDL_JoystickSetVirtualAxis(joystick, 1, 32767);  // stick down
  PumpMessages();
  EXPECT_EQ(ReadPadState(1), 0x10 | 0x02 | 0x01);
  PollInput();
  EXPECT_EQ(Input.held.subWeapon, 1);
  EXPECT_EQ(Input.held.left, 1);
  EXPECT_EQ(Input.held.down, 1);

  SDL_JoystickSetVirtualButton(joystick, 0, 0);
  SDL_JoystickSetVirtualButton(joystick, 15, 1);
  SDL_JoystickSetVirtualHat(joystick, 0, SDL_HAT_CENTERED);
  SDL_JoystickSetVirtualAxis(joystick, 1, 8000);  // a light touch is no press
  PumpMessages();
  EXPECT_EQ(ReadPadState(1), 0x80000);

  SDL_JoystickClose(joystick);
  SDL_JoystickDetachVirtual(deviceIndex);
  PumpMessages();
  EXPECT_EQ(ReadPadState(1), 0);
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

}  // namespace
