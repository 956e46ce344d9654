/*
 * Decides where data and saves live, and prepares an installed game's save folder.
 * ChooseGameFolders tries the --data folder, then the program's folder, then the installed data
 * path beside it. It tests each with HoldsGameArchives and keeps every folder it tried in lookedIn
 * for MissingArchivesMessage. PlayerSaveFolder picks the save folder from the environment values
 * given, and PrepareSaveFolder makes that folder and copies the shipped saves into it.
 */
#include "app/game_folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "save/regular_file.h"
#include "save/save_folder.h"
#include "save/save_writer.h"
#include "services/kit_start.h"

#ifndef VORTANE_INSTALLED_DATA_PATH
#define VORTANE_INSTALLED_DATA_PATH "../share/vortane"
#endif

namespace {

namespace fs = std::filesystem;

// The installed data folder, from the folder the program is installed in. The build
// works it out from the install folders, so it holds for any prefix.
constexpr const char* kInstalledDataPath = VORTANE_INSTALLED_DATA_PATH;
constexpr const char* kSaveFolderName = "vortane";
constexpr const char* kDefaultDataHome = ".local/share";
// The base directory rules ask for folders made on the user's behalf to be theirs alone.
constexpr mode_t kPrivateFolderMode = 0700;

// fs::absolute gives an empty path on error, and then the given folder is used unchanged. The
// trailing slash is dropped except for "/" itself, so "data/" becomes the current folder followed
// by "/data".
std::string AbsoluteFolder(const fs::path& folder) {
  std::error_code ignored;
  const fs::path absolute = fs::absolute(folder, ignored);
  std::string text = (absolute.empty() ? folder : absolute).lexically_normal().string();
  if (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

bool IsAbsoluteText(const char* text) { return text != nullptr && text[0] == '/'; }

// Example with last set to " and ": {"a", "b", "c"} gives "a, b and c". A single item stands
// alone, and no items give the empty string.
std::string JoinedForPeople(const std::vector<std::string>& items, const char* last) {
  std::string text;
  for (size_t k = 0; k < items.size(); ++k) {
    if (k > 0) text += k + 1 == items.size() ? last : ", ";
    text += items[k];
  }
  return text;
}

bool IsFolder(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Each missing folder of the path, from the root down.
bool MakeFolders(const std::string& folder, std::string* error) {
  std::string made;
  // The parts of an absolute path start with "/", so made grows as "/", "/home", "/home/p" and so
  // on. Folders that already exist keep their mode, and only new ones get kPrivateFolderMode. An
  // EEXIST from mkdir is accepted when the path is by then a folder.
  for (const fs::path& part : fs::path(folder)) {
    made = (fs::path(made) / part).string();
    if (IsFolder(made)) continue;
    if (::mkdir(made.c_str(), kPrivateFolderMode) != 0 && !(errno == EEXIST && IsFolder(made))) {
      *error = "cannot make the save folder '" + folder + "': " + made + ": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

}  // namespace

std::vector<std::string> GameArchiveFileNames() {
  std::vector<std::string> names;
  for (const char* folder : kGameArchiveFolders) names.push_back(std::string(folder) + "." + kArchiveExtension);
  return names;
}

bool HoldsGameArchives(const std::string& folder) {
  for (const std::string& name : GameArchiveFileNames()) {
    if (IsRegularFile((fs::path(folder) / name).c_str())) return true;
  }
  return false;
}

GameFolders ChooseGameFolders(const std::string& dataOption, const std::string& programFolder) {
  GameFolders folders;
  // The --data folder is used even without archives. dataFolder keeps it as given, possibly
  // relative, while lookedIn holds its absolute form.
  if (!dataOption.empty()) {
    folders.dataFolder = dataOption;
    folders.lookedIn = {AbsoluteFolder(dataOption)};
    folders.layout = HoldsGameArchives(dataOption) ? FolderLayout::GivenFolder : FolderLayout::NoArchives;
    return folders;
  }
  const std::string buildFolder = AbsoluteFolder(programFolder.empty() ? fs::path(".") : fs::path(programFolder));
  folders.dataFolder = buildFolder;
  folders.lookedIn = {buildFolder};
  if (HoldsGameArchives(buildFolder)) {
    folders.layout = FolderLayout::BuildFolder;
    return folders;
  }
  // With no program folder known, there is no installed path to try; dataFolder stays the current
  // folder and the layout stays NoArchives.
  if (programFolder.empty()) return folders;
  const std::string installed = AbsoluteFolder(fs::path(programFolder) / kInstalledDataPath);
  folders.lookedIn.push_back(installed);
  if (HoldsGameArchives(installed)) {
    folders.layout = FolderLayout::Installed;
    folders.dataFolder = installed;
  }
  return folders;
}

std::string MissingArchivesMessage(const GameFolders& folders) {
  return "no data archives found: " + JoinedForPeople(GameArchiveFileNames(), " and ") + " are missing from " +
         JoinedForPeople(folders.lookedIn, " and ") + " (give the folder that holds them with --data)";
}

std::string PlayerSaveFolder(const char* xdgDataHome, const char* home) {
  if (IsAbsoluteText(xdgDataHome)) return AbsoluteFolder(fs::path(xdgDataHome) / kSaveFolderName);
  if (IsAbsoluteText(home)) return AbsoluteFolder(fs::path(home) / kDefaultDataHome / kSaveFolderName);
  return "";
}

bool PrepareSaveFolder(const std::string& saveFolder, const std::string& dataFolder, std::string* error) {
  if (!MakeFolders(saveFolder, error)) return false;
  // Save files that the data folder does not ship are skipped. The first copy that fails stops the
  // loop and leaves the earlier copies in place.
  for (SaveFile file : kAllSaveFiles) {
    const std::string shipped = (fs::path(dataFolder) / SaveFileName(file)).string();
    if (!IsRegularFile(shipped.c_str())) continue;
    const std::string own = (fs::path(saveFolder) / SaveFileName(file)).string();
    if (CopySaveFileIfMissing(shipped.c_str(), own.c_str()) == SaveFileCopy::Failed) {
      *error = "cannot copy '" + shipped + "' into the save folder '" + saveFolder + "'";
      return false;
    }
  }
  return true;
}
