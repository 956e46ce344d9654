/*
 * Keeps the save files' paths, built once by SetSaveFolder into fixed buffers that SaveFilePath
 * hands out; with no folder set the bare names are used.
 */
#include "save/save_folder.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "save/player_options.h"
#include "save/ranking_file.h"
#include "save/settings_file.h"

namespace {

constexpr int kSaveFileCount = static_cast<int>(sizeof kAllSaveFiles / sizeof kAllSaveFiles[0]);

// Indexed by the SaveFile value, so this order must follow the enum's.
constexpr const char* kNames[kSaveFileCount] = {kSettingsFileName, kRankingFileName, kPlayerOptionsFileName};

bool folderSet = false;
char paths[kSaveFileCount][PATH_MAX];

int IndexOf(SaveFile file) { return static_cast<int>(file); }

}  // namespace

const char* SaveFileName(SaveFile file) { return kNames[IndexOf(file)]; }

bool SetSaveFolder(std::string_view folder) {
  if (folder.empty()) {
    folderSet = false;
    return true;
  }
  const std::string_view separator = folder.back() == '/' ? "" : "/";
  for (const char* name : kNames) {
    // Every path is checked before any is written, so a refused folder leaves the old paths in
    // use; >= keeps room for the terminating null.
    if (folder.size() + separator.size() + std::strlen(name) >= PATH_MAX) return false;
  }
  for (int k = 0; k < kSaveFileCount; ++k) {
    std::snprintf(paths[k], PATH_MAX, "%.*s%.*s%s", static_cast<int>(folder.size()), folder.data(),
                  static_cast<int>(separator.size()), separator.data(), kNames[k]);
  }
  folderSet = true;
  return true;
}

const char* SaveFilePath(SaveFile file) { return folderSet ? paths[IndexOf(file)] : kNames[IndexOf(file)]; }
