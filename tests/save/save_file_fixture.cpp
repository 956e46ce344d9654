/*
 * Implements the save-file fixture and its helpers: SetUp moves into a scratch working directory
 * and keeps copies of the global Ranking, Settings and Input, and TearDown returns to the old
 * directory and puts those copies back. The byte helpers write and read whole files in binary, and
 * HeldFifo keeps a FIFO open from both ends so that neither opening nor reading it ever waits.
 */
#include "save/save_file_fixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace save_test {

void SaveFileTest::SetUp() {
  oldCwd_ = std::filesystem::current_path();
  // The old directory is recorded first so TearDown can return there; the scratch directory is the
  // working directory for the whole test.
  std::filesystem::current_path(scratch_.path());
  savedRanking_ = Ranking;
  savedSettings_ = Settings;
  savedInput_ = Input;
  // Only Ranking is emptied; Settings and Input start each test with whatever values they already
  // held.
  Ranking = {};
}

void SaveFileTest::TearDown() {
  std::filesystem::current_path(oldCwd_);
  Ranking = savedRanking_;
  Settings = savedSettings_;
  Input = savedInput_;
}

Bytes PatternBytes(size_t size) {
  Bytes bytes(size);
  // Each byte is (i * 7 + 3) mod 256: byte 0 is 3, byte 1 is 10, byte 37 is 262 & 0xFF = 6.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>((i * 7 + 3) & 0xFF);
  return bytes;
}

void PutInt32(Bytes& bytes, size_t offset, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  // Writes little-endian: -2 becomes FE FF FF FF; the caller must leave at least offset + 4 bytes.
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<unsigned char>(bits >> (8 * i));
}

void WriteBytes(const char* name, const Bytes& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadBytes(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

HeldFifo::HeldFifo(const char* name, const std::string& contents) {
  EXPECT_EQ(::mkfifo(name, 0600), 0) << name;
  // Opening read-write does not wait for another end to open, and O_NONBLOCK makes a read of an
  // empty FIFO return at once.
  descriptor_ = ::open(name, O_RDWR | O_NONBLOCK);
  EXPECT_GE(descriptor_, 0) << name;
  if (descriptor_ >= 0 && !contents.empty()) {
    EXPECT_EQ(::write(descriptor_, contents.data(), contents.size()), static_cast<ssize_t>(contents.size()));
  }
}

HeldFifo::~HeldFifo() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::string HeldFifo::Remaining() {
  std::string bytes;
  char buffer[4096];
  ssize_t got = 0;
  while (descriptor_ >= 0 && (got = ::read(descriptor_, buffer, sizeof buffer)) > 0) bytes.append(buffer, got);
  return bytes;
}

}  // namespace save_test
