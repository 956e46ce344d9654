/*
 * Holds the state behind the title's PRACTICE and REPLAY pages, which the title scene drives
 * through these functions. The practice rows keep their stage and difficulty in file-level
 * variables, and START copies them into PendingPractice for the select scene to pick up. The
 * replay page reads the newest replay files into a list, shown ten rows a page, with a 0-based
 * page number and 1-based cursor rows. ChooseReplay stores the picked path in ChosenReplayPath,
 * and ReopenReplayPage finds that path again in a fresh read.
 */
#include "frontend/title_game_pages.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/bitmap_text.h"
#include "frontend/help_line.h"
#include "frontend/menu_games.h"
#include "frontend/overlay_frame.h"
#include "facts/stage_facts.h"
#include "frontend/title_pages.h"
#include "save/player_options.h"
#include "save/replay_file.h"
#include "save/replay_folder.h"
#include "save/settings_file.h"
#include "services/scene.h"

// Stage 1 at difficulty 2 (NORMAL), not chosen; ConfirmPracticeRow sets it and the select scene
// clears chosen once it uses it.
PracticeChoice PendingPractice = {false, 1, 2};
std::string ChosenReplayPath;
// Read and cleared by the title scene at entry, which then opens the replay list through
// ReopenReplayPage.
bool TitleOpensOnReplays = false;

namespace {

enum PracticeItem : int32_t { PracticeStage = 1, PracticeDifficulty, PracticeStart };

constexpr int kHelpY = 430;
constexpr int kListTop = 90;
constexpr int kRowHeight = 30;

// These outlive the page: OpenPracticePage resets the difficulty but keeps the stage, clamped to
// what is offered.
int32_t practiceStage = 1;
int32_t practiceDifficulty = 2;

const char* DifficultyWord(int32_t value) {
  static constexpr const char* kNames[] = {"EASY", "NORMAL", "HARD", "ARCADE"};
  return value >= 1 && value <= 4 ? kNames[value - 1] : "";
}

// Meant for one step past either end: Wrapped(0, 1, 4) gives 4 and Wrapped(5, 1, 4) gives 1.
int32_t Wrapped(int32_t value, int32_t first, int32_t last) {
  if (value < first) return last;
  return value > last ? first : value;
}

// One line of the replay list, as read from its file.
struct ReplayListEntry {
  std::string path;
  bool playable = false;
  std::string when;        // "DEC 15 0214"
  std::string difficulty;  // or "DAMAGED"
  bool practice = false;
  int stage = 0;           // 0: not known
  int32_t score = -1;      // -1: not known
};

std::vector<ReplayListEntry> listed;
int32_t listPage = 0;  // 0-based

// The value after `option` among the start words, or "" when it is not there.
std::string StartWord(const std::string& words, const char* option) {
  std::istringstream stream(words);
  for (std::string word; stream >> word;) {
    // Only the first occurrence counts; an option that is the last word yields "". With "--stage 3
    // --difficulty 2", "--stage" gives "3".
    if (word == option) return stream >> word ? word : "";
  }
  return "";
}

bool HasStartWord(const std::string& words, const char* option) {
  std::istringstream stream(words);
  for (std::string word; stream >> word;) {
    if (word == option) return true;
  }
  return false;
}

std::string WhenText(std::time_t modified) {
  std::tm local{};
  localtime_r(&modified, &local);
  char text[32];
  // %b is the locale's month abbreviation; the transform below raises ASCII letters only, so "Dec"
  // becomes "DEC".
  std::strftime(text, sizeof text, "%b %d %H%M", &local);
  std::string upper = text;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
  return upper;
}

// Played back from the list are games: replays that start at a stage. A replay of a whole
// run from the title, or one that does not read, is listed but cannot be played here.
ReplayListEntry ReadEntry(const ReplayFileEntry& file) {
  ReplayListEntry entry;
  entry.path = file.path;
  entry.when = WhenText(file.modified);
  Replay replay;
  std::string error;
  const bool read = LoadReplay(file.path, &replay, &error);
  const std::string stageWord = read ? StartWord(replay.startArguments, "--stage") : "";
  const bool fromTitle = read && !HasStartWord(replay.startArguments, "--stage");
  // The stage word must be a single digit from 1 to kStageCount, so "0", "10" or a missing value
  // marks the entry DAMAGED, as does a file that fails to load.
  if (!read || fromTitle || stageWord.size() != 1 || stageWord[0] < '1' || stageWord[0] > '0' + kStageCount) {
    entry.difficulty = fromTitle ? "FROM TITLE" : "DAMAGED";
    return entry;
  }
  entry.playable = true;
  const std::string difficulty = StartWord(replay.startArguments, "--difficulty");
  // Anything but one digit from 1 to 4 leaves the difficulty column blank.
  entry.difficulty = difficulty.size() == 1 ? DifficultyWord(difficulty[0] - '0') : "";
  entry.practice = HasStartWord(replay.startArguments, "--practice");
  // A nonzero resultStage means the replay recorded where the game ended; only then is a score
  // shown, otherwise score stays -1 and DrawEntry skips it.
  entry.stage = replay.resultStage != 0 ? replay.resultStage : stageWord[0] - '0';
  if (replay.resultStage != 0) entry.score = replay.resultScore;
  return entry;
}

void ReadReplayList() {
  listed.clear();
  for (const ReplayFileEntry& file : NewestReplayFiles(ReplayFolderPath(), kKeptReplays)) {
    listed.push_back(ReadEntry(file));
  }
}

// Never less than one page, even for an empty list: 21 entries give (21 + 9) / 10 = 3 pages.
int32_t PageCount() { return std::max<int32_t>(1, (static_cast<int32_t>(listed.size()) + kReplaysPerPage - 1) / kReplaysPerPage); }

void DrawEntry(const ReplayListEntry& entry, int y) {
  DrawBitmapText(60, y, entry.when.c_str());
  DrawBitmapText(220, y, entry.difficulty.c_str());
  if (entry.practice) DrawBitmapText(310, y, "PRACTICE");
  if (entry.stage > 0) {
    char stage[16];
    std::snprintf(stage, sizeof stage, "ST%d", entry.stage);
    DrawBitmapText(432, y, stage);
  }
  if (entry.score >= 0) DrawBitmapNumber(480, y, entry.score);
}

}  // namespace

void OpenPracticePage(MenuStack& menu) {
  practiceDifficulty = Settings.difficulty >= 1 && Settings.difficulty <= 4 ? Settings.difficulty : 2;
  // An unset reachedStage still offers stage 1.
  practiceStage = std::clamp(practiceStage, 1, std::max(1, Options.reachedStage));
  PushMenuPage(menu, TitlePractice, kPracticeItems);
}

void DrawPracticePage(const MenuStack& menu) {
  FillScreenBlack();
  DrawBitmapText(230, 30, "PRACTICE");
  DrawBitmapText(80, 120, "STAGE");
  DrawBitmapText(80, 150, "DIFFICULT");
  DrawBitmapText(80, 180, "START");
  DrawBitmapNumber(340, 120, practiceStage);
  DrawBitmapText(340, 150, DifficultyWord(practiceDifficulty));
  DrawMenuCursor(40, 84 + 30 * CurrentCursor(menu));
  static constexpr const char* kHelp[] = {"A STAGE YOU HAVE REACHED  LEFT AND RIGHT",
                                          "HOW HARD ENEMIES FIGHT  NEVER RANKED HERE",
                                          "PLAYS THE STAGE ONCE  THEN BACK TO TITLE"};
  const int32_t row = CurrentCursor(menu);
  if (row >= 1 && row <= kPracticeItems) DrawHelpLine(kHelpY, kHelp[row - 1]);
}

void StepPracticeRow(int32_t row, int step) {
  // The stage wraps within the stages reached, from 1 up.
  if (row == PracticeStage) practiceStage = Wrapped(practiceStage + step, 1, std::max(1, Options.reachedStage));
  if (row == PracticeDifficulty) practiceDifficulty = Wrapped(practiceDifficulty + step, 1, 4);
}

bool ConfirmPracticeRow(int32_t row) {
  if (row != PracticeStart) return false;
  PendingPractice = PracticeChoice{true, practiceStage, practiceDifficulty};
  return true;
}

void OpenReplayPage(MenuStack& menu) {
  ReadReplayList();
  listPage = 0;
  PushMenuPage(menu, TitleReplays, ReplayPageItemCount());
}

void ReopenReplayPage(MenuStack& menu) {
  ReadReplayList();
  int32_t index = 0;
  for (size_t i = 0; i < listed.size(); ++i) {
    if (listed[i].path == ChosenReplayPath) index = static_cast<int32_t>(i);
  }
  // The list may have shrunk since the playback, so both page and row are capped. For index 23 the
  // page is 2 and the cursor row is 4.
  listPage = std::min(index / kReplaysPerPage, PageCount() - 1);
  PushMenuPage(menu, TitleReplays, ReplayPageItemCount());
  menu.cursor[menu.level] = std::min(index - listPage * kReplaysPerPage, ReplayPageItemCount() - 1) + 1;
}

int32_t ReplayPageItemCount() {
  const int32_t left = static_cast<int32_t>(listed.size()) - listPage * kReplaysPerPage;
  // At least 1, so an empty list still has one row for the cursor: 23 entries on page 2 leave 3
  // rows.
  return std::clamp(left, 1, kReplaysPerPage);
}

void TurnReplayPage(MenuStack& menu, int step) {
  const int32_t turned = Wrapped(listPage + step, 0, PageCount() - 1);
  // With a single page both ends wrap back to it, so nothing changes and the cursor stays where it
  // is.
  if (turned == listPage) return;
  listPage = turned;
  menu.cursor[menu.level] = 1;
  SetCurrentItemCount(menu, ReplayPageItemCount());
}

void DrawReplayPage(const MenuStack& menu) {
  FillScreenBlack();
  DrawBitmapText(250, 30, "REPLAY");
  if (listed.empty()) {
    DrawBitmapText(60, kListTop, "NO REPLAYS YET");
    DrawHelpLine(kHelpY, "EVERY GAME FROM THE TITLE IS KEPT HERE");
    return;
  }
  const size_t first = static_cast<size_t>(listPage) * kReplaysPerPage;
  for (size_t i = first; i < listed.size() && i < first + kReplaysPerPage; ++i) {
    DrawEntry(listed[i], kListTop + kRowHeight * static_cast<int>(i - first));
  }
  // Cursor row 1 sits 6 pixels above the first entry, and each further row 30 pixels lower.
  DrawMenuCursor(20, kListTop - 36 + kRowHeight * CurrentCursor(menu));
  char pages[32];
  std::snprintf(pages, sizeof pages, "PAGE %d OF %d", listPage + 1, PageCount());
  DrawBitmapText(240, 400, pages);
  DrawHelpLine(kHelpY, "Z PLAYS  X BACK  LEFT AND RIGHT TURN PAGES");
}

bool ChooseReplay(const MenuStack& menu) {
  const size_t index = static_cast<size_t>(listPage) * kReplaysPerPage + static_cast<size_t>(CurrentCursor(menu) - 1);
  // On an empty list the single cursor row gives index 0, which is past the end, so nothing is
  // chosen.
  if (index >= listed.size() || !listed[index].playable) return false;
  ChosenReplayPath = listed[index].path;
  return true;
}
