// Where the player's save files are kept. A game run from its build folder, or given a
// data folder, keeps them beside its data, in the current folder; an installed game keeps
// them in the player's own folder, as nothing under the installation is the player's.
#pragma once

#include <string_view>

enum class SaveFile { Settings, Ranking, PlayerOptions };

constexpr SaveFile kAllSaveFiles[] = {SaveFile::Settings, SaveFile::Ranking, SaveFile::PlayerOptions};

// The file's name alone ("save_data.dat", ...).
const char* SaveFileName(SaveFile file);

// Empty (the start) is the current folder. False, changing nothing, for a folder whose
// file paths would not fit a path of the system.
bool SetSaveFolder(std::string_view folder);

// The path the file is opened and saved under: its name in the save folder. Worked out by
// SetSaveFolder, so looking it up during play allocates nothing.
const char* SaveFilePath(SaveFile file);
