#include "tools/common/game_kit.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/images.h"
#include "app/scene.h"
#include "archive/archive_key.h"
#include "platform/harness.h"
#include "platform/kit.h"

bool StartGameKitIn(const char* gameFolder, const char* toolName) {
  std::error_code failure;
  std::filesystem::current_path(gameFolder, failure);
  if (failure) {
    std::fprintf(stderr, "%s: cannot use the game folder '%s'\n", toolName, gameFolder);
    return false;
  }
  KitSetHeadless(true);
  EnableArchives(1);
  SetArchiveExtension("dat");
  SetArchiveKey(archive::ConfiguredKeyString());
  if (KitInit() != 0) {
    std::fprintf(stderr, "%s: %s\n", toolName, KitLastError());
    return false;
  }
  OffscreenImage = MakeOffscreen(640, 480);
  SetTransparentColor(0, 255, 0);
  LoadAllImages();
  return true;
}
