// Writes the game's sprite sheets (ship, shots, effects, enemies) as 24-bit BMPs.
// Usage: vortane_spritegen OUTDIR [--preview PREVIEWDIR]
// With --preview, a contact sheet PNG of every sheet is written too, each cell outlined
// and numbered.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/common/generator_arguments.h"
#include "tools/common/preview.h"
#include "tools/spritegen/sheets.h"

namespace {

// Small sheets are enlarged more, so single pixels can be judged.
int PreviewScaleOf(const content::Canvas& sheet) { return sheet.width <= 448 ? 4 : 2; }

std::string PreviewNameOf(const std::string& sheetFileName) {
  return sheetFileName.substr(0, sheetFileName.find_last_of('.')) + "_preview.png";
}

}  // namespace

int main(int argc, char** argv) {
  content::GeneratorArguments arguments;
  if (const int failure = content::ReadGeneratorArguments(argc, argv, "vortane_spritegen", &arguments)) {
    return failure;
  }
  for (const int sheetNumber : spritegen::SpriteSheetNumbers()) {
    const std::string fileName = spritegen::SheetFileName(sheetNumber);
    const content::Canvas sheet = spritegen::BuildSheet(sheetNumber);
    const std::string path = (std::filesystem::path(arguments.outputDir) / fileName).string();
    if (!content::WriteBmp24(sheet, path)) {
      std::fprintf(stderr, "vortane_spritegen: cannot write %s\n", path.c_str());
      return 1;
    }
    if (arguments.previewDir.empty()) continue;
    const std::string previewPath = (std::filesystem::path(arguments.previewDir) / PreviewNameOf(fileName)).string();
    if (!content::WriteContactSheet(sheet, content::CellsOfSheet(fileName), previewPath, PreviewScaleOf(sheet))) {
      std::fprintf(stderr, "vortane_spritegen: cannot write %s\n", previewPath.c_str());
      return 1;
    }
  }
  return 0;
}
