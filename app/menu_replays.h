// Games started from the title's menus (START, PRACTICE) are recorded as they are played and
// kept as replays once they return to the title; a replay chosen on the REPLAY page is
// played back here, as --replay plays it.
#pragma once

#include <cstdint>

#include "services/input.h"

// Whether games from the menus are recorded: not in a run that plays a replay itself.
void SetMenuGamesRecorded(bool recorded);

// The scene loop calls this before each scene it runs, with the scene it ran before: a
// game about to begin after the select screen is recorded from its first frame.
void BeginMenuGameIfStarting(int32_t previousScene);
// Every PollInput's held actions.
void RecordMenuGameHeldActions(const ActionFlags& held);
// After each scene: a recorded game that has come back to the title is kept.
void KeepMenuGameIfOver();
// The program is ending: a game still being recorded is dropped.
void DropMenuGame();

// The scene kSceneReplay: plays ChosenReplayPath, then back to the REPLAY page.
void PlayChosenReplay();
