// Writes the game's sprite sheets (ship, shots, effects, enemies) as 24-bit BMPs.
// Usage: vortane_spritegen OUTDIR [--preview PREVIEWDIR]
// With --preview, a contact sheet PNG of every sheet is written too, each cell outlined
// and numbered.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/common/preview.h"
#include "tools/spritegen/sheets.h"

namespace {

struct Arguments {
  std::string outputDir;
  std::string previewDir;
  bool valid = false;
};

Arguments ParseArguments(int argc, char** argv) {
  Arguments arguments;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--preview" && i + 1 < argc) {
      arguments.previewDir = argv[++i];
    } else if (arguments.outputDir.empty() && argument.rfind("--", 0) != 0) {
      arguments.outputDir = argument;
    } else {
      return arguments;
    }
  }
  arguments.valid = !arguments.outputDir.empty();
  return arguments;
}

// Small sheets are enlarged more, so single pixels can be judged.
int PreviewScaleOf(const content::Canvas& sheet) { return sheet.width <= 448 ? 4 : 2; }

std::string PreviewNameOf(const std::string& sheetFileName) {
  return sheetFileName.substr(0, sheetFileName.find_last_of('.')) + "_preview.png";
}

bool MakeFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  return std::filesystem::is_directory(path, error);
}

}  // namespace

int main(int argc, char** argv) {
  const Arguments arguments = ParseArguments(argc, argv);
  if (!arguments.valid) {
    std::fprintf(stderr, "usage: vortane_spritegen OUTDIR [--preview PREVIEWDIR]\n");
    return 2;
  }
  if (!MakeFolder(arguments.outputDir) || (!arguments.previewDir.empty() && !MakeFolder(arguments.previewDir))) {
    std::fprintf(stderr, "vortane_spritegen: cannot create the output folders\n");
    return 1;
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
