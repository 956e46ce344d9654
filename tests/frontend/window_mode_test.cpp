// Switching the window mode from the configuration page, again and again: every switch
// loses the loaded pictures and reloads them, and nothing piles up.
#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/title_scene.h"
#include "platform/harness.h"
#include "platform/kit.h"
#include "platform/test_hooks.h"
#include "save/language.h"
#include "save/player_options.h"
#include "scripted_screens.h"
#include "services/images.h"

namespace {

void WriteSheet(const std::string& path, int width, int height) {
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
  SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 200, 40, 40));
  SDL_SaveBMP(sheet, path.c_str());
  SDL_FreeSurface(sheet);
}

class WindowModeTest : public ScriptedScreenTest {};

TEST_F(WindowModeTest, FiftySwitchesKeepTheImageCountFlatAndSpritesDrawing) {
  std::filesystem::create_directories("Data01");
  WriteSheet("Data01/VTN_Title.bmp", 640, 480);
  WriteSheet("Data01/VTN_System01.bmp", 576, 480);
  WriteFile("save_data.dat", std::string(106, '\0'));
  SetTransparentColor(0, 255, 0);
  LoadAllImages();
  const int imagesBefore = KitLiveImageCount();
  const int cursorBefore = Images[27];
  ASSERT_EQ(DrawImage(0, 0, cursorBefore, 1), 0);

  std::string script = "0 -\n2 Z\n3 -\n4 DOWN\n5 -\n6 Z\n7 -\n8 DOWN\n9 -\n10 DOWN\n11 -\n12 DOWN\n13 -\n";
  int frame = 14;
  for (int i = 0; i < 50; ++i, frame += 2) script += std::to_string(frame) + " Z\n" + std::to_string(frame + 1) + " -\n";
  script += std::to_string(frame) + " ESC\n";
  Script(script, 1000);
  KitStartRecording();
  TitleScene();
  KitStopRecording();

  int switches = 0;
  for (const KitCall& call : KitRecordedCalls()) {
    if (call.operation == "ChangeWindowMode") {
      EXPECT_EQ(call.args[0], switches % 2 == 0 ? 0 : 1);  // full screen first, then back
      ++switches;
    }
  }
  EXPECT_EQ(switches, 50);
  EXPECT_EQ(KitLiveImageCount(), imagesBefore);
  EXPECT_NE(Images[27], cursorBefore);
  EXPECT_EQ(DrawImage(0, 0, cursorBefore, 1), -1);  // the handle from before the switches is gone
  EXPECT_EQ(DrawImage(0, 0, Images[27], 1), 0);
  EXPECT_EQ(DrawImage(0, 0, Images[1], 1), 0);
  EXPECT_EQ(DrawImage(0, 0, OffscreenImage, 0), 0);  // the off-screen image survives
}

// The game remembers full screen: started in it, the first WINDOW MODE choice goes back to a
// window, and the configuration's EXIT keeps the choice in the options file. The first
// choice from a window goes full screen.
TEST_F(WindowModeTest, TheChoiceGoesFromTheModeTheGameIsInAndExitKeepsIt) {
  std::filesystem::create_directories("Data01");
  WriteSheet("Data01/VTN_Title.bmp", 640, 480);
  WriteSheet("Data01/VTN_System01.bmp", 576, 480);
  WriteFile("save_data.dat", std::string(106, '\0'));
  // Into the configuration, down to WINDOW MODE, choose it, then up past the top to EXIT.
  const char* const presses[] = {"Z", "DOWN", "Z", "DOWN", "DOWN", "DOWN", "Z", "UP", "UP", "UP", "UP", "Z", "ESC"};
  for (const int32_t startedFullScreen : {1, 0}) {
    SCOPED_TRACE(startedFullScreen);
    if (startedFullScreen == 0) {  // a fresh kit, whose frames count from 0 again
      TearDown();
      SetUp();
    }
    Options = PlayerOptions{{0x2C, 0x2D, 0x2E, 0x39}, 0, startedFullScreen, Language::Japanese, 1};
    std::string script = "0 -\n";
    int frame = 2;
    for (const char* keys : presses) {
      script += std::to_string(frame) + " " + keys + "\n" + std::to_string(frame + 1) + " -\n";
      frame += 2;
    }
    Script(script, 200);
    KitStartRecording();
    TitleScene();
    KitStopRecording();
    std::vector<double> modes;
    for (const KitCall& call : KitRecordedCalls()) {
      if (call.operation == "ChangeWindowMode") modes.push_back(call.args[0]);
    }
    EXPECT_EQ(modes, std::vector<double>{double(startedFullScreen)});  // 1 asks for a window
    EXPECT_EQ(Options.fullScreen, 1 - startedFullScreen);
    const std::string saved = ReadFile("vortane_options.txt");
    EXPECT_NE(saved.find(startedFullScreen ? "\nwindow-mode window\n" : "\nwindow-mode full-screen\n"),
              std::string::npos)
        << saved;
  }
  Options = PlayerOptions{{0x2C, 0x2D, 0x2E, 0x39}, 0, 0, Language::Japanese, 1};
}

}  // namespace
