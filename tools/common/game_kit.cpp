/*
 * Moves the process into a built game folder and starts the kit headless with its archives. It
 * then makes the off-screen image and loads pictures, reporting failures on stderr under the
 * tool's name.
 */
#include "tools/common/game_kit.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/harness.h"
#include "platform/kit.h"
#include "services/kit_start.h"
#include "services/scene.h"

bool StartGameKitIn(const char* gameFolder, const char* toolName) {
  std::error_code failure;
  // The directory change is process-wide and stays in effect even when the kit then fails to
  // start.
  std::filesystem::current_path(gameFolder, failure);
  if (failure) {
    std::fprintf(stderr, "%s: cannot use the game folder '%s'\n", toolName, gameFolder);
    return false;
  }
  // Headless mode is set before KitInit, so the setting is in place when the kit starts.
  KitSetHeadless(true);
  UseGameArchives();
  if (KitInit() != 0) {
    std::fprintf(stderr, "%s: %s\n", toolName, KitLastError());
    return false;
  }
  OffscreenImage = MakeOffscreen(640, 480);
  LoadPicturesAndTextStyle();
  return true;
}
