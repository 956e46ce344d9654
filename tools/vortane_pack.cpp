// Builds, lists and unpacks the game's data archives, and measures the compressor.
//
//   vortane_pack pack [--version N] [--key K | --fallback-key] [--store] [--depth N] FOLDER ARCHIVE
//   vortane_pack list [--key K] ARCHIVE
//   vortane_pack extract [--key K] ARCHIVE FOLDER
//   vortane_pack bench [--depth N] [FILE...]
//
// pack stores FOLDER's files and subfolders (by name, in byte order, with zero times, so the
// same folder always gives the same archive). The key string defaults to the game's own
// (VORTANE_ARCHIVE_KEY overrides it); an empty --key "" means the key of no key string.
// list and extract also accept archives scrambled with the fallback key; they give names in
// UTF-8, a character with no mapping in the archive's code page as its bytes in %XX form and
// a '%' followed by two hex digits as %25, so an escaped name never meets a real one.
// bench compresses the given files, or built-in sample data, and prints sizes and speeds:
// unpacking in GB/s of decoded output per file and over all files, and descrambling in GB/s.
// Exit codes: 0 done, 1 failed, 2 bad usage.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "archive/archive_compressor.h"
#include "archive/archive_format.h"
#include "archive/archive_key.h"
#include "archive/archive_listing.h"
#include "archive/archive_reader.h"
#include "archive/archive_writer.h"

namespace fs = std::filesystem;

namespace {

// Dispatches one command named by the first argument after ParseArguments has checked which
// options each command allows and how many paths it takes. pack reads a folder tree into
// ArchiveNode values sorted by name, builds the archive image with the chosen key and options, and
// writes it through a temporary file. list and extract open the archive through OpenAndList with
// the derived key, then print the entries or write each one under the target folder. bench
// compresses given files or five generated samples of one MiB each. It times a single pack, and
// times unpacking and descrambling by repeating them, adding the figures into BenchTotals.
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

constexpr const char* kUsage =
    "usage: vortane_pack pack [--version N] [--key K | --fallback-key] [--store] [--depth N] "
    "FOLDER ARCHIVE\n"
    "       vortane_pack list [--key K] ARCHIVE\n"
    "       vortane_pack extract [--key K] ARCHIVE FOLDER\n"
    "       vortane_pack bench [--depth N] [FILE...]\n";

// Parsed command line. version starts at the newest format, keyString unset means the configured
// key string, and compressor carries the chain depth from --depth.
struct Arguments {
  std::string command;
  std::vector<std::string> positional;
  uint16_t version = archive::kNewestVersion;
  std::optional<std::string> keyString;
  bool fallbackKey = false;
  bool store = false;
  archive::CompressorSettings compressor;
};

// Prints the message followed by the full usage text and gives exit code 2.
int UsageError(const std::string& message) {
  std::fprintf(stderr, "vortane_pack: %s\n%s", message.c_str(), kUsage);
  return kExitUsage;
}

int Failure(const std::string& message) {
  std::fprintf(stderr, "vortane_pack: %s\n", message.c_str());
  return kExitFailure;
}

// value is written even when the check fails, so callers use it only on true. For example "12x"
// fails because end stops at 'x', and "" fails through the empty check.
bool ParseCount(const std::string& text, long lowest, long highest, long& value) {
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0' && value >= lowest && value <= highest;
}

// --key is allowed for pack, list and extract, and --depth for pack and bench. Every other option
// is pack-only, so "list --store" is reported as unknown for list.
bool OptionAllowed(const std::string& command, const std::string& option) {
  if (option == "--key") return command == "pack" || command == "list" || command == "extract";
  if (option == "--depth") return command == "pack" || command == "bench";
  return command == "pack" &&
         (option == "--version" || option == "--fallback-key" || option == "--store");
}

// Fills arguments from argv; an empty string when they are fine, else what is wrong.
std::string ParseArguments(int argc, char** argv, Arguments& arguments) {
  // main has already answered a lone --help or help before this runs.
  if (argc < 2) return "no command given";
  arguments.command = argv[1];
  const std::string& command = arguments.command;
  if (command != "pack" && command != "list" && command != "extract" && command != "bench")
    return "unknown command \"" + command + "\"";
  for (int i = 2; i < argc; ++i) {
    std::string word = argv[i];
    // Only words starting with "--" are options; "-" or "-v" become positional paths.
    if (word.size() < 2 || word.compare(0, 2, "--") != 0) {
      arguments.positional.push_back(word);
      continue;
    }
    if (!OptionAllowed(command, word)) return "unknown option " + word + " for " + command;
    // The value is taken by ++i whatever it looks like, so "--key --store" sets the key string to
    // "--store".
    const bool takesValue = word == "--key" || word == "--version" || word == "--depth";
    if (takesValue && i + 1 >= argc) return word + " needs a value";
    long number = 0;
    if (word == "--key") {
      arguments.keyString = argv[++i];
    } else if (word == "--version") {
      if (!ParseCount(argv[++i], 0, archive::kNewestVersion, number))
        return "--version takes 0 to " + std::to_string(archive::kNewestVersion);
      arguments.version = uint16_t(number);
    } else if (word == "--depth") {
      if (!ParseCount(argv[++i], 1, 65536, number)) return "--depth takes 1 to 65536";
      arguments.compressor.chainDepth = int(number);
    } else if (word == "--fallback-key") {
      arguments.fallbackKey = true;
    } else if (word == "--store") {
      arguments.store = true;
    }
  }
  // Checked after the loop, so the order of the two options does not matter.
  if (arguments.fallbackKey && arguments.keyString)
    return "--key and --fallback-key exclude each other";
  // list takes ARCHIVE, while pack and extract take two paths. bench takes any number, and none
  // selects the built-in samples.
  size_t wanted = command == "list" ? 1 : 2;
  if (command != "bench" && arguments.positional.size() != wanted)
    return command + " takes " + std::to_string(wanted) + (wanted == 1 ? " path" : " paths");
  return {};
}

// An explicit --key "" is held by the optional as an empty string and used as given, unlike an
// absent --key.
std::string KeyStringOf(const Arguments& arguments) {
  return arguments.keyString ? *arguments.keyString : archive::ConfiguredKeyString();
}

// Processor time of this process from std::clock, so pack and bench figures leave out time spent
// waiting.
double ProcessorSeconds() { return double(std::clock()) / CLOCKS_PER_SEC; }

// ---- files ----

bool ReadWholeFile(const fs::path& path, std::vector<uint8_t>& bytes) {
  // bytes is cleared only once the file opens. It is filled in 64 KiB chunks until fread returns
  // 0, and a read error is told apart from end of file through ferror.
  std::FILE* file = std::fopen(path.string().c_str(), "rb");
  if (file == nullptr) return false;
  bytes.clear();
  uint8_t buffer[1 << 16];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    bytes.insert(bytes.end(), buffer, buffer + got);
  bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

bool WriteWholeFile(const fs::path& path, const uint8_t* bytes, size_t size) {
  std::FILE* file = std::fopen(path.string().c_str(), "wb");
  if (file == nullptr) return false;
  // An empty member's buffer may have no storage at all, and fwrite takes no null pointer.
  bool ok = size == 0 || std::fwrite(bytes, 1, size, file) == size;
  // fclose is checked too, since buffered data that fails to flush at close is a failed write.
  return std::fclose(file) == 0 && ok;
}

// Writes beside the target first, so a failed write never leaves half an archive behind.
bool ReplaceFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  // For example "data.arc" is first written as "data.arc.part".
  fs::path partial = path;
  partial += ".part";
  std::error_code error;
  if (!WriteWholeFile(partial, bytes.data(), bytes.size())) {
    fs::remove(partial, error);
    return false;
  }
  // The error_code overload reports a failed rename through error instead of throwing.
  fs::rename(partial, path, error);
  return !error;
}

// ---- pack ----

// Loads folder into node: its entries sorted by name, subfolders recursively.
bool LoadFolder(const fs::path& folder, archive::ArchiveNode& node, std::string& error) {
  std::error_code code;
  std::vector<fs::directory_entry> entries;
  // Iteration stops at the first error, which the check below reports.
  for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code))
    entries.push_back(*it);
  if (code) {
    error = "cannot read folder " + folder.string() + ": " + code.message();
    return false;
  }
  // Sorting by file name fixes the order whatever order the directory yields, which keeps the
  // archive byte-identical for the same tree.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return a.path().filename().string() < b.path().filename().string();
  });
  for (const fs::directory_entry& entry : entries) {
    archive::ArchiveNode child;
    child.name = entry.path().filename().string();
    // Entries that are neither folders nor regular files, such as sockets, are warned about and
    // skipped, not treated as failure.
    if (entry.is_directory(code)) {
      child.isFolder = true;
      if (!LoadFolder(entry.path(), child, error)) return false;
    } else if (entry.is_regular_file(code)) {
      if (!ReadWholeFile(entry.path(), child.content)) {
        error = "cannot read " + entry.path().string();
        return false;
      }
    } else {
      std::fprintf(stderr, "vortane_pack: skipping %s: not a file or folder\n",
                   entry.path().string().c_str());
      continue;
    }
    node.children.push_back(std::move(child));
  }
  return true;
}

// An empty whole counts as 100%, so empty inputs print no division by zero. For example 250 of
// 1000 gives 25.0.
double Percent(uint64_t part, uint64_t whole) { return whole == 0 ? 100.0 : 100.0 * part / whole; }

int Pack(const Arguments& arguments) {
  // ParseArguments has guaranteed exactly two positional paths for pack.
  const fs::path folder = arguments.positional[0];
  const fs::path target = arguments.positional[1];
  std::error_code code;
  if (!fs::is_directory(folder, code)) return Failure(folder.string() + " is not a folder");
  archive::ArchiveNode root;
  root.isFolder = true;
  std::string error;
  if (!LoadFolder(folder, root, error)) return Failure(error);

  archive::ArchiveWriteOptions options;
  options.version = arguments.version;
  options.compress = !arguments.store;
  options.compressor = arguments.compressor;
  // With --fallback-key the key string is not consulted at all.
  const archive::Key key =
      arguments.fallbackKey ? archive::FallbackKey() : archive::DeriveKey(KeyStringOf(arguments));
  archive::ArchiveImage image;
  // Only building the image is timed; loading the folder and writing the file are not.
  const double start = ProcessorSeconds();
  if (!archive::BuildArchiveImage(root, key, options, image)) return Failure(image.error);
  const double seconds = ProcessorSeconds() - start;
  // The file is written only after the image was built, so a build failure leaves any old archive
  // untouched.
  if (!ReplaceFile(target, image.bytes)) return Failure("cannot write " + target.string());
  std::printf(
      "%s: version %u, %zu files in %zu folders, %llu bytes stored as %llu (%.1f%%), "
      "%zu compressed, archive %zu bytes, %.2f s\n",
      target.string().c_str(), unsigned(options.version), image.fileCount, image.folderCount,
      static_cast<unsigned long long>(image.contentBytes),
      static_cast<unsigned long long>(image.storedBytes),
      Percent(image.storedBytes, image.contentBytes), image.compressedCount, image.bytes.size(),
      seconds);
  return 0;
}

// ---- list and extract ----

using archive::ListedEntry;

bool OpenAndList(const Arguments& arguments, const std::string& path, archive::Archive& opened,
                 std::vector<ListedEntry>& listed, std::string& error) {
  std::error_code code;
  // Testing for a regular file first turns a missing path or a folder into "cannot open" instead
  // of an open-failure description.
  if (!fs::is_regular_file(path, code)) {
    error = "cannot open " + path;
    return false;
  }
  archive::OpenFailure failure = archive::OpenFailure::None;
  if (!archive::OpenArchive(path, archive::DeriveKey(KeyStringOf(arguments)), opened, &failure)) {
    error = path + " " + archive::DescribeOpenFailure(failure);
    return false;
  }
  return archive::ListArchive(opened, listed, error);
}

int List(const Arguments& arguments) {
  archive::Archive opened;
  std::vector<ListedEntry> listed;
  std::string error;
  if (!OpenAndList(arguments, arguments.positional[0], opened, listed, error))
    return Failure(error);
  // The header line reports which key opened the archive by comparing it with the fallback key.
  const bool fallback = opened.key == archive::FallbackKey();
  std::printf("version %u, code page %u, %s key\n", unsigned(opened.header.version),
              unsigned(opened.header.codePage), fallback ? "fallback" : "given");
  std::printf("%12s %12s  %s\n", "size", "stored", "name");
  uint64_t totalSize = 0, totalStored = 0;
  size_t files = 0;
  for (const ListedEntry& item : listed) {
    // Folders print with a trailing slash and no sizes, and are left out of the file count and
    // totals.
    if (item.isFolder) {
      std::printf("%12s %12s  %s/\n", "", "", item.path.c_str());
      continue;
    }
    // A '*' after the stored size marks a compressed member.
    std::printf("%12u %12u%s %s\n", item.member.size, item.member.storedSize,
                item.member.compressed ? "*" : " ", item.path.c_str());
    ++files;
    totalSize += item.member.size;
    totalStored += item.member.storedSize;
  }
  std::printf("%zu files, %llu bytes stored as %llu (%.1f%%); * compressed\n", files,
              static_cast<unsigned long long>(totalSize),
              static_cast<unsigned long long>(totalStored), Percent(totalStored, totalSize));
  return 0;
}

bool LoadMember(const archive::Archive& opened, const archive::MemberEntry& member,
                std::vector<uint8_t>& content) {
  // Checked before the buffer is made, so a damaged size cannot ask for gigabytes.
  if (member.storedOffset > opened.fileSize ||
      member.storedSize > opened.fileSize - member.storedOffset)
    return false;
  // Stored members are read straight into a buffer of member.size, and a short read counts as
  // damage.
  if (member.compressed) return archive::LoadCompressedMember(opened, member, content);
  content.assign(member.size, 0);
  return archive::ReadStoredMember(opened, member, 0, content.data(), content.size()) ==
         content.size();
}

int Extract(const Arguments& arguments) {
  archive::Archive opened;
  std::vector<ListedEntry> listed;
  std::string error;
  if (!OpenAndList(arguments, arguments.positional[0], opened, listed, error))
    return Failure(error);
  const fs::path target = arguments.positional[1];
  std::error_code code;
  fs::create_directories(target, code);
  if (code) return Failure("cannot create " + target.string() + ": " + code.message());
  // One buffer is reused for every member to avoid reallocating per file.
  std::vector<uint8_t> content;
  for (const ListedEntry& item : listed) {
    const fs::path path = target / item.path;
    if (item.isFolder) {
      fs::create_directories(path, code);
      if (code) return Failure("cannot create " + path.string() + ": " + code.message());
      continue;
    }
    // Extraction stops at the first bad member, and files already written stay in place.
    if (!LoadMember(opened, item.member, content)) return Failure("damaged member " + item.path);
    if (!WriteWholeFile(path, content.data(), content.size()))
      return Failure("cannot write " + path.string());
  }
  // The count includes folder entries as well as files.
  std::printf("%zu entries extracted into %s\n", listed.size(), target.string().c_str());
  return 0;
}

// ---- bench ----

struct Sample {
  std::string name;
  std::vector<uint8_t> bytes;
};

// A fixed-seed generator, so the sample data is the same on every run.
struct Random {
  // A 64-bit linear congruential step. Next returns the top 31 bits of the state, so its result is
  // always below 2^31.
  uint64_t state;
  uint32_t Next() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return uint32_t(state >> 33);
  }
};

// Each built-in sample is 1 MiB, 1048576 bytes, except the sprite sheet below.
constexpr size_t kSampleSize = 1 << 20;

std::vector<uint8_t> MakeText() {
  const char* words[] = {"the ",  "ship ",  "fires ", "a ",     "beam ",  "at ",      "enemy ",
                         "boss ", "stage ", "clear ", "score ", "blade ", "barrier ", "bullet ",
                         "and ",  "slash ", "of ",    "to ",    "life ",  "\n"};
  Random random{7};
  std::vector<uint8_t> text;
  while (text.size() < kSampleSize) {
    const char* word = words[random.Next() % std::size(words)];
    text.insert(text.end(), word, word + std::char_traits<char>::length(word));
  }
  // Words are appended past the limit and then cut, so the last word may end midway.
  text.resize(kSampleSize);
  return text;
}

// 24-bit pixels: a checkered tile background with shaded discs, as a sprite sheet has.
std::vector<uint8_t> MakeSpriteSheet() {
  constexpr int kWidth = 512;
  // 1048576 / 3 / 512 gives 682 rows, so the sheet is 1047552 bytes, slightly under one MiB.
  const int height = int(kSampleSize / 3 / kWidth);
  std::vector<uint8_t> pixels(size_t(kWidth) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* p = &pixels[(size_t(y) * kWidth + x) * 3];
      // 16-pixel checker squares alternate between shade 20 and 60, with green at half and blue at
      // a third of that.
      const int shade = ((x / 16 + y / 16) % 2) * 40 + 20;
      p[0] = uint8_t(shade), p[1] = uint8_t(shade / 2), p[2] = uint8_t(shade / 3);
    }
  Random random{11};
  for (int disc = 0; disc < 80; ++disc) {
    const int cx = int(random.Next() % kWidth), cy = int(random.Next() % height);
    const int radius = 4 + int(random.Next() % 24);
    const uint32_t colour = random.Next();
    // Bounds are clamped to the sheet, so discs near an edge are cut off. The upper bounds are
    // exclusive.
    for (int y = std::max(0, cy - radius); y < std::min(height, cy + radius); ++y)
      for (int x = std::max(0, cx - radius); x < std::min(kWidth, cx + radius); ++x) {
        const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        if (d2 >= radius * radius) continue;
        uint8_t* p = &pixels[(size_t(y) * kWidth + x) * 3];
        // Brightness falls from 255 at the centre towards 128 at the rim; for example d2 = r²/2
        // gives 255 - 64 = 191.
        const int light = 255 - 128 * d2 / (radius * radius);
        // Each channel takes one byte of colour, scaled by the brightness.
        for (int c = 0; c < 3; ++c) p[c] = uint8_t(((colour >> (8 * c)) & 0xFF) * light / 255);
      }
  }
  return pixels;
}

// 16-bit samples of a falling tone with noise, as an explosion effect has.
std::vector<uint8_t> MakeSound() {
  Random random{3};
  std::vector<uint8_t> samples;
  int phase = 0;
  for (size_t i = 0; samples.size() < kSampleSize; ++i) {
    // Amplitude ramps from 12000 down towards 0 over every 22050 samples and then restarts. The
    // phase step grows from 40 to 62 over the same span.
    const int amplitude = int(12000 - (i % 22050) * 12000 / 22050);
    phase = (phase + 40 + int(i % 22050) / 1000) & 1023;
    // A triangle wave over phase 0..1023 running between -256 and 256, scaled by amplitude / 256.
    const int tone = (phase < 512 ? phase - 256 : 768 - phase) * amplitude / 256;
    const int noise = int(random.Next() % 2001) - 1000;
    // Noise is scaled by the same amplitude, so it fades with the tone. Values are clamped to 16
    // bits and stored low byte first, giving 524288 samples.
    const auto value = int16_t(std::clamp(tone + noise * amplitude / 12000, -32768, 32767));
    samples.push_back(uint8_t(value));
    samples.push_back(uint8_t(uint16_t(value) >> 8));
  }
  return samples;
}

std::vector<uint8_t> MakeNoise() {
  Random random{5};
  std::vector<uint8_t> bytes(kSampleSize);
  // Takes bits 8 to 15 of each output as one byte.
  for (uint8_t& b : bytes) b = uint8_t(random.Next() >> 8);
  return bytes;
}

std::vector<Sample> BuiltInSamples() {
  // Zeros give the most compressible case and random bytes the least.
  return {{"text", MakeText()},
          {"sprite sheet", MakeSpriteSheet()},
          {"sound", MakeSound()},
          {"random", MakeNoise()},
          {"zeros", std::vector<uint8_t>(kSampleSize, 0)}};
}

double MegabytesPerSecond(size_t bytes, double seconds) {
  // Zero elapsed time reports 0 instead of dividing by zero.
  return seconds > 0 ? bytes / 1e6 / seconds : 0.0;
}

double GigabytesPerSecond(uint64_t bytes, double seconds) {
  return seconds > 0 ? bytes / 1e9 / seconds : 0.0;
}

// One decode of a small file takes microseconds, below the clock's resolution, so each
// measure repeats the work until it has run for a while and reports the time per pass.
constexpr double kMeasureSeconds = 0.25;
constexpr int kLeastPasses = 3;

template <typename Work>
double SecondsPerPass(Work&& work) {
  // For example work taking 40 µs runs about 6250 times to reach 0.25 s, and the result is about
  // 40 µs. Slow work still runs at least three times.
  int passes = 0;
  const double start = ProcessorSeconds();
  double elapsed = 0;
  do {
    work();
    ++passes;
    elapsed = ProcessorSeconds() - start;
  } while (passes < kLeastPasses || elapsed < kMeasureSeconds);
  return elapsed / passes;
}

// Sums over all samples. Unpack speed is later taken over original bytes, and descramble speed
// over packed bytes.
struct BenchTotals {
  uint64_t originalBytes = 0;
  uint64_t packedBytes = 0;
  double unpackSeconds = 0;
  double descrambleSeconds = 0;
};

// Compresses and decompresses a sample, checks the round trip and prints the figures.
// Unpacking decodes into the same buffer again and again, as a reader loading member after
// member would; the output speed counts the decoded bytes.
bool BenchSample(const Sample& sample, const archive::CompressorSettings& settings,
                 BenchTotals& totals) {
  // Compression is timed once, not repeated.
  double start = ProcessorSeconds();
  std::vector<uint8_t> packed =
      archive::Compress(sample.bytes.data(), sample.bytes.size(), settings);
  const double packSeconds = ProcessorSeconds() - start;
  std::vector<uint8_t> unpacked;
  bool ok = true;
  const double unpackSeconds = SecondsPerPass(
      [&] { ok = archive::Decompress(packed.data(), packed.size(), unpacked) && ok; });
  const archive::Key key = archive::DeriveKey(archive::ConfiguredKeyString());
  const double descrambleSeconds =
      SecondsPerPass([&] { archive::Scramble(key, 0, packed.data(), packed.size()); });
  // Compares the output of the last decode pass with the original.
  ok = ok && unpacked == sample.bytes;
  std::printf("%-24s %10zu -> %10zu  %6.1f%%  pack %7.1f MB/s  unpack %6.2f GB/s%s\n",
              sample.name.c_str(), sample.bytes.size(), packed.size(),
              Percent(packed.size(), sample.bytes.size()),
              MegabytesPerSecond(sample.bytes.size(), packSeconds),
              GigabytesPerSecond(sample.bytes.size(), unpackSeconds),
              ok ? "" : "  ROUND TRIP FAILED");
  totals.originalBytes += sample.bytes.size();
  totals.packedBytes += packed.size();
  totals.unpackSeconds += unpackSeconds;
  totals.descrambleSeconds += descrambleSeconds;
  return ok;
}

int Bench(const Arguments& arguments) {
  std::vector<Sample> samples;
  for (const std::string& path : arguments.positional) {
    // A sample is labelled by its file name without the folder.
    Sample sample{fs::path(path).filename().string(), {}};
    if (!ReadWholeFile(path, sample.bytes)) return Failure("cannot read " + path);
    samples.push_back(std::move(sample));
  }
  if (samples.empty()) samples = BuiltInSamples();
  std::printf("chain depth %d, processor time\n", arguments.compressor.chainDepth);
  bool allOk = true;
  BenchTotals totals;
  // BenchSample is called before && allOk, so every sample still runs after one fails.
  for (const Sample& sample : samples) allOk = BenchSample(sample, arguments.compressor, totals) && allOk;
  std::printf("all %zu: %llu -> %llu bytes, unpack %.2f GB/s of output, descramble %.2f GB/s\n",
              samples.size(), static_cast<unsigned long long>(totals.originalBytes),
              static_cast<unsigned long long>(totals.packedBytes),
              GigabytesPerSecond(totals.originalBytes, totals.unpackSeconds),
              GigabytesPerSecond(totals.packedBytes, totals.descrambleSeconds));
  return allOk ? 0 : kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
  // help is recognised only as the sole argument; anywhere else it is a command or path.
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "help")) {
    std::printf("%s", kUsage);
    return 0;
  }
  Arguments arguments;
  const std::string problem = ParseArguments(argc, argv, arguments);
  if (!problem.empty()) return UsageError(problem);
  if (arguments.command == "pack") return Pack(arguments);
  if (arguments.command == "list") return List(arguments);
  if (arguments.command == "extract") return Extract(arguments);
  // Any other command was rejected by ParseArguments, so only bench remains.
  return Bench(arguments);
}
