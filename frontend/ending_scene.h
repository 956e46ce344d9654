// The parts of the ending scene, each its own frame loop.
#pragma once

// Runs the whole ending, narration then staff roll; returns once Scene names the next
// scene, or when the loop may not go on.
void EndingScene();

// One line of the epilogue at the bottom of a black screen, for 300 frames or until a fresh
// press of Z.
void ShowNarrationLine(const char* shiftJisText);

// The staff roll, scrolling up until it stands at its end and a fresh Z press leaves it.
void RunStaffRoll();
