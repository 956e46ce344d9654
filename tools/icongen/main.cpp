// Draws the desktop icon from the player's ship as the game loads it from its archives.
//
//   vortane_icongen GAME_DIR OUT_DIR SIZE...
//
// writes OUT_DIR/SIZExSIZE/vortane.png (RGBA) for each size. Exit codes: 0 written,
// 1 failed, 2 bad usage.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "facts/image_table.h"
#include "platform/kit.h"
#include "platform/png_writer.h"
#include "platform/test_hooks.h"
#include "services/images.h"
#include "tools/common/game_kit.h"
#include "tools/common/icon_picture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kToolName = "vortane_icongen";
constexpr int kLargestIcon = 1024;

// The ship at rest: the first cell cut from the player's sheet.
int ShipImage() {
  for (const image_table::CutEntry& cut : image_table::kCuts) {
    if (cut.sheet == image_table::kCharacter) return cut.first;
  }
  return 0;
}

bool ParseSize(std::string_view text, int* size) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *size);
  return error == std::errc() && end == text.data() + text.size() && *size >= 1 && *size <= kLargestIcon;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int k = 3; k < argc; ++k) {
    int size = 0;
    if (!ParseSize(argv[k], &size)) {
      std::fprintf(stderr, "%s: '%s' is no icon size from 1 to %d\n", kToolName, argv[k], kLargestIcon);
      return 2;
    }
    sizes.push_back(size);
  }
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s GAME_DIR OUT_DIR SIZE...\n", kToolName);
    return 2;
  }
  std::error_code ignored;
  const fs::path out = fs::absolute(argv[2], ignored);  // the kit start moves into the game folder
  if (!StartGameKitIn(argv[1], kToolName)) return 1;
  ConstPixelView ship{};
  if (!KitImagePixels(Images[ShipImage()], &ship)) {
    std::fprintf(stderr, "%s: the ship's picture is missing from the archives in %s\n", kToolName, argv[1]);
    KitEnd();
    return 1;
  }
  for (int size : sizes) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const fs::path folder = out / name;
    fs::create_directories(folder, ignored);
    const std::vector<uint32_t> icon = IconPicture(ship, size);
    const std::string path = (folder / "vortane.png").string();
    if (!WriteRgbaPng(path.c_str(), icon.data(), size, size, size)) {
      std::fprintf(stderr, "%s: cannot write %s\n", kToolName, path.c_str());
      KitEnd();
      return 1;
    }
  }
  KitEnd();
  return 0;
}
