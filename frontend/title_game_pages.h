// The title's PRACTICE and REPLAY pages.
#pragma once

#include <cstdint>

#include "frontend/menu_stack.h"

constexpr int32_t kPracticeItems = 3;  // STAGE, DIFFICULT, START
constexpr int32_t kReplaysPerPage = 10;

// PRACTICE: the stage and difficulty rows change with Left and Right; START goes on to the
// weapon select. Opening the page starts from the player's difficulty and the last stage
// chosen that is still offered.
void OpenPracticePage(MenuStack& menu);
void DrawPracticePage(const MenuStack& menu);
void StepPracticeRow(int32_t row, int step);
// True when the press on this row starts the practice.
bool ConfirmPracticeRow(int32_t row);

// REPLAY: the kept replays, newest first, ten a page; Left and Right turn the pages.
// Opening the page reads the folder again.
void OpenReplayPage(MenuStack& menu);
// Back on the list after a playback, at the replay that was played.
void ReopenReplayPage(MenuStack& menu);
void DrawReplayPage(const MenuStack& menu);
void TurnReplayPage(MenuStack& menu, int step);
int32_t ReplayPageItemCount();
// True when the replay under the cursor can be played; it is then ChosenReplayPath.
bool ChooseReplay(const MenuStack& menu);
