// The game's story: every conversation's entries, who speaks, the portraits and the words.
// The words are written in Japanese and in English (save/language.h), in UTF-8, and turned
// into Shift-JIS, the kit's text encoding, once at start-up. Both languages share the
// entries' speakers, portraits and sounds: only the words differ.
#pragma once

#include <cstdint>

constexpr int kConversationCount = 11;
constexpr int32_t kKeepPortrait = -1;  // a portrait slot the entry leaves as it was

namespace Speaker {
enum : int32_t { Pilot = 1, Captain, FirstHenchman, SecondHenchman, Mercenary, Magician, CultLeader, FinalEnemy };
}

// Portrait image numbers.
namespace Portrait {
enum : int32_t { None = 0, Pilot = 101, Magician = 102, Captain = 103, CultLeader = 104, Mercenary = 105 };
}

struct StoryEntry {
  int32_t speaker;
  int32_t leftPortrait, rightPortrait;  // set before the entry shows, or kKeepPortrait
  int32_t soundBefore;                  // a sound effect heard as the entry opens; 0 none
  const char* text;                     // UTF-8, rows separated by ';'
};

// The entries of conversation `number` (1..11) and how many; 0 for any other number.
int StoryEntryCount(int32_t number);
const StoryEntry& StoryEntryAt(int32_t number, int entry);  // entry 1-based

// The speaker's name as the first row shows it, without the brackets (UTF-8).
const char* SpeakerName(int32_t speaker);

// The English words (stages/story_english.cpp): how many entries conversation `number`
// has, an entry's text (rows separated by ';'; "" for a missing entry) and the name of a
// speaker as its first row shows it, without the brackets.
int EnglishStoryEntryCount(int32_t number);
const char* EnglishStoryText(int32_t number, int entry);
const char* EnglishSpeakerName(int32_t speaker);

// An entry's text in a language (UTF-8); "" for a missing entry or language.
const char* StoryText(int32_t language, int32_t number, int entry);

// Converts every text of both languages to Shift-JIS into a fixed store. False when a text
// cannot be converted or the store is too small; texts that failed show as empty entries.
bool PrepareStoryTexts();

// The Shift-JIS text of an entry in a language; "" before PrepareStoryTexts or for a
// missing entry.
const char* StoryTextShiftJis(int32_t language, int32_t number, int entry);
