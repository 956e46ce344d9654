// Running a screen's own frame loop in the test process, driven by an input script in
// the program's format (frames counted from the kit's start) and ended by a frame limit.
#pragma once

#include <filesystem>
#include <string>

#include "app/command_line.h"
#include "save/input_script.h"
#include "app/run_harness.h"
#include "services/input.h"
#include "services/scene.h"
#include "test_support.h"

class ScriptedScreenTest : public HeadlessKitTest {
 protected:
  void SetUp() override {
    HeadlessKitTest::SetUp();
    // A test that sets itself up again (one run per case) is already in its folder; the
    // folder to go back to is still the one from before the first set-up.
    if (previous_.empty()) previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  void TearDown() override {
    StopRunHarness();
    std::filesystem::current_path(previous_);
    Scene = 0;
    QuitRequested = 0;
    HeadlessKitTest::TearDown();
  }

  // Starts the script; the screen then runs until it returns or `frames` frames are shown.
  void Script(const std::string& text, int frames = 400) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(ParseInputScript(text, &script, &error)) << error;
    LaunchOptions options;
    options.frames = frames;
    ASSERT_TRUE(StartRunHarness(options, std::move(script), &error)) << error;
  }

  ScratchDir dir_{"screen"};
  std::filesystem::path previous_;
};
