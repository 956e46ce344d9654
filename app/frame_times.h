// How long the game worked on each frame, for benchmarks over real, replayed play: the
// processor time of the game's thread from the end of one presented frame's bookkeeping
// to the next present (logic, drawing and the present itself; not the trace or
// screenshots). Written as one line per frame, in milliseconds, when the run ends.
#pragma once

#include <string>

// Starts measuring for a run of at most `frames` frames (0: up to an hour's worth).
// False (with error set) when the file cannot be written.
bool StartFrameTimes(const std::string& path, int frames, std::string* error);
// Called first thing after a frame is presented, then when the harness is done with it.
void MarkFramePresented();
void MarkFrameWorkBegins();
// Writes the file; false when that fails.
bool StopFrameTimes();
