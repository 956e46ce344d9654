// The story in English beside the Japanese: the same entries with words of their own, each
// a speaker row and speech rows that fit the conversation window as the kit's font draws
// them; and the conversation shows the words of the language chosen.
#include <string>
#include <vector>

#include "platform/harness.h"
#include "platform/kit.h"
#include "platform/test_hooks.h"
#include "save/language.h"
#include "save/player_options.h"
#include "gameplay/player.h"
#include "stages/conversation.h"
#include "stages/scripted_play_world.h"
#include "stages/story.h"
#include "test_support.h"

namespace {

constexpr size_t kRowBytes = 49;
constexpr int kRows = 4;
// Rows are drawn from x 46 at text size 16 and weight 4, 14 pixels inside the window's
// left edge; they end as far inside its right edge (416), and the fourth row, beside the
// marker that waits for a press (from x 393), before x 392.
constexpr int kTextLeft = 46;
constexpr int kTextRightLimit = 402;
constexpr int kLastRowRightLimit = 392;

// Every row's drawn width fits its place; the font is the kit's, at the conversation's size.
void ExpectRowsFit(const std::vector<std::string>& rows) {
  for (size_t r = 0; r < rows.size(); ++r) {
    const int limit = r + 1 == kRows ? kLastRowRightLimit : kTextRightLimit;
    EXPECT_LE(kTextLeft + GetTextWidth(rows[r].c_str()), limit) << "row " << r + 1 << ": " << rows[r];
  }
}

std::vector<std::string> Rows(const std::string& text) {
  std::vector<std::string> rows(1);
  for (char c : text) {
    if (c == ';') {
      rows.emplace_back();
    } else {
      rows.back() += c;
    }
  }
  return rows;
}

// Printable ASCII but the two characters that Shift-JIS fonts draw as yen and overline.
bool IsPlainAscii(const std::string& text) {
  for (char c : text) {
    if (c < 0x20 || c > 0x7E || c == '\\' || c == '~') return false;
  }
  return true;
}

class EnglishStoryTest : public HeadlessKitTest {};

TEST_F(EnglishStoryTest, EveryEntryHasEnglishRowsOfTheSameShapeThatFitTheWindow) {
  ASSERT_TRUE(PrepareStoryTexts());
  SetTextSize(16);
  SetTextWeight(4);
  const bool measurable = GetTextWidth("Jin") > 0;
  if (!measurable) std::printf("no font on this system: drawn widths are not checked\n");
  for (int number = 1; number <= kConversationCount; ++number) {
    ASSERT_EQ(EnglishStoryEntryCount(number), StoryEntryCount(number)) << "conversation " << number;
    for (int k = 1; k <= StoryEntryCount(number); ++k) {
      SCOPED_TRACE(testing::Message() << "conversation " << number << " entry " << k);
      const std::string english = StoryText(Language::English, number, k);
      const std::vector<std::string> rows = Rows(english);
      ASSERT_LE(static_cast<int>(rows.size()), kRows);
      EXPECT_EQ(rows.size(), Rows(StoryText(Language::Japanese, number, k)).size());
      EXPECT_TRUE(IsPlainAscii(english)) << english;
      EXPECT_EQ(std::string(StoryTextShiftJis(Language::English, number, k)), english);
      const int32_t speaker = StoryEntryAt(number, k).speaker;
      if (speaker == Speaker::FinalEnemy) {
        EXPECT_NE(rows[0][0], '[') << rows[0];
      } else {
        EXPECT_EQ(rows[0], std::string("[") + EnglishSpeakerName(speaker) + "]");
        EXPECT_GE(rows.size(), 2u) << "a speaker row alone says nothing";
      }
      for (const std::string& row : rows) {
        EXPECT_FALSE(row.empty());
        EXPECT_LE(row.size(), kRowBytes) << row;
      }
      if (measurable) ExpectRowsFit(rows);
    }
  }
}

// The Japanese rows keep to the same places.
TEST_F(EnglishStoryTest, JapaneseRowsFitTheWindowToo) {
  ASSERT_TRUE(PrepareStoryTexts());
  SetTextSize(16);
  SetTextWeight(4);
  if (GetTextWidth("Jin") <= 0) GTEST_SKIP() << "no font on this system";
  for (int number = 1; number <= kConversationCount; ++number) {
    for (int k = 1; k <= StoryEntryCount(number); ++k) {
      SCOPED_TRACE(testing::Message() << "conversation " << number << " entry " << k);
      ExpectRowsFit(Rows(StoryTextShiftJis(Language::Japanese, number, k)));
    }
  }
}

class ConversationLanguageTest : public ScriptedPlayWorldTest {
 protected:
  void TearDown() override {
    Options.language = Language::Japanese;
    ScriptedPlayWorldTest::TearDown();
  }

  // The texts drawn by the kit's font, frame by frame, while conversation 7 (Jin alone, two
  // entries) runs with a press read after its fourth and its eighth frame.
  std::vector<std::vector<std::string>> TextsOfConversationSeven() {
    const int n = KitPresentedFrameCount();
    Script(std::to_string(n) + " -\n" + std::to_string(n + 4) + " Z\n" + std::to_string(n + 5) + " -\n" +
               std::to_string(n + 8) + " Z\n" + std::to_string(n + 9) + " -\n",
           n + 40);
    KitStartRecording();
    BeginConversation();
    ShowConversationEntries(7);
    EndConversation();
    KitStopRecording();
    std::vector<std::vector<std::string>> frames(1);
    for (const KitCall& call : KitRecordedCalls()) {
      if (call.operation == "PresentFrame") frames.emplace_back();
      if (call.operation == "DrawText") frames.back().push_back(call.text);
    }
    frames.pop_back();
    StopRunHarness();
    return frames;
  }
};

// The entries show the words of the language chosen, row by row; nothing else changes.
TEST_F(ConversationLanguageTest, EntriesShowTheWordsOfTheChosenLanguage) {
  ASSERT_TRUE(PrepareStoryTexts());
  for (const int32_t language : {Language::English, Language::Japanese}) {
    SCOPED_TRACE(LanguageFileWord(language));
    Options.language = language;
    const int cooldown = Player.shotCooldown;
    const std::vector<std::vector<std::string>> frames = TextsOfConversationSeven();
    ASSERT_EQ(frames.size(), 8u);  // entry 1 in frames 0..3, entry 2 in frames 4..7
    EXPECT_EQ(frames[0], Rows(StoryTextShiftJis(language, 7, 1)));
    EXPECT_EQ(frames[7], Rows(StoryTextShiftJis(language, 7, 2)));
    EXPECT_EQ(Player.shotCooldown, cooldown + 4);
  }
  EXPECT_NE(Rows(StoryTextShiftJis(Language::English, 7, 2)), Rows(StoryTextShiftJis(Language::Japanese, 7, 2)));
}

// The marker in the window's lower right blinks from each entry's own first frame: 20
// frames shown, 20 hidden. The second entry here starts at frame 6, where a count kept
// across entries or the kit's frame count would be in the middle of a blink.
TEST_F(ConversationLanguageTest, TheWaitMarkerBlinksFromTheEntrysFirstFrame) {
  ASSERT_TRUE(PrepareStoryTexts());
  const uint32_t markerColour = MakeColor(140, 225, 255);
  Script("0 -\n6 Z\n7 -\n100 Z\n101 -\n", 120);
  KitStartRecording();
  ShowConversationLine("a");
  ShowConversationLine("b");
  KitStopRecording();
  std::vector<int> markerRows(1);
  for (const KitCall& call : KitRecordedCalls()) {
    if (call.operation == "PresentFrame") markerRows.push_back(0);
    if (call.operation == "DrawRectangle" && call.args[4] == markerColour) ++markerRows.back();
  }
  markerRows.pop_back();
  ASSERT_EQ(markerRows.size(), 100u);  // the first entry in frames 0..5, the second in 6..99
  for (int frame = 0; frame <= 5; ++frame) EXPECT_EQ(markerRows[frame], 5) << "frame " << frame;
  for (int k = 0; k < 94; ++k) {
    EXPECT_EQ(markerRows[6 + k], (k / 20) % 2 == 0 ? 5 : 0) << "frame " << k << " of the second entry";
  }
}

TEST(EnglishStoryNamesTest, TheDemandOfConversationTenIsRepeatedWordForWord) {
  EXPECT_STREQ(StoryText(Language::English, 10, 9), StoryText(Language::English, 10, 5));
  EXPECT_STREQ(StoryText(Language::English, 10, 0), "");
  EXPECT_STREQ(StoryText(Language::English, 12, 1), "");
  EXPECT_STREQ(StoryText(7, 1, 1), "");
}

}  // namespace
