// vortane_mapgen OUTDIR [--preview PREVIEWDIR]
//
// Paints the six background tile sheets (VTN_BackGround01.bmp .. 06) and lays out the six
// stage maps that use them (save_data01.dat .. 06), with the scroll speed of every
// stretch paced so that each stage's loop begins when its boss arrives. With --preview
// it also writes a contact sheet of every tile set and a picture of every stage map.
#include <cstdio>
#include <string>

#include "tools/common/generator_arguments.h"
#include "tools/common/preview.h"
#include "tools/mapgen/map_preview.h"
#include "tools/mapgen/stage_map.h"
#include "tools/mapgen/stages.h"

namespace {

using mapgen::StageArt;

struct StageMaker {
  StageArt (*build)();
  const char* name;
};

constexpr StageMaker kStages[6] = {
    {mapgen::BuildCoastStage, "coast"},   {mapgen::BuildForestStage, "forest"},
    {mapgen::BuildCityStage, "city"},     {mapgen::BuildDesertStage, "desert"},
    {mapgen::BuildFortressStage, "fortress"}, {mapgen::BuildSpaceStage, "space"},
};

std::string Numbered(const char* prefix, int stage, const char* suffix) {
  char name[64];
  std::snprintf(name, sizeof name, "%s%02d%s", prefix, stage, suffix);
  return name;
}

// Every tile a stage uses must be painted, and the rows after the loop's end must repeat it.
bool CheckMap(int stage, const StageArt& art) {
  const mapgen::LoopShape loop = mapgen::LoopOfStage(stage);
  for (size_t i = 0; i < art.tiles.size(); ++i) {
    const int row = static_cast<int>(i) / mapgen::kMapColumns;
    if (art.tiles[i] < 1 || art.tiles[i] > 360) {
      std::fprintf(stderr, "mapgen: stage %d row %d uses tile %d\n", stage, row, art.tiles[i]);
      return false;
    }
    if (row >= loop.rows && art.tiles[i] != art.tiles[i - static_cast<size_t>(loop.Period()) * mapgen::kMapColumns]) {
      std::fprintf(stderr, "mapgen: stage %d row %d breaks the loop\n", stage, row);
      return false;
    }
  }
  return true;
}

bool WriteStage(int stage, const std::string& outDir, const std::string& previewDir) {
  const StageArt art = kStages[stage - 1].build();
  if (!CheckMap(stage, art)) return false;
  const mapgen::StageMap map{mapgen::PaceStage(stage), {art.tiles.begin(), art.tiles.end()}};
  const std::string sheetName = Numbered("VTN_BackGround", stage, ".bmp");
  bool ok = content::WriteBmp24(art.sheet, outDir + "/" + sheetName);
  ok = ok && mapgen::WriteStageMap(map, outDir + "/" + Numbered("save_data", stage, ".dat"));
  if (ok && !previewDir.empty()) {
    const mapgen::LoopShape loop = mapgen::LoopOfStage(stage);
    ok = content::WriteContactSheet(art.sheet, content::CellsOfSheet(sheetName),
                                    previewDir + "/" + Numbered("tiles", stage, ".png"), 2) &&
         mapgen::WriteMapPreview(art.sheet, art.tiles, loop, loop.rows + loop.Period(), 1,
                                 previewDir + "/" + Numbered("map", stage, std::string("_").append(kStages[stage - 1].name).append(".png").c_str()));
  }
  if (!ok) std::fprintf(stderr, "mapgen: could not write the files of stage %d\n", stage);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  content::GeneratorArguments arguments;
  if (const int failure = content::ReadGeneratorArguments(argc, argv, "vortane_mapgen", &arguments)) {
    return failure;
  }
  for (int stage = 1; stage <= 6; ++stage) {
    if (!WriteStage(stage, arguments.outputDir, arguments.previewDir)) return 1;
  }
  return 0;
}
