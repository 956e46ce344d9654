// The stage script: what happens when in each stage, section by section.
#pragma once

#include <cstdint>

struct StageScriptState {
  int32_t waveFlag;  // 1 once a section's extra waves may come
};

extern StageScriptState StageScript;

// One frame of the current stage's script, then (unless frozen) the section clock and the
// background's scroll. The stages' event tables are not written yet: no events fire.
void RunStageScript();

// Moves on to the next section when the current one has run its length.
void CheckSectionEnd();
