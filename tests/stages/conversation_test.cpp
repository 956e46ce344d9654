// The conversations: the story's shape against the table of who speaks how much, the row
// buffers, and the entry loop's keys (one press per entry, a held key never skips, Esc and
// the window's close end it).
#include <cstring>
#include <string>
#include <vector>

#include "gameplay/player.h"
#include "platform/harness.h"
#include "services/scene.h"
#include "stages/conversation.h"
#include "stages/scripted_play_world.h"
#include "save/language.h"
#include "stages/story.h"

namespace {

using namespace Speaker;

// One row of the table: who speaks, and the number of ';'-separated rows the entry must have.
struct Said {
  int32_t speaker;
  int rows;  // the speaker's row included
};

// Who speaks in each conversation, in order, and with how many rows.
const std::vector<std::vector<Said>> kTable = {
    {},
    {{Pilot, 3}, {Captain, 3}, {Pilot, 3}, {Captain, 2}, {FirstHenchman, 3}, {SecondHenchman, 3}, {Captain, 3},
     {Captain, 3}, {Pilot, 3}, {Captain, 4}},
    {{Captain, 3}, {Pilot, 3}, {Pilot, 3}, {Captain, 2}},
    {{Pilot, 4}, {Mercenary, 2}, {Pilot, 2}, {Mercenary, 4}, {Pilot, 2}, {Mercenary, 3}},
    {{Pilot, 2}, {Mercenary, 2}, {Pilot, 2}, {Mercenary, 2}, {Pilot, 3}, {Mercenary, 3}},
    {{Magician, 2}, {Pilot, 2}, {Magician, 4}, {Pilot, 4}, {Magician, 2}, {Magician, 2}, {Pilot, 2},
     {Magician, 4}, {Pilot, 3}, {Magician, 2}, {Magician, 2}},
    {{Pilot, 2}, {Magician, 2}, {Pilot, 2}, {Magician, 4}, {Pilot, 2}, {Magician, 3}},
    {{Pilot, 2}, {Pilot, 3}},
    {{Pilot, 4}},
    {{CultLeader, 2}, {Pilot, 2}, {CultLeader, 3}, {CultLeader, 4}, {Pilot, 3}, {CultLeader, 2}, {CultLeader, 3},
     {CultLeader, 3}, {CultLeader, 3}, {CultLeader, 3}, {CultLeader, 4}, {Pilot, 4}, {CultLeader, 3},
     {CultLeader, 2}, {CultLeader, 2}, {Pilot, 3}},
    {{Pilot, 2}, {CultLeader, 2}, {CultLeader, 4}, {CultLeader, 4}, {Pilot, 2}, {CultLeader, 2}, {CultLeader, 3},
     {CultLeader, 3}, {Pilot, 2}, {Pilot, 2}, {CultLeader, 3}, {Pilot, 2}, {CultLeader, 3}, {CultLeader, 4},
     {Pilot, 2}, {CultLeader, 3}, {Pilot, 3}, {CultLeader, 2}, {Pilot, 2}},
    {{FinalEnemy, 1}, {FinalEnemy, 1}, {FinalEnemy, 1}},
};

// Starts with one part and adds one per separator, so n separators give n + 1 parts. For example,
// "a;" gives {"a", ""} and empty text gives one empty part, matching how the row buffers count
// rows.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == separator) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

// rfind from position 0 can only match at the start, so this is a prefix test.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
bool EndsWith(const std::string& s, const char* suffix) {
  const size_t n = std::strlen(suffix);
  // The size check comes first, so s.size() - n cannot wrap below zero.
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

TEST(StoryTest, EveryConversationFollowsTheTableAndTheRowConvention) {
  ASSERT_TRUE(PrepareStoryTexts());
  for (int number = 1; number <= kConversationCount; ++number) {
    // Asserted, so the inner loop never indexes past kTable[number]. kTable[0] is empty, so
    // conversation numbers index the table directly.
    ASSERT_EQ(StoryEntryCount(number), static_cast<int>(kTable[number].size())) << "conversation " << number;
    for (int k = 1; k <= StoryEntryCount(number); ++k) {
      SCOPED_TRACE(testing::Message() << "conversation " << number << " entry " << k);
      const StoryEntry& entry = StoryEntryAt(number, k);
      // Entries are numbered from 1, the table from 0.
      const Said& said = kTable[number][k - 1];
      EXPECT_EQ(entry.speaker, said.speaker);
      const std::vector<std::string> rows = SplitAt(entry.text, ';');
      ASSERT_EQ(static_cast<int>(rows.size()), said.rows);
      // Byte limits are checked on the Shift-JIS form, because the 49-byte row limit of the split
      // test applies to those bytes.
      for (const std::string& row : SplitAt(StoryTextShiftJis(Language::Japanese, number, k), ';')) {
        EXPECT_FALSE(row.empty());
        EXPECT_LE(row.size(), 49u) << row;
      }
      // The final enemy's rows carry neither the bracketed name nor the opening quote, so the
      // speech convention below is skipped.
      if (said.speaker == FinalEnemy) {
        EXPECT_FALSE(StartsWith(rows[0], "【"));
        EXPECT_FALSE(StartsWith(rows[0], "「"));
        continue;
      }
      // Row 0 is the speaker's name in brackets, row 1 opens the quote, later rows start with a
      // full-width space, and the last row closes the quote.
      EXPECT_EQ(rows[0], std::string("【") + SpeakerName(said.speaker) + "】");
      EXPECT_TRUE(StartsWith(rows[1], "「")) << rows[1];
      for (size_t r = 2; r < rows.size(); ++r) EXPECT_TRUE(StartsWith(rows[r], "　")) << rows[r];
      EXPECT_TRUE(EndsWith(rows.back(), "」")) << rows.back();
    }
  }
}

TEST(StoryTest, TheExplosionAndTheRepeatedDemandOfConversationTen) {
  // Entry 9 repeats entry 5's text exactly.
  EXPECT_STREQ(StoryEntryAt(10, 9).text, StoryEntryAt(10, 5).text);
  for (int number = 1; number <= kConversationCount; ++number) {
    for (int k = 1; k <= StoryEntryCount(number); ++k) {
      const bool explosion = number == 10 && k == 10;
      // Only entry 10 of conversation 10 plays sound 24 before it; every other entry plays none.
      EXPECT_EQ(StoryEntryAt(number, k).soundBefore, explosion ? 24 : 0) << number << " " << k;
    }
  }
}

// The portraits each entry shows, as the table's settings carry over from entry to entry.
TEST(StoryTest, PortraitsChangeWhereTheTableSays) {
  const struct {
    int number;
    std::vector<std::pair<int, int>> shown;  // (left, right) per entry
  } cases[] = {
      {1, {{101, 0}, {101, 103}, {101, 103}, {101, 103}, {101, 0}, {101, 0}, {101, 103}, {101, 103}, {101, 103},
           {101, 103}}},
      {2, std::vector<std::pair<int, int>>(4, {101, 103})},
      {3, {{101, 0}, {101, 105}, {101, 105}, {101, 105}, {101, 105}, {101, 105}}},
      {4, std::vector<std::pair<int, int>>(6, {101, 105})},
      {5, {{0, 102}, {101, 102}, {101, 102}, {101, 102}, {101, 102}, {101, 102}, {101, 102}, {101, 102},
           {101, 102}, {101, 102}, {101, 102}}},
      {6, std::vector<std::pair<int, int>>(6, {101, 102})},
      {7, std::vector<std::pair<int, int>>(2, {101, 0})},
      {8, std::vector<std::pair<int, int>>(1, {101, 0})},
      {9, std::vector<std::pair<int, int>>(16, {101, 104})},
      {10, std::vector<std::pair<int, int>>(19, {101, 104})},
      {11, std::vector<std::pair<int, int>>(3, {0, 0})},
  };
  for (const auto& c : cases) {
    // Both sides start at 0 for each conversation. So in conversation 5 the first entry keeps the
    // left side and shows (0, 102).
    int left = 0, right = 0;
    std::vector<std::pair<int, int>> shown;
    for (int k = 1; k <= StoryEntryCount(c.number); ++k) {
      const StoryEntry& entry = StoryEntryAt(c.number, k);
      // kKeepPortrait leaves the side as the previous entry set it.
      if (entry.leftPortrait != kKeepPortrait) left = entry.leftPortrait;
      if (entry.rightPortrait != kKeepPortrait) right = entry.rightPortrait;
      shown.push_back({left, right});
    }
    EXPECT_EQ(shown, c.shown) << "conversation " << c.number;
  }
}

struct SplitCase {
  const char* what;
  std::string text;
  std::vector<std::string> rows;  // all four
};

TEST(ConversationRowsTest, RowsSplitAtSemicolonsAndNeverOverflow) {
  const std::string kanji = "\x8A\xBF";  // one double-byte character
  const std::string highKanji = "\xE2\x71";  // from the upper lead-byte range, ASCII-like trail
  std::string twentyFour, twentyFive, highTwentyFour;
  for (int k = 0; k < 24; ++k) twentyFour += kanji;
  for (int k = 0; k < 24; ++k) highTwentyFour += highKanji;
  // Twenty-five pairs make 50 bytes, one past the 49-byte row.
  twentyFive = twentyFour + kanji;
  // In "24 pairs and a 25th" the 25th pair would take bytes 49 and 50, so it is dropped whole and
  // the row keeps 48 bytes. The upper-range case drops its 25th pair the same way, and the row
  // then resumes after the ';' with "b".
  const std::vector<SplitCase> cases = {
      {"two rows leave three and four empty", "ab;cd", {"ab", "cd", "", ""}},
      {"no separator is a single row", "abc", {"abc", "", "", ""}},
      {"an empty row in the middle", "a;;b", {"a", "", "b", ""}},
      {"nothing after the fourth row", "1;2;3;4;5;6", {"1", "2", "3", "4"}},
      {"49 single bytes fit, the rest of the row goes", std::string(60, 'x') + ";y",
       {std::string(49, 'x'), "y", "", ""}},
      {"a pair that would end past byte 49 is dropped whole", "x" + twentyFour + "z;y",
       {"x" + twentyFour, "y", "", ""}},
      {"24 pairs and a 25th", twentyFive, {twentyFour, "", "", ""}},
      {"upper-range pairs are whole characters too", "a;" + highTwentyFour + highKanji + ";b",
       {"a", highTwentyFour, "b", ""}},
      {"a trailing lone lead byte", "ab\x8A", {"ab", "", "", ""}},
      {"a trail byte that looks like ASCII stays with its lead", "\x83\x41;b", {"\x83\x41", "b", "", ""}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.what);
    ConversationRows rows;
    // The 'Q' fill makes any row the splitter leaves unterminated show up as Q's rather than
    // passing as empty.
    std::memset(&rows, 'Q', sizeof rows);
    SplitConversationRows(c.text.c_str(), rows);
    // Every one of the kConversationRows rows is compared, the empty ones too.
    for (int r = 0; r < kConversationRows; ++r) EXPECT_EQ(std::string(rows.row[r]), c.rows[r]) << "row " << r;
  }
}

class ConversationLoopTest : public ScriptedPlayWorldTest {};

// Z is held from before the conversation: the first entry waits for a release and a new
// press; each entry costs two frames of shot cooldown.
TEST_F(ConversationLoopTest, EachEntryNeedsItsOwnPress) {
  Input.held.subWeapon = 1;
  // Held with no latch, as if the press began before the conversation, so it must not count as a
  // new press.
  Input.latch.subWeapon = 0;
  // Cooldown starts at 5, so each entry's two frames show as +2: 7 after one entry and 9 after
  // two.
  Player.shotCooldown = 5;
  // Frames 0 to 5 held, released on 6, pressed on 9 and 10, released on 11, pressed on 13.
  Script("0 Z\n6 -\n9 Z\n11 -\n13 Z\n", 100);
  BeginConversation();
  EXPECT_EQ(Play.frozen, 1);
  ShowConversationLine("a;b");
  EXPECT_EQ(KitPresentedFrameCount(), 9);  // frames 0..8 shown; the press of 9 advanced it
  // The first entry ran frames 0..8 and advanced on the new press of 9.
  EXPECT_EQ(Player.shotCooldown, 7);
  ShowConversationLine("c");
  // The press still held on 10 does not advance the second entry. Z is released on 11 and pressed
  // again on 13, so frames 9..12 are shown.
  EXPECT_EQ(KitPresentedFrameCount(), 13);
  EXPECT_EQ(Player.shotCooldown, 9);
  EndConversation();
  // EndConversation lifts the freeze that BeginConversation set.
  EXPECT_EQ(Play.frozen, 0);
}

TEST_F(ConversationLoopTest, EscapeOrClosingTheWindowEndsTheConversationAtOnce) {
  // ShowConversationEntries reads the story texts, so they are prepared first.
  PrepareStoryTexts();
  Script("0 -\n3 ESC\n", 100);
  BeginConversation();
  ShowConversationEntries(1);
  EndConversation();
  // The entry saw Esc after frame 2, the loop ended at its next test, and the nine later
  // entries returned without showing a frame.
  EXPECT_EQ(KitPresentedFrameCount(), 3);
  EXPECT_EQ(QuitRequested, 1);
  // Esc both requests a quit and sends the scene to kSceneLeave.
  EXPECT_EQ(Scene, kSceneLeave);
  EXPECT_EQ(Play.frozen, 0);

  QuitRequested = 0;
  Scene = kSceneGame;
  // The flags are cleared and the kit itself asked to quit, so the close alone must stop the next
  // entry before it presents any frame.
  KitRequestQuit();
  const int before = KitPresentedFrameCount();
  ShowConversationLine("x");
  EXPECT_EQ(KitPresentedFrameCount(), before);
}

}  // namespace
