// Watching and steering a run from outside: scripted input, a per-frame trace,
// screenshots and a frame limit, all driven from the end of every presented frame.
#pragma once

#include <string>

#include "app/command_line.h"
#include "save/input_script.h"
#include "services/trace_numbers.h"

// Opens the trace file and hooks into presentation. False (with error set) when the
// trace file cannot be written.
bool StartRunHarness(const LaunchOptions& options, InputScript script, std::string* error);
// Unhooks and closes the trace; reports on stderr any screenshot whose frame never came.
// False when the run must end with a failure: a trace write failed.
bool StopRunHarness();

// A replay played from the title's list: from `firstFrame` (a presented-frame count) on, its
// script drives the game in place of the run's own, which is now, like the real keyboard,
// the watching player's. The playback is over after `frames` frames (0: when the game
// ends), or as soon as the watching player holds `backKey`: PlaybackEndRequested is then set.
void BeginScriptPlayback(InputScript script, int firstFrame, int frames, int backKey);
void EndScriptPlayback();

// Frames presented within the run (up to the frame limit).
int FramesShownToTheHarness();

// Parts of the game add their own fields to each trace line: every writer appends
// ",\"name\":value" pairs to the line, in the order the writers were added.
using TraceFieldWriter = void (*)(std::string& line);
void AddTraceFieldWriter(TraceFieldWriter writer);
