// Loading, saving and filling the score tables. The file holds every table at its own
// fixed offset, 400 bytes apart, with unused gaps in between that are never written.
#include "save/ranking_file.h"

#include <cstdio>

#include "save/save_folder.h"
#include "save/save_writer.h"
#include "save/regular_file.h"
#include "save/settings_file.h"

RankingTable Ranking;

namespace {

constexpr long kRankingFlagOffset = 4;

long ScoreOffset(int difficulty, int place) {
  return 14 + 400L * (difficulty - 1) + 4L * (place - 1);
}

int32_t& ScoreSlot(int difficulty, int place) {
  return Ranking.scores[difficulty - 1][place - 1];
}

void ClearAllScores() {
  for (int d = 1; d <= kRankedDifficulties; ++d) {
    for (int p = 1; p <= kRankingPlaces; ++p) ScoreSlot(d, p) = 0;
  }
}

// A score past the end of the file reads as 0.
void ReadAllScores(std::FILE* file) {
  for (int d = 1; d <= kRankedDifficulties; ++d) {
    for (int p = 1; p <= kRankingPlaces; ++p) {
      int32_t score = 0;
      ReadInt32At(file, ScoreOffset(d, p), &score);
      ScoreSlot(d, p) = score;
    }
  }
}

// The first place whose score is lower than `score`, or 0 when none is.
int PlaceFor(int difficulty, int32_t score) {
  for (int p = 1; p <= kRankingPlaces; ++p) {
    if (ScoreSlot(difficulty, p) < score) return p;
  }
  return 0;
}

// Moves places `place` to 9 one down, dropping the old place 10, and stores `score`.
void PutScoreAt(int difficulty, int place, int32_t score) {
  for (int p = kRankingPlaces; p > place; --p) ScoreSlot(difficulty, p) = ScoreSlot(difficulty, p - 1);
  ScoreSlot(difficulty, place) = score;
}

}  // namespace

bool HasRankingTable(int difficulty) {
  return difficulty >= 1 && difficulty <= kRankedDifficulties;
}

int32_t RankingScore(int difficulty, int place) {
  if (!HasRankingTable(difficulty) || place < 1 || place > kRankingPlaces) return 0;
  return ScoreSlot(difficulty, place);
}

int32_t BestScore(int difficulty) {
  return RankingScore(difficulty, 1);
}

void LoadRanking() {
  std::FILE* file = OpenRegularFileForRead(SaveFilePath(SaveFile::Ranking));
  if (file == nullptr) return;
  int32_t flag = 0;
  if (ReadInt32At(file, kRankingFlagOffset, &flag) && flag != 0) {
    ReadAllScores(file);
  } else {
    ClearAllScores();
  }
  std::fclose(file);
}

// Only the flag and the scores change (see save_writer.h for how); the file is never
// created.
void SaveRanking() {
  Int32Patch patches[1 + kRankedDifficulties * kRankingPlaces];
  int count = 0;
  patches[count++] = {kRankingFlagOffset, 1};
  for (int d = 1; d <= kRankedDifficulties; ++d) {
    for (int p = 1; p <= kRankingPlaces; ++p) patches[count++] = {ScoreOffset(d, p), ScoreSlot(d, p)};
  }
  PatchSaveFile(SaveFilePath(SaveFile::Ranking), patches, count);
}

int InsertScore(int32_t score) {
  const int difficulty = Settings.difficulty;
  int place = 0;
  if (HasRankingTable(difficulty) && score > 0) {
    place = PlaceFor(difficulty, score);
    if (place != 0) PutScoreAt(difficulty, place, score);
  }
  SaveRanking();
  return place;
}
