// The story conversations: entries of up to four rows in a window at the bottom of the
// play field, with the two parties' portraits above it, each waiting for a press of the
// shot key while the play field stands still behind it.
#pragma once

#include <cstdint>

struct ConversationState {
  int32_t number;  // the conversation running (1..11); 0 when none
  int32_t entry;   // its entry on screen (1-based); 0 between entries
  int32_t leftPortrait, rightPortrait;  // image numbers; 0 shows none
};

extern ConversationState Conversation;

constexpr int kConversationRows = 4;
constexpr int kConversationRowBytes = 50;  // 49 bytes of text and the terminating zero

// A text split into its rows at ';'. Each row keeps at most 49 bytes and never ends inside a
// double-byte character; what does not fit a row is dropped, and so is a fifth row.
struct ConversationRows {
  char row[kConversationRows][kConversationRowBytes];
};
void SplitConversationRows(const char* shiftJisText, ConversationRows& rows);

// Freezes the world and clears both portraits.
void BeginConversation();

// Shows one entry (Shift-JIS, rows split at ';') until the shot key is pressed anew, or
// returns at once when the program must end. Each advance costs the ship 2 frames of shot
// cooldown, so the press that closes an entry does not also fire.
void ShowConversationLine(const char* shiftJisText);

// Thaws the world and clears both portraits.
void EndConversation();

// Every entry of conversation `number` in order, with its portrait changes and sounds.
void ShowConversationEntries(int32_t number);
