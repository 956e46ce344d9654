// Where the game reads its data and keeps the player's saves. The first rule that applies:
//  1. `--data DIR`: both in DIR.
//  2. The data archives lie beside the program (its build folder): both there.
//  3. The data archives lie in the installed data folder relative to the program
//     (../share/vortane from its bin/): the data there, never written; the saves in the
//     player's own folder (PlayerSaveFolder), which start as copies of the shipped ones.
// Otherwise no archives were found, and the game does not start.
#pragma once

#include <string>
#include <vector>

enum class FolderLayout { GivenFolder, BuildFolder, Installed, NoArchives };

struct GameFolders {
  FolderLayout layout = FolderLayout::NoArchives;
  // The folder the game runs in: its data, and its saves unless installed. Without
  // archives anywhere, the --data folder or else the program's folder, for a run that
  // goes on without data.
  std::string dataFolder;
  std::vector<std::string> lookedIn;  // every folder searched for archives, absolute
};

// programFolder: the folder of the executable, or empty when unknown (then only the
// current folder counts as its build folder).
GameFolders ChooseGameFolders(const std::string& dataOption, const std::string& programFolder);

// The data archives' file names ("Data01.dat", ...).
std::vector<std::string> GameArchiveFileNames();

// True when `folder` holds at least one of the data archives as a regular file.
bool HoldsGameArchives(const std::string& folder);

// One line for the player: which archives are missing and where they were looked for.
std::string MissingArchivesMessage(const GameFolders& folders);

// An installed game's save folder, by the base directory rules for user data: under
// XDG_DATA_HOME, or under HOME/.local/share when XDG_DATA_HOME is unset, empty or relative
// (relative ones are to be ignored). Empty when neither gives an absolute folder.
std::string PlayerSaveFolder(const char* xdgDataHome, const char* home);

// Makes the save folder (missing parents included, private to the player) and copies into
// it each save file that `dataFolder` ships and the save folder does not have yet; nothing
// there is ever replaced. False with a one-line reason in *error.
bool PrepareSaveFolder(const std::string& saveFolder, const std::string& dataFolder, std::string* error);
