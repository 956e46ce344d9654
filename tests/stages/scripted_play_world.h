// The play world of the enemy tests with the stage timing tables, and scripted keys for
// the nested frame loops (conversations) that the stage script runs.
#pragma once

#include <string>

#include "app/command_line.h"
#include "save/input_script.h"
#include "app/run_harness.h"
#include "enemies/play_world.h"
#include "gameplay/play_state.h"
#include "platform/harness.h"
#include "services/input.h"
#include "services/scene.h"
#include "stages/stage_script.h"

// Puts the script at a section's frame, as if it had run up to there.
inline void EnterSection(int stage, int section, int frame) {
  Play.stage = stage;
  Play.section = section;
  Play.sectionFrame = frame;
}

class ScriptedPlayWorldTest : public PlayWorldTest {
 protected:
  void SetUp() override {
    PlayWorldTest::SetUp();
    FillStageTimingTables();
    StageScript = StageScriptState{};
  }
  void TearDown() override {
    StopRunHarness();
    Scene = 0;
    QuitRequested = 0;
    Input = InputState{};
    PlayWorldTest::TearDown();
  }
  // From the next frame on, the shot key is let go and pressed on alternate frames, so
  // each conversation entry is advanced on the second frame it shows.
  void PressShotEveryOtherFrame(int frames) {
    StopRunHarness();
    const int now = KitPresentedFrameCount();
    std::string text;
    for (int f = now + 1; f < now + frames; f += 2) {
      text += std::to_string(f) + " -\n" + std::to_string(f + 1) + " Z\n";
    }
    Script(text, now + frames);
  }
  void Script(const std::string& text, int frames) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(ParseInputScript(text, &script, &error)) << error;
    LaunchOptions options;
    options.frames = frames;
    ASSERT_TRUE(StartRunHarness(options, std::move(script), &error)) << error;
  }
};

