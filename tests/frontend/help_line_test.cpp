// The lines that say what a menu's choices do: what each says, that each can be drawn with
// the bitmap font and fits the screen, and that each page shows the line of the item under
// its cursor.
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "frontend/help_line.h"
#include "frontend/select_scene.h"
#include "frontend/title_scene.h"
#include "gameplay/sprite_stand_ins.h"
#include "platform/test_hooks.h"
#include "save/settings_file.h"
#include "scripted_screens.h"

namespace {

// Capitals, digits and single spaces between words: all the bitmap font can draw.
void ExpectDrawableLine(const std::string& line) {
  EXPECT_FALSE(line.empty());
  EXPECT_LE(static_cast<int>(line.size()), kHelpLineMostCharacters) << line;
  EXPECT_NE(line.front(), ' ') << line;
  EXPECT_NE(line.back(), ' ') << line;
  for (char c : line) {
    EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ') << "'" << c << "' in " << line;
  }
}

bool Says(const std::string& line, const char* words) { return line.find(words) != std::string::npos; }

// Configuration rows, 1 the first; the option rows under each of their values.
TEST(HelpLineTest, EveryConfigurationRowSaysWhatItDoes) {
  const GameSettings saved = Settings;
  const struct {
    int32_t row;
    int32_t barrierType, bladeAuto;
    const char* words;  // words the line must say
  } cases[] = {
      {1, 0, 0, "ENEMIES"},       {2, 0, 0, "ON AND OFF"}, {2, 1, 0, "WHILE ITS KEY IS HELD"},
      {3, 0, 0, "NEW PRESS"},     {3, 0, 1, "MID SWING"},  {3, 0, 2, "WHOLE SWINGS"},
      {4, 0, 0, "FULL SCREEN"},   {5, 0, 0, "WINDOW SIZE"}, {6, 0, 0, "JOYPAD"},
      {7, 0, 0, "KEYBOARD"},      {8, 0, 0, "LANGUAGE"},   {9, 0, 0, "SAVES"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row);
    Settings = GameSettings{c.barrierType, c.bladeAuto, Difficulty::Normal};
    const std::string line = ConfigRowHelp(c.row);
    ExpectDrawableLine(line);
    EXPECT_TRUE(Says(line, c.words)) << line;
  }
  Settings = GameSettings{7, 9, Difficulty::Normal};  // values the page shows no name for
  EXPECT_STREQ(ConfigRowHelp(2), "");
  EXPECT_STREQ(ConfigRowHelp(3), "");
  EXPECT_STREQ(ConfigRowHelp(10), "");
  Settings = saved;
}

TEST(HelpLineTest, EverySubWeaponAndStyleSaysWhatItDoes) {
  const struct {
    int32_t page, cursor;
    const char* words;
  } cases[] = {
      {SelectSubWeapon, 1, "CHARGE"},
      {SelectSubWeapon, 2, "RAPID"},
      {SelectStyle, 1, "MORE SPEED"},
      {SelectStyle, 2, "TWICE AS LONG"},
  };
  for (const auto& c : cases) {
    const std::string line = SelectChoiceHelp(c.page, c.cursor);
    ExpectDrawableLine(line);
    EXPECT_TRUE(Says(line, c.words)) << line;
  }
  EXPECT_STREQ(SelectChoiceHelp(SelectStyle, 3), "");
  EXPECT_STREQ(SelectChoiceHelp(3, 1), "");
}

class HelpLineScreenTest : public ScriptedScreenTest {
 protected:
  void SetUp() override {
    ScriptedScreenTest::SetUp();
    WriteFile("save_data.dat", std::string(106, '\0'));
    glyphs_.Assign(201, 239, 16, 32);
  }

  // The text each presented frame drew with the bitmap font on the row at `y`, as it reads
  // from left to right, with a space for every empty cell between glyphs.
  std::vector<std::string> RowPerFrame(int y) const {
    std::vector<std::string> rows(1);
    std::map<int, char> cells;
    const auto finish = [&]() {
      std::string& row = rows.back();
      int next = cells.empty() ? 0 : cells.begin()->first;
      for (const auto& [x, c] : cells) {
        for (; next < x; next += 13) row += ' ';
        row += c;
        next = x + 13;
      }
      if (!cells.empty()) firstX_.push_back(cells.begin()->first);
      cells.clear();
    };
    for (const KitCall& call : KitRecordedCalls()) {
      if (call.operation == "PresentFrame") {
        finish();
        rows.emplace_back();
      }
      if (call.operation != "DrawImage" || static_cast<int>(call.args[1]) != y - 4) continue;
      const int glyph = glyphs_.NumberOf(call.args[2]);
      if (glyph >= 201 && glyph <= 226) cells[static_cast<int>(call.args[0])] = static_cast<char>('A' + glyph - 201);
      if (glyph >= 230 && glyph <= 239) cells[static_cast<int>(call.args[0])] = static_cast<char>('0' + glyph - 230);
    }
    rows.pop_back();  // drawn after the last present: not shown
    return rows;
  }

  SpriteStandIns glyphs_;
  mutable std::vector<int> firstX_;
};

// Into the configuration page, then down one row at a time; each frame shows the line of
// the row the cursor was on when it was drawn.
TEST_F(HelpLineScreenTest, TheConfigurationPageShowsTheLineOfTheRowUnderTheCursor) {
  Settings = GameSettings{};
  std::string script = "0 -\n2 Z\n3 -\n4 DOWN\n5 -\n6 Z\n7 -\n";
  for (int frame = 10; frame < 10 + 2 * 8; frame += 2) {
    script += std::to_string(frame) + " DOWN\n" + std::to_string(frame + 1) + " -\n";
  }
  script += "40 ESC\n";
  Script(script);
  KitStartRecording();
  TitleScene();
  KitStopRecording();
  LoadGameSettings();
  const std::vector<std::string> rows = RowPerFrame(430);
  ASSERT_GE(rows.size(), 40u);
  // The page is first drawn in frame 7; DOWN taken after frame 10 moves the cursor for frame
  // 11, and so on every second frame to EXIT, the ninth row, from frame 25 on.
  for (int row = 1; row <= 9; ++row) {
    const int frame = row == 1 ? 7 : 9 + 2 * (row - 1);
    EXPECT_EQ(rows[frame], ConfigRowHelp(row)) << "row " << row << " in frame " << frame;
  }
  EXPECT_EQ(rows[39], ConfigRowHelp(9));
  EXPECT_EQ(rows[5], "");  // the main menu says nothing
}

// The KEY SETTING page says it is the joypad's, below its rows, on every frame it shows.
TEST_F(HelpLineScreenTest, TheKeySettingPageSaysItSetsTheJoypad) {
  Script("0 -\n2 Z\n3 -\n4 DOWN\n5 -\n6 Z\n7 -\n8 UP\n9 -\n10 UP\n11 -\n12 UP\n13 -\n14 UP\n15 -\n"
         "16 Z\n17 -\n30 ESC\n");
  KitStartRecording();
  TitleScene();
  KitStopRecording();
  LoadGameSettings();
  const std::vector<std::string> rows = RowPerFrame(430);
  ASSERT_GE(rows.size(), 30u);
  EXPECT_EQ(rows[15], ConfigRowHelp(6));  // the configuration's own line for KEY SETTING
  for (int frame = 17; frame < 30; ++frame) {
    EXPECT_TRUE(Says(rows[frame], "JOYPAD BUTTONS")) << "frame " << frame << ": " << rows[frame];
    EXPECT_LE(static_cast<int>(rows[frame].size()), kHelpLineMostCharacters);
  }
}

TEST_F(HelpLineScreenTest, TheSelectScreenShowsTheLineOfTheChoiceUnderTheCursorCentred) {
  Input.held.subWeapon = 1;  // Z still held from the title's START
  Script("0 Z\n2 -\n4 DOWN\n5 -\n8 Z\n9 -\n12 DOWN\n13 -\n20 ESC\n");
  KitStartRecording();
  SelectScene();
  KitStopRecording();
  const std::vector<std::string> rows = RowPerFrame(419);
  ASSERT_GE(rows.size(), 20u);
  // The screen reads its keys after drawing: a press of frame F shows from frame F + 1.
  EXPECT_EQ(rows[4], SelectChoiceHelp(SelectSubWeapon, 1));
  EXPECT_EQ(rows[5], SelectChoiceHelp(SelectSubWeapon, 2));
  EXPECT_EQ(rows[9], SelectChoiceHelp(SelectStyle, 1));
  EXPECT_EQ(rows[13], SelectChoiceHelp(SelectStyle, 2));
  const std::string last = SelectChoiceHelp(SelectStyle, 2);
  EXPECT_EQ(firstX_.back(), (640 - 13 * static_cast<int>(last.size())) / 2);
}

}  // namespace
