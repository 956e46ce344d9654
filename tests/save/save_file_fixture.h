// Shared by the save-file tests: a fixture that runs each test in its own empty working
// directory (where the game keeps its save files) with the game's state put back after,
// and byte helpers for building and reading the files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "save/ranking_file.h"
#include "save/settings_file.h"
#include "services/input.h"
#include "test_support.h"

namespace save_test {

using Bytes = std::vector<unsigned char>;

class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  ScratchDir scratch_{"cwd"};
  std::filesystem::path oldCwd_;
  RankingTable savedRanking_{};
  GameSettings savedSettings_{};
  InputState savedInput_{};
};

// Bytes no field would hold by accident, so any byte written shows.
Bytes PatternBytes(size_t size);
void PutInt32(Bytes& bytes, size_t offset, int32_t value);
void WriteBytes(const char* name, const Bytes& bytes);
Bytes ReadBytes(const char* name);

// A FIFO under a save file's name. The test holds it open for reading and writing, so
// even a loader that wrongly opens it returns at once instead of waiting for a writer;
// the bytes put in stay unread unless something reads them.
class HeldFifo {
 public:
  HeldFifo(const char* name, const std::string& contents);
  ~HeldFifo();
  // What is still waiting in the FIFO, read without blocking.
  std::string Remaining();

 private:
  int descriptor_ = -1;
};

}  // namespace save_test
