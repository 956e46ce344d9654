#include "stages/conversation.h"

#include "enemies/enemies.h"
#include "enemies/enemy_bullets.h"
#include "gameplay/effects.h"
#include "gameplay/hud.h"
#include "gameplay/play_state.h"
#include "gameplay/player.h"
#include "gameplay/stage_map.h"
#include "gameplay/weapons.h"
#include "platform/kit.h"
#include "save/player_options.h"
#include "services/images.h"
#include "services/input.h"
#include "services/scene.h"
#include "services/sounds.h"
#include "stages/story.h"

ConversationState Conversation = {};

namespace {

constexpr int kRowTextBytes = kConversationRowBytes - 1;
constexpr int kLeftPortraitX = 48, kRightPortraitX = 240, kPortraitY = 82;
constexpr int kWindowImage = 26, kWindowX = 32, kWindowY = 366;
constexpr int kTextX = 46, kFirstRowY = 374, kRowSpacing = 20;
constexpr int kTextSize = 16, kTextWeight = 4;
constexpr int32_t kCooldownPerEntry = 2;
// The marker that says the entry waits for a press: a small triangle pointing down in the
// window's lower right corner, below the last row's text, shown and hidden in turns.
constexpr int kMarkerCentreX = 397, kMarkerTopY = 446, kMarkerRows = 5;
constexpr unsigned kMarkerBlinkFrames = 20;  // frames shown, then as many hidden

// Lead bytes of Shift-JIS double-byte characters. The trailing byte is never ';' (0x3B),
// so rows can be split with a plain scan that steps over whole characters.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The play field as it stood when the world froze; no layer-2 enemies and no gauges, so
// the window and portraits have room.
void DrawFrozenField() {
  DrawBackground();
  DrawPlayerShots();
  DrawEffects(2);
  DrawEnemies(1);
  if (Player.alive == 1) DrawPlayer();
  DrawEffects(3);
  DrawEnemyBullets();
  DrawHud();
}

// Each row one pixel up is two pixels wider, so the rows make a triangle pointing down.
void DrawWaitMarker(unsigned frameOfEntry) {
  if ((frameOfEntry / kMarkerBlinkFrames) % 2 != 0) return;
  const uint32_t colour = MakeColor(140, 225, 255);
  for (int row = 0; row < kMarkerRows; ++row) {
    const int halfWidth = kMarkerRows - 1 - row;
    DrawRectangle(kMarkerCentreX - halfWidth, kMarkerTopY + row, kMarkerCentreX + halfWidth + 1,
                  kMarkerTopY + row + 1, colour, 1);
  }
}

void DrawConversationWindow(const ConversationRows& rows) {
  if (Conversation.leftPortrait != 0) DrawSprite(Conversation.leftPortrait, kLeftPortraitX, kPortraitY);
  if (Conversation.rightPortrait != 0) DrawSprite(Conversation.rightPortrait, kRightPortraitX, kPortraitY);
  DrawSprite(kWindowImage, kWindowX, kWindowY);  // over the portraits' lowest rows
  SetTextSize(kTextSize);
  SetTextWeight(kTextWeight);
  for (int k = 0; k < kConversationRows; ++k) {
    if (rows.row[k][0] == '\0') continue;
    DrawText(kTextX, kFirstRowY + kRowSpacing * k, rows.row[k], MakeColor(255, 255, 255), 0);
  }
}

// A new press of the shot key advances the entry; the key must be let go in between.
bool TakeAdvancePress() {
  if (Input.held.subWeapon == 0) {
    Input.latch.subWeapon = 0;
    return false;
  }
  if (Input.latch.subWeapon != 0) return false;
  Player.shotCooldown += kCooldownPerEntry;
  Input.latch.subWeapon = 1;
  return true;
}

// One frame of the entry, `frameOfEntry` frames after its first; true once it has been
// advanced.
bool ShowEntryFrame(const ConversationRows& rows, unsigned frameOfEntry) {
  SetRunWhenInactive(0);
  SetDrawTarget(OffscreenImage);
  ClearTarget();
  DrawFrozenField();
  DrawConversationWindow(rows);
  DrawWaitMarker(frameOfEntry);
  PresentOffscreen();
  PumpMessages();
  PollInput();
  const bool advanced = TakeAdvancePress();
  if (Input.held.quit == 1) RequestQuit();
  return advanced;
}

}  // namespace

// Once a row is full, the rest of it is dropped up to the next ';', so a row never shows
// text out of order.
void SplitConversationRows(const char* text, ConversationRows& rows) {
  rows = ConversationRows{};
  int row = 0, length = 0;
  bool rowFull = false;
  for (const char* p = text; *p != '\0' && row < kConversationRows;) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c == ';') {
      row += 1;
      length = 0;
      rowFull = false;
      p += 1;
      continue;
    }
    if (IsLeadByte(c) && p[1] == '\0') break;  // half a character at the very end
    const int width = IsLeadByte(c) ? 2 : 1;
    if (length + width > kRowTextBytes) rowFull = true;
    if (!rowFull) {
      for (int k = 0; k < width; ++k) rows.row[row][length + k] = p[k];
      length += width;
    }
    p += width;
  }
}

void BeginConversation() {
  Play.frozen = 1;
  Conversation.leftPortrait = 0;
  Conversation.rightPortrait = 0;
}

// The rest of the frame that ran the conversation belongs to the play scene again.
void EndConversation() {
  MarkFrameLoop("play");
  Play.frozen = 0;
  Conversation.leftPortrait = 0;
  Conversation.rightPortrait = 0;
  Conversation.number = 0;
  Conversation.entry = 0;
}

// A key still held from play must not skip the entry: it counts as already taken.
void ShowConversationLine(const char* text) {
  ConversationRows rows;
  SplitConversationRows(text, rows);
  Input.latch.subWeapon = 1;
  for (unsigned frame = 0;; ++frame) {  // wraps harmlessly after years on one entry
    MarkFrameLoop("conversation");
    if (!FrameLoopMayContinue()) return;
    if (ShowEntryFrame(rows, frame)) return;
  }
}

void ShowConversationEntries(int32_t number) {
  Conversation.number = number;
  const int count = StoryEntryCount(number);
  for (int k = 1; k <= count; ++k) {
    const StoryEntry& entry = StoryEntryAt(number, k);
    if (entry.leftPortrait != kKeepPortrait) Conversation.leftPortrait = entry.leftPortrait;
    if (entry.rightPortrait != kKeepPortrait) Conversation.rightPortrait = entry.rightPortrait;
    if (entry.soundBefore != 0) PlaySe(entry.soundBefore);
    Conversation.entry = k;
    // The language is looked up per entry; it only chooses the words drawn.
    ShowConversationLine(StoryTextShiftJis(Options.language, number, k));
  }
  Conversation.entry = 0;
}
