// The ending: narration lines, the staff roll's pace and end, and the way back.
#include <string>
#include <vector>

#include "frontend/ending_scene.h"
#include "frontend/ending_text.h"
#include "platform/harness.h"
#include "platform/kit.h"
#include "platform/test_hooks.h"
#include "save/language.h"
#include "save/player_options.h"
#include "scripted_screens.h"
#include "services/sounds.h"

namespace {

class EndingTest : public ScriptedScreenTest {};

TEST_F(EndingTest, ALineLastsThreeHundredFramesOrUntilAFreshPress) {
  Script("0 -\n", 1000);
  ShowNarrationLine("A");
  EXPECT_EQ(KitPresentedFrameCount(), 300);
  StopRunHarness();
  // Z held from before does not skip; each fresh press skips exactly one line.
  Input.held.subWeapon = 1;
  Input.latch.subWeapon = 1;
  Script("0 Z\n310 -\n312 Z\n", 2000);  // frames count from the kit start
  ShowNarrationLine("B");
  EXPECT_EQ(KitPresentedFrameCount(), 313);  // line B: frames 300..312, the press of frame 12
  ShowNarrationLine("C");
  EXPECT_EQ(KitPresentedFrameCount(), 613);  // the same held press does not skip line C
}

TEST_F(EndingTest, TheRollStandsAtItsEndUntilAFreshPress) {
  Script("0 -\n", 4300);
  RunStaffRoll();
  EXPECT_EQ(KitPresentedFrameCount(), 4300);  // still waiting when the run was ended
  EXPECT_EQ(CurrentMusic.id, 10);
}

TEST_F(EndingTest, HoldingZScrollsFiveTimesAsFastAndOnlyAFreshPressLeaves) {
  Script("0 Z\n1200 -\n1210 Z\n", 5000);
  RunStaffRoll();
  // 4050 pixels at 5 a frame: the end after 810 frames; held on, it waits; released and
  // pressed again at frame 1210, it leaves after that frame.
  EXPECT_EQ(KitPresentedFrameCount(), 1211);
}

TEST_F(EndingTest, TheWholeEndingGoesBackToTheTitleAndEscapeCutsItShort) {
  WriteFile("save_data99.dat", std::string(1254, '\0'));
  // Skip the 26 lines, hold through the roll, leave it, then leave the ranking.
  std::string script = "0 -\n";
  int frame = 2;
  for (int line = 0; line < 26; ++line, frame += 2) {
    script += std::to_string(frame) + " Z\n" + std::to_string(frame + 1) + " -\n";
  }
  script += std::to_string(frame) + " Z\n";           // held through the roll
  script += std::to_string(frame + 900) + " -\n";
  script += std::to_string(frame + 902) + " Z\n";     // leaves the roll
  script += std::to_string(frame + 904) + " -\n";
  script += std::to_string(frame + 906) + " X\n";     // leaves the ranking
  Script(script, 3000);
  EndingScene();
  EXPECT_EQ(Scene, 2);
  EXPECT_EQ(QuitRequested, 0);
  EXPECT_EQ(CurrentMusic.id, 0);
  EXPECT_LT(KitPresentedFrameCount(), 3000);
  StopRunHarness();

  Script("0 -\n5 ESC\n", 3000);
  EndingScene();
  EXPECT_EQ(Scene, 99);
  EXPECT_EQ(QuitRequested, 1);
  EXPECT_LT(KitPresentedFrameCount(), 3000 + 20);
}

// Every line of the epilogue, in both languages, ends before x 540: as far inside the
// screen's right edge as it starts inside its left (x 100), at the narration's size 16.
TEST_F(EndingTest, EveryNarrationLineFitsItsLineInBothLanguages) {
  SetTextSize(16);
  SetTextWeight(4);
  const bool measurable = GetTextWidth("Jin") > 0;
  for (const int32_t language : {Language::Japanese, Language::English}) {
    for (int line = 0; line < kEpilogueLineCount; ++line) {
      SCOPED_TRACE(testing::Message() << LanguageFileWord(language) << " line " << line + 1);
      const std::string text = EpilogueLine(language, line);
      EXPECT_FALSE(text.empty());
      if (measurable) {
        EXPECT_LE(100 + GetTextWidth(text.c_str()), 540) << text;
      }
    }
  }
  for (int line = 0; line < kEpilogueLineCount; ++line) {
    for (char c : std::string(kEnglishEpilogueLines[line])) {
      EXPECT_TRUE(c >= 0x20 && c <= 0x7E && c != '\\' && c != '~') << "line " << line + 1;
    }
  }
  EXPECT_STREQ(EpilogueLine(Language::English, kEpilogueLineCount), "");
  EXPECT_STREQ(EpilogueLine(2, 0), "");
}

// The ending tells the epilogue in the language chosen; the staff roll stays as it is.
TEST_F(EndingTest, TheEpilogueIsToldInTheChosenLanguage) {
  WriteFile("save_data99.dat", std::string(1254, '\0'));
  for (const int32_t language : {Language::English, Language::Japanese}) {
    SCOPED_TRACE(LanguageFileWord(language));
    Options.language = language;
    // Frames count from the kit's start: a fresh press skips each line, then Esc.
    const int start = KitPresentedFrameCount();
    std::string script = std::to_string(start) + " -\n";
    for (int frame = start + 2; frame < start + 2 + 2 * kEpilogueLineCount; frame += 2) {
      script += std::to_string(frame) + " Z\n" + std::to_string(frame + 1) + " -\n";
    }
    script += std::to_string(start + 60) + " ESC\n";
    Script(script, start + 100);
    KitStartRecording();
    EndingScene();
    KitStopRecording();
    StopRunHarness();
    QuitRequested = 0;
    std::vector<std::string> told;
    for (const KitCall& call : KitRecordedCalls()) {
      if (call.operation != "DrawText" || call.args[1] != 420) continue;
      if (told.empty() || told.back() != call.text) told.push_back(call.text);
    }
    ASSERT_EQ(told.size(), static_cast<size_t>(kEpilogueLineCount));
    for (int line = 0; line < kEpilogueLineCount; ++line) EXPECT_EQ(told[line], EpilogueLine(language, line));
  }
  Options.language = Language::Japanese;
}

}  // namespace
