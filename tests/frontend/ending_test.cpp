// The ending: narration lines, the staff roll's pace and end, and the way back.
#include "frontend/ending_scene.h"
#include "platform/harness.h"
#include "platform/kit.h"
#include "platform/test_hooks.h"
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

}  // namespace
