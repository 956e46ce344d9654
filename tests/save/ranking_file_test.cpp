// The ranking file and the score tables: insertion rules, exact bytes, short files, and a
// round trip of both save files through the disk.
#include "save/ranking_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "save/save_file_fixture.h"

namespace {

using save_test::Bytes;
using save_test::PatternBytes;
using save_test::PutInt32;
using save_test::ReadBytes;
using save_test::WriteBytes;
using Scores = std::vector<int32_t>;  // places 1 to 10 of one table

class RankingFileTest : public save_test::SaveFileTest {};

// The first score sits at byte 14, and each difficulty's table starts 400 bytes after the one
// before. For example, difficulty 3, place 5 is 14 + 800 + 16 = 830, and difficulty 4, place 10 is
// 1250, which ends at byte 1254.
size_t ScoreOffset(int difficulty, int place) {
  return 14 + 400 * (difficulty - 1) + 4 * (place - 1);
}

// A distinct score for every entry, some of them needing all four bytes.
int32_t SampleScore(int difficulty, int place) {
  // The high byte comes from the difficulty and the low three bytes from the place. For difficulty
  // 2, place 1 this is 0x02000000 + 10 * 0x10101 = 0x020A0A0A, so a byte written in the wrong
  // place shows.
  return difficulty * 0x01000000 + (11 - place) * 0x10101;
}

void FillWithSampleScores() {
  for (int d = 1; d <= 4; ++d) {
    for (int p = 1; p <= 10; ++p) Ranking.scores[d - 1][p - 1] = SampleScore(d, p);
  }
}

// Places are 1-based here and 0-based in Ranking.scores; `scores` must hold at least 10 entries.
void SetTable(int difficulty, const Scores& scores) {
  for (int p = 1; p <= 10; ++p) Ranking.scores[difficulty - 1][p - 1] = scores[p - 1];
}

// Reads through RankingScore, not the array, so the checks go through the same 1-based lookup the
// game uses.
Scores TableOf(int difficulty) {
  Scores scores;
  for (int p = 1; p <= 10; ++p) scores.push_back(RankingScore(difficulty, p));
  return scores;
}

// `base` with the flag and every score of the current tables written at their offsets.
Bytes WithCurrentTables(Bytes base) {
  PutInt32(base, 4, 1);
  for (int d = 1; d <= 4; ++d) {
    for (int p = 1; p <= 10; ++p) PutInt32(base, ScoreOffset(d, p), Ranking.scores[d - 1][p - 1]);
  }
  return base;
}

void ExpectAllTablesZero() {
  for (int d = 1; d <= 4; ++d) EXPECT_EQ(TableOf(d), Scores(10, 0)) << "difficulty " << d;
}

// Trace: 500 and then a second 500 take places 1 and 2, because an equal score goes below. 400
// takes 3, and 0 and -5 rank nothing. 600 then takes 1, and a second 400 goes below the first 400
// at place 5.
TEST_F(RankingFileTest, InsertionPlacesScoresBelowEqualOnesAndKeepsZeroOut) {
  struct Step {
    int32_t score;
    int expectedPlace;
  };
  const Step steps[] = {{500, 1}, {500, 2}, {400, 3}, {0, 0}, {-5, 0}, {600, 1}, {400, 5}, {1, 6}};
  Settings.difficulty = Difficulty::Normal;
  for (const Step& step : steps) {
    EXPECT_EQ(InsertScore(step.score), step.expectedPlace) << "score " << step.score;
  }
  EXPECT_EQ(TableOf(Difficulty::Normal), (Scores{600, 500, 500, 400, 400, 1, 0, 0, 0, 0}));
  EXPECT_EQ(TableOf(Difficulty::Easy), Scores(10, 0));

  // Even below a negative score from a damaged file, neither 0 nor a negative score takes
  // a place.
  Ranking.scores[Difficulty::Normal - 1][9] = -7;
  for (int32_t score : {0, -5}) {
    EXPECT_EQ(InsertScore(score), 0) << "score " << score;
    EXPECT_EQ(TableOf(Difficulty::Normal), (Scores{600, 500, 500, 400, 400, 1, 0, 0, 0, -7})) << "score " << score;
  }
}

// Each case offers one score to a full HARD table and rewrites the file every time.
TEST_F(RankingFileTest, InsertionIntoAFullTable) {
  const Scores full = {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100};
  struct Case {
    int32_t score;
    int expectedPlace;
    Scores expectedTable;
  };
  const Case cases[] = {
      {2000, 1, {2000, 1000, 900, 800, 700, 600, 500, 400, 300, 200}},
      {1000, 2, {1000, 1000, 900, 800, 700, 600, 500, 400, 300, 200}},
      {550, 6, {1000, 900, 800, 700, 600, 550, 500, 400, 300, 200}},
      {101, 10, {1000, 900, 800, 700, 600, 500, 400, 300, 200, 101}},
      {100, 0, full},
      {50, 0, full},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "score " << c.score);
    // Every case rebuilds the tables and the file from scratch, so no case depends on the one
    // before.
    FillWithSampleScores();
    SetTable(Difficulty::Hard, full);
    // The 1300-byte file is longer than the 1254 bytes the scores reach, so the check at the end
    // also shows that bytes past the tables stay as they were.
    WriteBytes(kRankingFileName, PatternBytes(1300));
    Settings.difficulty = Difficulty::Hard;

    EXPECT_EQ(InsertScore(c.score), c.expectedPlace);
    EXPECT_EQ(TableOf(Difficulty::Hard), c.expectedTable);
    // Only the HARD table may change; the other three must keep their sample scores.
    for (int d : {1, 2, 4}) {
      for (int p = 1; p <= 10; ++p) ASSERT_EQ(RankingScore(d, p), SampleScore(d, p)) << d << "/" << p;
    }
    EXPECT_EQ(ReadBytes(kRankingFileName), WithCurrentTables(PatternBytes(1300)));
  }
}

// A difficulty loaded from the settings file may be any number; only 1 to 4 have tables.
TEST_F(RankingFileTest, DifficultyWithoutATableRanksNothing) {
  FillWithSampleScores();
  const RankingTable before = Ranking;
  for (int difficulty : {0, 5, 7, -1}) {
    SCOPED_TRACE(testing::Message() << "difficulty " << difficulty);
    Settings.difficulty = difficulty;
    WriteBytes(kRankingFileName, PatternBytes(1254));
    EXPECT_FALSE(HasRankingTable(difficulty));
    EXPECT_EQ(BestScore(difficulty), 0);
    // Even the largest int32 ranks nothing when the difficulty has no table.
    EXPECT_EQ(InsertScore(0x7FFFFFFF), 0);
    EXPECT_EQ(0, std::memcmp(&Ranking, &before, sizeof Ranking));
    // The file still ends up with the flag and the current tables written over the pattern, and
    // nothing else changed.
    EXPECT_EQ(ReadBytes(kRankingFileName), WithCurrentTables(PatternBytes(1254)));
  }
  for (int difficulty = 1; difficulty <= 4; ++difficulty) {
    EXPECT_TRUE(HasRankingTable(difficulty));
    EXPECT_EQ(BestScore(difficulty), SampleScore(difficulty, 1));
  }
  // A place outside 1 to 10 reads as 0.
  EXPECT_EQ(RankingScore(1, 0), 0);
  EXPECT_EQ(RankingScore(1, 11), 0);
}

TEST_F(RankingFileTest, SaveWritesFlagAndScoresAtTheirOffsetsOnly) {
  FillWithSampleScores();
  // A negative score is written as it stands: -1 becomes FF FF FF FF at offset 830.
  Ranking.scores[2][4] = -1;
  WriteBytes(kRankingFileName, PatternBytes(1300));
  SaveRanking();

  Bytes expected = PatternBytes(1300);
  PutInt32(expected, 4, 1);
  for (int d = 1; d <= 4; ++d) {
    for (int p = 1; p <= 10; ++p) PutInt32(expected, ScoreOffset(d, p), SampleScore(d, p));
  }
  PutInt32(expected, ScoreOffset(3, 5), -1);
  EXPECT_EQ(ReadBytes(kRankingFileName), expected);
}

TEST_F(RankingFileTest, FlagZeroLoadsZerosWhateverTheScoreBytes) {
  Bytes file = PatternBytes(1254);
  PutInt32(file, 4, 0);
  WriteBytes(kRankingFileName, file);
  FillWithSampleScores();
  LoadRanking();
  ExpectAllTablesZero();
}

// Any non-zero flag is valid as stored: not only 1, and not judged by its low byte.
TEST_F(RankingFileTest, EveryNonZeroFlagLoadsTheScores) {
  FillWithSampleScores();
  const Bytes withScores = WithCurrentTables(PatternBytes(1254));
  // 0x100, 0x10000 and INT32_MIN all have a zero low byte, so a check of only the low byte would
  // treat them as 0. The flag 0 itself must load zeros.
  for (const int32_t flag : {0, 1, 2, -1, 0x100, 0x10000, INT32_MIN}) {
    SCOPED_TRACE(testing::Message() << "flag " << flag);
    Bytes file = withScores;
    PutInt32(file, 4, flag);
    WriteBytes(kRankingFileName, file);
    // Fives in every table make a skipped load show, since no row expects 5.
    for (int d = 1; d <= 4; ++d) SetTable(d, Scores(10, 5));
    LoadRanking();
    for (int d = 1; d <= 4; ++d) {
      for (int p = 1; p <= 10; ++p) ASSERT_EQ(RankingScore(d, p), flag != 0 ? SampleScore(d, p) : 0) << d << "/" << p;
    }
  }
}

TEST_F(RankingFileTest, WithoutAFileTablesStayAndNothingIsSaved) {
  FillWithSampleScores();
  const RankingTable before = Ranking;
  LoadRanking();
  EXPECT_EQ(0, std::memcmp(&Ranking, &before, sizeof Ranking));

  Settings.difficulty = Difficulty::Easy;
  EXPECT_EQ(InsertScore(0x7FFFFFFF), 1);
  SaveRanking();
  // A save with no file there does not create one.
  EXPECT_FALSE(std::filesystem::exists(kRankingFileName));
}

// Every score the file holds whole is loaded; the rest, and everything when even the flag
// is cut off, loads as 0.
TEST_F(RankingFileTest, ShortFileLoadsZerosFromWhereItEnds) {
  FillWithSampleScores();
  const Bytes full = WithCurrentTables(PatternBytes(1254));
  // 7 cuts into the flag at bytes 4 to 7. 8 holds only the flag. 17 is one byte short of the first
  // score at bytes 14 to 17. 18 holds it whole, 1253 is one byte short of the last score, and 1254
  // holds everything.
  const size_t sizes[] = {0, 7, 8, 17, 18, 420, 1253, 1254};
  for (size_t size : sizes) {
    SCOPED_TRACE(testing::Message() << size << " bytes");
    WriteBytes(kRankingFileName, Bytes(full.begin(), full.begin() + static_cast<long>(size)));
    FillWithSampleScores();
    LoadRanking();
    for (int d = 1; d <= 4; ++d) {
      for (int p = 1; p <= 10; ++p) {
        const bool held = size >= 8 && ScoreOffset(d, p) + 4 <= size;
        ASSERT_EQ(RankingScore(d, p), held ? SampleScore(d, p) : 0) << d << "/" << p;
      }
    }
  }
}

TEST_F(RankingFileTest, BothSaveFilesRoundTrip) {
  // Both files are created first, because saving does not create a missing file (see
  // WithoutAFileTablesStayAndNothingIsSaved).
  WriteBytes(kSettingsFileName, Bytes(106, 0));
  WriteBytes(kRankingFileName, Bytes(1254, 0));
  const int32_t buttons[4] = {20, 19, 6, 11};
  for (int i = 0; i < 4; ++i) Input.padButton[i] = buttons[i];
  // The braces fill barrierType, bladeAuto and difficulty in that order, as the checks below read
  // them back.
  Settings = {BarrierType::Trigger, BladeAuto::Half, Difficulty::Arcade};
  FillWithSampleScores();
  const RankingTable ranking = Ranking;

  SavePadButtons();
  SaveOptions();
  SaveRanking();
  // Clears every global, so each value checked afterwards can only have come from the disk.
  Input = {};
  Settings = {};
  Ranking = {};
  LoadGameSettings();
  LoadRanking();

  for (int i = 0; i < 4; ++i) EXPECT_EQ(Input.padButton[i], buttons[i]);
  EXPECT_EQ(Settings.barrierType, BarrierType::Trigger);
  EXPECT_EQ(Settings.bladeAuto, BladeAuto::Half);
  EXPECT_EQ(Settings.difficulty, Difficulty::Arcade);
  EXPECT_EQ(0, std::memcmp(&Ranking, &ranking, sizeof Ranking));
}

}  // namespace
