// The top-ten score tables of the four difficulties and the ranking file
// "save_data99.dat" in the save folder (save_folder.h) that keeps them.
#pragma once

#include <cstdint>

constexpr int kRankedDifficulties = 4;  // EASY, NORMAL, HARD, ARCADE
constexpr int kRankingPlaces = 10;

struct RankingTable {
  // scores[difficulty - 1][place - 1], each row non-increasing (place 1 the highest).
  // Index it only through the functions below: a difficulty read from the settings
  // file may have no table.
  int32_t scores[kRankedDifficulties][kRankingPlaces];
};

// All zero until LoadRanking reads a valid file.
extern RankingTable Ranking;

constexpr const char* kRankingFileName = "save_data99.dat";

// Reads the tables once at start-up. Without a file the tables stay as they are; a flag of
// 0 gives all zeros; a file cut short gives zeros from where it ends.
void LoadRanking();
// Writes all four tables into the existing file; without a file nothing is saved.
void SaveRanking();
// Offers `score` to the table of the current difficulty, rewrites the file in every case
// and gives the place the score took (1 to 10), or 0. Equal scores go below the older one;
// a difficulty without a table takes no place.
// A score of 0 or less never takes a place, on purpose: in a sound file every free place
// holds 0, so this changes nothing there. It only differs from a plain "higher than"
// rule on a damaged file holding negative scores, where a 0 (a run that scored nothing)
// is kept out of the table rather than pushing a damaged entry down.
int InsertScore(int32_t score);

// True for difficulties 1 to 4.
bool HasRankingTable(int difficulty);
// The score at `place` (1 to 10) of `difficulty`'s table; 0 where there is no such entry.
int32_t RankingScore(int difficulty, int place);
// Place 1 of `difficulty`'s table, 0 without a table.
int32_t BestScore(int difficulty);
