// vortane_screengen OUTDIR [--preview PREVIEWDIR]
//
// Paints the title picture, the HUD frame and pieces, the menu font, the conversation
// portraits and the select screen as 24-bit BMP sheets into OUTDIR; with --preview it
// also writes contact sheets and mock-ups of the screens as PNG pictures.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "facts/image_table.h"
#include "tools/common/generator_arguments.h"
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

}  // namespace

int main(int argc, char** argv) {
  content::GeneratorArguments options;
  if (const int failure = content::ReadGeneratorArguments(argc, argv, "vortane_screengen", &options)) {
    return failure;
  }
  const bool preview = !options.previewDir.empty();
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
