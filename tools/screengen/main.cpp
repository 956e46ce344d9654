// vortane_screengen OUTDIR [--preview PREVIEWDIR]
//
// Paints the title picture, the HUD frame and pieces, the menu font, the conversation
// portraits and the select screen as 24-bit BMP sheets into OUTDIR; with --preview it
// also writes contact sheets and mock-ups of the screens as PNG pictures.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/image_table.h"
#include "tools/common/preview.h"
#include "tools/screengen/mockups.h"
#include "tools/screengen/sheet_cells.h"
#include "tools/screengen/sheets.h"

namespace {

struct SheetMaker {
  int sheetNumber;
  content::Canvas (*make)();
};

constexpr SheetMaker kSheetMakers[] = {
    {image_table::kTitle, screens::MakeTitleSheet},
    {image_table::kMainFrame, screens::MakeMainFrameSheet},
    {image_table::kSystem, screens::MakeSystemSheet},
    {image_table::kStand1, screens::MakeStandSheet1},
    {image_table::kStand2, screens::MakeStandSheet2},
    {image_table::kStrings, screens::MakeFontSheet},
    {image_table::kWeaponStand, screens::MakeWeaponStandSheet},
};

struct Options {
  std::string outputDir;
  std::string previewDir;
  bool valid = false;
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  std::vector<std::string> arguments(argv + 1, argv + argc);
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--preview" && i + 1 < arguments.size()) {
      options.previewDir = arguments[++i];
    } else if (options.outputDir.empty() && arguments[i].rfind("--", 0) != 0) {
      options.outputDir = arguments[i];
    } else {
      return options;
    }
  }
  options.valid = !options.outputDir.empty();
  return options;
}

bool MakeFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  return std::filesystem::is_directory(path, error);
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  if (!options.valid) {
    std::fprintf(stderr, "usage: vortane_screengen OUTDIR [--preview PREVIEWDIR]\n");
    return 2;
  }
  const bool preview = !options.previewDir.empty();
  if (!MakeFolder(options.outputDir) || (preview && !MakeFolder(options.previewDir))) {
    std::fprintf(stderr, "vortane_screengen: cannot create the output folder\n");
    return 1;
  }
  screens::SheetSet sheets;
  for (const SheetMaker& maker : kSheetMakers) {
    const std::string fileName = screens::SheetFileName(maker.sheetNumber);
    content::Canvas sheet = maker.make();
    if (!content::WriteBmp24(sheet, options.outputDir + "/" + fileName)) {
      std::fprintf(stderr, "vortane_screengen: cannot write %s\n", fileName.c_str());
      return 1;
    }
    if (preview) {
      const std::string stem = fileName.substr(0, fileName.size() - 4);
      const int scale = sheet.width * sheet.height > 300000 ? 1 : 2;
      content::WriteContactSheet(sheet, content::CellsOfSheet(fileName), options.previewDir + "/sheet_" + stem + ".png",
                                 scale);
    }
    sheets.emplace(maker.sheetNumber, std::move(sheet));
  }
  if (preview && !screens::WriteMockups(sheets, options.previewDir)) {
    std::fprintf(stderr, "vortane_screengen: cannot write the mock-ups\n");
    return 1;
  }
  return 0;
}
