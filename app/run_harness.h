// Watching and steering a run from outside: scripted input, a per-frame trace,
// screenshots and a frame limit, all driven from the end of every presented frame.
#pragma once

#include <string>

#include "app/command_line.h"
#include "app/input_script.h"
#include "services/trace_numbers.h"

// Opens the trace file and hooks into presentation. False (with error set) when the
// trace file cannot be written.
bool StartRunHarness(const LaunchOptions& options, InputScript script, std::string* error);
// Unhooks and closes the trace; reports on stderr any screenshot whose frame never came.
// False when the run must end with a failure: a trace write failed.
bool StopRunHarness();

// Frames presented within the run (up to the frame limit).
int FramesShownToTheHarness();

// Parts of the game add their own fields to each trace line: every writer appends
// ",\"name\":value" pairs to the line, in the order the writers were added.
using TraceFieldWriter = void (*)(std::string& line);
void AddTraceFieldWriter(TraceFieldWriter writer);
