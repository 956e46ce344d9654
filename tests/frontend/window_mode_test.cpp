// Switching the window mode from the configuration page, again and again: every switch
// loses the loaded pictures and reloads them, and nothing piles up.
#include <SDL.h>

#include <filesystem>

#include "frontend/title_scene.h"
#include "platform/harness.h"
#include "platform/kit.h"
#include "platform/test_hooks.h"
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

}  // namespace
