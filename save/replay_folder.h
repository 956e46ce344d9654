// The games kept as replays: the last ones played from the title's menus, in a folder
// "replays" beside the save files. Each is named by the local date and time its game ended
// ("2026-12-15_02-14-33.replay"); only files named so are ever removed, so a replay renamed
// by the player is kept for good.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

constexpr int kKeptReplays = 20;

// The folder's path ("replays" in the save folder).
std::string ReplayFolderPath();

// The name a game ending at `when` is kept under: "YYYY-MM-DD_HH-MM-SS.replay", with "-2",
// "-3", ... before ".replay" when a file of that name is already in `folder`.
std::string KeptReplayName(const std::string& folder, std::time_t when);

// True for a name KeptReplayName gives.
bool IsKeptReplayName(const std::string& name);

// Removes the oldest of the kept-named replays until kKeptReplays are left.
void RemoveReplaysBeyondTheLast(const std::string& folder);

// The ".replay" files of the folder, newest first (by modification time, then by name), at
// most `most`.
struct ReplayFileEntry {
  std::string path;
  std::time_t modified;
};
std::vector<ReplayFileEntry> NewestReplayFiles(const std::string& folder, int most);
