/*
 * Finds, names and prunes the kept replay files in a "replays" folder beside the settings file.
 * KeptReplayName names a game by its local end time, and IsKeptReplayName accepts names of that
 * shape, so RemoveReplaysBeyondTheLast never touches a renamed file. Pruning and NewestReplayFiles
 * both list the folder through ReplayFiles, which sorts newest first.
 */
#include "save/replay_folder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "save/save_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kReplayExtension = ".replay";
constexpr const char* kReplayFolderName = "replays";
constexpr size_t kStampLength = 19;  // YYYY-MM-DD_HH-MM-SS

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "YYYY-MM-DD_HH-MM-SS": digits, with the separators in their places.
bool IsStamp(const std::string& text) {
  if (text.size() != kStampLength) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    // Positions 4, 7, 13 and 16 hold '-', position 10 the '_'; '0' marks a place that takes any
    // digit.
    const char wanted = i == 4 || i == 7 || i == 13 || i == 16 ? '-' : i == 10 ? '_' : '0';
    if (wanted == '0' ? !IsDigit(text[i]) : text[i] != wanted) return false;
  }
  return true;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::time_t ModifiedTime(const fs::directory_entry& entry) {
  struct stat info {};
  // A file whose time cannot be read counts as modified at 0, so it sorts oldest and is removed
  // first.
  return stat(entry.path().c_str(), &info) == 0 ? info.st_mtime : 0;
}

std::vector<ReplayFileEntry> ReplayFiles(const std::string& folder, bool keptNamesOnly) {
  std::vector<ReplayFileEntry> files;
  std::error_code failure;
  // A missing folder gives an empty list, and an error part way ends the listing with what was
  // found so far.
  for (fs::directory_iterator it(folder, failure), end; !failure && it != end; it.increment(failure)) {
    std::error_code typeFailure;
    if (!it->is_regular_file(typeFailure)) continue;
    const std::string name = it->path().filename().string();
    if (!EndsWith(name, kReplayExtension) || (keptNamesOnly && !IsKeptReplayName(name))) continue;
    files.push_back(ReplayFileEntry{it->path().string(), ModifiedTime(*it)});
  }
  std::sort(files.begin(), files.end(), [](const ReplayFileEntry& a, const ReplayFileEntry& b) {
    // Equal times fall back to the path, descending, so every listing gives the same order.
    return a.modified != b.modified ? a.modified > b.modified : a.path > b.path;
  });
  return files;
}

}  // namespace

std::string ReplayFolderPath() {
  const fs::path settings = SaveFilePath(SaveFile::Settings);
  // Before a save folder is set the settings path is a bare name with an empty parent, which gives
  // "replays" in the current folder.
  return (settings.parent_path() / kReplayFolderName).string();
}

std::string KeptReplayName(const std::string& folder, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  std::string name = std::string(stamp) + kReplayExtension;
  std::error_code failure;
  // A taken stamp tries "-2", "-3" and so on in turn; an error from exists counts as free and ends
  // the search.
  for (int copy = 2; fs::exists(fs::path(folder) / name, failure) && copy < 1000; ++copy) {
    name = std::string(stamp) + "-" + std::to_string(copy) + kReplayExtension;
  }
  return name;
}

bool IsKeptReplayName(const std::string& name) {
  if (!EndsWith(name, kReplayExtension)) return false;
  const std::string stem = name.substr(0, name.size() - std::string(kReplayExtension).size());
  if (IsStamp(stem)) return true;
  // A second game in the same second: "-N" after the stamp.
  if (stem.size() < kStampLength + 2 || stem[kStampLength] != '-' || !IsStamp(stem.substr(0, kStampLength))) {
    return false;
  }
  const std::string copy = stem.substr(kStampLength + 1);
  return std::all_of(copy.begin(), copy.end(), IsDigit) && copy[0] != '0';
}

void RemoveReplaysBeyondTheLast(const std::string& folder) {
  const std::vector<ReplayFileEntry> kept = ReplayFiles(folder, true);
  // The list is newest first, so every entry from index kKeptReplays on is older than those left.
  for (size_t i = kKeptReplays; i < kept.size(); ++i) {
    std::error_code ignored;
    fs::remove(kept[i].path, ignored);
  }
}

std::vector<ReplayFileEntry> NewestReplayFiles(const std::string& folder, int most) {
  std::vector<ReplayFileEntry> files = ReplayFiles(folder, false);
  if (static_cast<int>(files.size()) > most) files.resize(static_cast<size_t>(most));
  return files;
}
