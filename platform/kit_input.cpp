// Keyboard by scan code and the first joypad as one bit set.
#include <algorithm>
#include <array>

#include "platform/harness.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"

namespace {

// The game names keys by the classic PC scan codes; this maps each onto SDL's.
struct ScanCodePair {
  int code;
  SDL_Scancode sdl;
};

constexpr ScanCodePair kScanCodes[] = {
    {0x01, SDL_SCANCODE_ESCAPE},   {0x02, SDL_SCANCODE_1},          {0x03, SDL_SCANCODE_2},
    {0x04, SDL_SCANCODE_3},        {0x05, SDL_SCANCODE_4},          {0x06, SDL_SCANCODE_5},
    {0x07, SDL_SCANCODE_6},        {0x08, SDL_SCANCODE_7},          {0x09, SDL_SCANCODE_8},
    {0x0A, SDL_SCANCODE_9},        {0x0B, SDL_SCANCODE_0},          {0x0C, SDL_SCANCODE_MINUS},
    {0x0D, SDL_SCANCODE_EQUALS},   {0x0E, SDL_SCANCODE_BACKSPACE},  {0x0F, SDL_SCANCODE_TAB},
    {0x10, SDL_SCANCODE_Q},        {0x11, SDL_SCANCODE_W},          {0x12, SDL_SCANCODE_E},
    {0x13, SDL_SCANCODE_R},        {0x14, SDL_SCANCODE_T},          {0x15, SDL_SCANCODE_Y},
    {0x16, SDL_SCANCODE_U},        {0x17, SDL_SCANCODE_I},          {0x18, SDL_SCANCODE_O},
    {0x19, SDL_SCANCODE_P},        {0x1A, SDL_SCANCODE_LEFTBRACKET}, {0x1B, SDL_SCANCODE_RIGHTBRACKET},
    {0x1C, SDL_SCANCODE_RETURN},   {0x1D, SDL_SCANCODE_LCTRL},      {0x1E, SDL_SCANCODE_A},
    {0x1F, SDL_SCANCODE_S},        {0x20, SDL_SCANCODE_D},          {0x21, SDL_SCANCODE_F},
    {0x22, SDL_SCANCODE_G},        {0x23, SDL_SCANCODE_H},          {0x24, SDL_SCANCODE_J},
    {0x25, SDL_SCANCODE_K},        {0x26, SDL_SCANCODE_L},          {0x27, SDL_SCANCODE_SEMICOLON},
    {0x28, SDL_SCANCODE_APOSTROPHE}, {0x29, SDL_SCANCODE_GRAVE},    {0x2A, SDL_SCANCODE_LSHIFT},
    {0x2B, SDL_SCANCODE_BACKSLASH}, {0x2C, SDL_SCANCODE_Z},         {0x2D, SDL_SCANCODE_X},
    {0x2E, SDL_SCANCODE_C},        {0x2F, SDL_SCANCODE_V},          {0x30, SDL_SCANCODE_B},
    {0x31, SDL_SCANCODE_N},        {0x32, SDL_SCANCODE_M},          {0x33, SDL_SCANCODE_COMMA},
    {0x34, SDL_SCANCODE_PERIOD},   {0x35, SDL_SCANCODE_SLASH},      {0x36, SDL_SCANCODE_RSHIFT},
    {0x37, SDL_SCANCODE_KP_MULTIPLY}, {0x38, SDL_SCANCODE_LALT},    {0x39, SDL_SCANCODE_SPACE},
    {0x3A, SDL_SCANCODE_CAPSLOCK}, {0x3B, SDL_SCANCODE_F1},         {0x3C, SDL_SCANCODE_F2},
    {0x3D, SDL_SCANCODE_F3},       {0x3E, SDL_SCANCODE_F4},         {0x3F, SDL_SCANCODE_F5},
    {0x40, SDL_SCANCODE_F6},       {0x41, SDL_SCANCODE_F7},         {0x42, SDL_SCANCODE_F8},
    {0x43, SDL_SCANCODE_F9},       {0x44, SDL_SCANCODE_F10},        {0x45, SDL_SCANCODE_NUMLOCKCLEAR},
    {0x46, SDL_SCANCODE_SCROLLLOCK}, {0x47, SDL_SCANCODE_KP_7},     {0x48, SDL_SCANCODE_KP_8},
    {0x49, SDL_SCANCODE_KP_9},     {0x4A, SDL_SCANCODE_KP_MINUS},   {0x4B, SDL_SCANCODE_KP_4},
    {0x4C, SDL_SCANCODE_KP_5},     {0x4D, SDL_SCANCODE_KP_6},       {0x4E, SDL_SCANCODE_KP_PLUS},
    {0x4F, SDL_SCANCODE_KP_1},     {0x50, SDL_SCANCODE_KP_2},       {0x51, SDL_SCANCODE_KP_3},
    {0x52, SDL_SCANCODE_KP_0},     {0x53, SDL_SCANCODE_KP_PERIOD},  {0x56, SDL_SCANCODE_NONUSBACKSLASH},
    {0x57, SDL_SCANCODE_F11},      {0x58, SDL_SCANCODE_F12},        {0x9C, SDL_SCANCODE_KP_ENTER},
    {0x9D, SDL_SCANCODE_RCTRL},    {0xB5, SDL_SCANCODE_KP_DIVIDE},  {0xB7, SDL_SCANCODE_PRINTSCREEN},
    {0xB8, SDL_SCANCODE_RALT},     {0xC5, SDL_SCANCODE_PAUSE},      {0xC7, SDL_SCANCODE_HOME},
    {0xC8, SDL_SCANCODE_UP},       {0xC9, SDL_SCANCODE_PAGEUP},     {0xCB, SDL_SCANCODE_LEFT},
    {0xCD, SDL_SCANCODE_RIGHT},    {0xCF, SDL_SCANCODE_END},        {0xD0, SDL_SCANCODE_DOWN},
    {0xD1, SDL_SCANCODE_PAGEDOWN}, {0xD2, SDL_SCANCODE_INSERT},     {0xD3, SDL_SCANCODE_DELETE},
    {0xDB, SDL_SCANCODE_LGUI},     {0xDC, SDL_SCANCODE_RGUI},       {0xDD, SDL_SCANCODE_APPLICATION},
};

constexpr int kKeyCodes = 256;

// Any code that is missing from kScanCodes (for example 0x54) stays SDL_SCANCODE_UNKNOWN, and
// KitLiveKeyDown reports it as up.
constexpr std::array<SDL_Scancode, kKeyCodes> BuildScanCodeTable() {
  std::array<SDL_Scancode, kKeyCodes> table{};
  for (SDL_Scancode& entry : table) entry = SDL_SCANCODE_UNKNOWN;
  for (const ScanCodePair& pair : kScanCodes) table[pair.code] = pair.sdl;
  return table;
}

constexpr std::array<SDL_Scancode, kKeyCodes> kScanCodeTable = BuildScanCodeTable();

// Pad bits: directions take the low four bits, and buttons start at bit 4.
constexpr uint32_t kPadDown = 1;
constexpr uint32_t kPadLeft = 2;
constexpr uint32_t kPadRight = 4;
constexpr uint32_t kPadUp = 8;
constexpr uint32_t kFirstButtonBit = 0x10;
// With at most 16 buttons, button n sets 0x10 << n. For example, button 2 sets 0x40, and the
// highest bit used is bit 19.
constexpr int kPadButtons = 16;
// SDL axes run from -32768 to 32767, so only a deflection beyond half way sets a direction.
constexpr Sint16 kStickThreshold = 16384;  // half-way: a light touch of the stick is no press

std::array<bool, kKeyCodes> scriptedKeys{};
uint32_t scriptedPad = 0;
// While this is set, live keys (except Escape) and the live pad are ignored. A focus loss is then
// not reported either.
bool scriptedInputOnly = false;
bool focusLossUntaken = false;
constexpr int kEscapeScanCode = 0x01;
SDL_Joystick* pad = nullptr;

// Does nothing if a pad is already open or the joystick subsystem is not up. Otherwise it keeps
// the first index that SDL manages to open.
void OpenFirstPad() {
  if (pad != nullptr || !SDL_WasInit(SDL_INIT_JOYSTICK)) return;
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    pad = SDL_JoystickOpen(index);
    if (pad != nullptr) return;
  }
}

void ClosePad() {
  if (pad != nullptr) SDL_JoystickClose(pad);
  pad = nullptr;
}

uint32_t DirectionBits(SDL_Joystick* joystick) {
  uint32_t bits = 0;
  if (SDL_JoystickNumHats(joystick) > 0) {
    const Uint8 hat = SDL_JoystickGetHat(joystick, 0);
    if (hat & SDL_HAT_DOWN) bits |= kPadDown;
    if (hat & SDL_HAT_LEFT) bits |= kPadLeft;
    if (hat & SDL_HAT_RIGHT) bits |= kPadRight;
    if (hat & SDL_HAT_UP) bits |= kPadUp;
  }
  // Hat and stick are ORed together, so either of them can press a direction, and opposite
  // directions can both be set at once.
  if (SDL_JoystickNumAxes(joystick) >= 2) {
    const Sint16 x = SDL_JoystickGetAxis(joystick, 0);
    const Sint16 y = SDL_JoystickGetAxis(joystick, 1);
    if (y > kStickThreshold) bits |= kPadDown;
    if (x < -kStickThreshold) bits |= kPadLeft;
    if (x > kStickThreshold) bits |= kPadRight;
    if (y < -kStickThreshold) bits |= kPadUp;
  }
  return bits;
}

uint32_t ButtonBits(SDL_Joystick* joystick) {
  uint32_t bits = 0;
  const int buttons = std::min(SDL_JoystickNumButtons(joystick), kPadButtons);
  for (int button = 0; button < buttons; ++button) {
    if (SDL_JoystickGetButton(joystick, button)) bits |= kFirstButtonBit << button;
  }
  return bits;
}

}  // namespace

namespace kit {

void InitInput() {
  // Turns on SDL's joystick events, which HandleInputEvent relies on to notice pads that are
  // plugged in or pulled out.
  if (SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_JoystickEventState(SDL_ENABLE);
  OpenFirstPad();
}

// Closes the pad and resets all scripted state, so a following run starts with no held keys, no
// pad bits and no pending focus loss.
void EndInput() {
  ClosePad();
  KitClearScriptedKeys();
  scriptedPad = 0;
  scriptedInputOnly = false;
  focusLossUntaken = false;
}

void NoteFocusLost() { focusLossUntaken = true; }

// A pad plugged in while the game runs becomes the pad if there was none.
void HandleInputEvent(const SDL_Event& event) {
  if (event.type == SDL_JOYDEVICEADDED) {
    OpenFirstPad();
  } else if (event.type == SDL_JOYDEVICEREMOVED) {
    // Only the open pad's removal matters. The next available pad, if any, then takes its place.
    if (pad != nullptr && SDL_JoystickInstanceID(pad) == event.jdevice.which) {
      ClosePad();
      OpenFirstPad();
    }
  }
}

}  // namespace kit

void KitSetScriptedKey(int directInputScanCode, bool down) {
  // Codes outside 0..255 are ignored without notice.
  if (directInputScanCode >= 0 && directInputScanCode < kKeyCodes) {
    scriptedKeys[directInputScanCode] = down;
  }
}

void KitClearScriptedKeys() { scriptedKeys.fill(false); }

void KitSetScriptedPad(uint32_t padBits) { scriptedPad = padBits; }

void KitSetScriptedInputOnly(bool only) { scriptedInputOnly = only; }

void KitLoseFocus() { focusLossUntaken = true; }

// A replay carries the pause that a focus loss gave in its held actions; a focus loss
// while one plays back must not add another.
int WindowFocusWasLost() {
  // Reading clears the flag, so each loss is reported at most once. During scripted-only playback
  // the loss is consumed and 0 is returned.
  const bool lost = focusLossUntaken;
  focusLossUntaken = false;
  return lost && !scriptedInputOnly ? 1 : 0;
}

int KitLiveKeyDown(int directInputScanCode) {
  if (directInputScanCode < 0 || directInputScanCode >= kKeyCodes) return 0;
  const SDL_Scancode sdlCode = kScanCodeTable[directInputScanCode];
  // Reports keys as up when the video subsystem is not initialised, and also for codes that have
  // no SDL mapping.
  if (sdlCode == SDL_SCANCODE_UNKNOWN || !SDL_WasInit(SDL_INIT_VIDEO)) return 0;
  return SDL_GetKeyboardState(nullptr)[sdlCode] ? 1 : 0;
}

int IsKeyDown(int directInputScanCode) {
  if (directInputScanCode < 0 || directInputScanCode >= kKeyCodes) return 0;
  // A scripted press always wins over the live state. Live keys are read only when no script holds
  // the key.
  if (scriptedKeys[directInputScanCode]) return 1;
  // Escape stays live even in scripted-only mode, so a replay can still be escaped from the
  // keyboard.
  if (scriptedInputOnly && directInputScanCode != kEscapeScanCode) return 0;
  return KitLiveKeyDown(directInputScanCode);
}

// Only pad number 1 exists. Any other number reads as 0.
int ReadPadState(int padNumber) {
  if (padNumber != 1) return 0;
  uint32_t bits = scriptedPad;
  if (pad != nullptr && !scriptedInputOnly) {
    // Refreshes SDL's joystick state so the hat, axes and buttons read below are current. The live
    // bits are then ORed with the scripted ones.
    SDL_JoystickUpdate();
    bits |= DirectionBits(pad) | ButtonBits(pad);
  }
  return static_cast<int>(bits);
}
