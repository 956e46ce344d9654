// The stage script: what happens when in each stage, section by section. Each stage's
// events are a table of their own (stages/stageN_script.cpp); this is what reads them.
#pragma once

#include <cstdint>

struct StageScriptState {
  int32_t waveFlag;         // 1 once a section's extra waves may come
  int32_t postBossTalkDone; // the conversation after the boss has been told this stage
};

extern StageScriptState StageScript;

// One frame of the current stage's script: the events of the section's current frame,
// then (unless frozen) the section clock and the background's scroll.
void RunStageScript();

// Moves on to the next section when the current one has run its length.
void CheckSectionEnd();
