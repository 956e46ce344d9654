// The process's memory in the trace, for runs that check it stays flat over a whole game.
#pragma once

#include <string>

// Appends ,"memory":{"rssKb":N,"peakKb":M,"rotationCacheKb":C}: resident memory now and at
// its highest so far, in KiB, as the system reports them (0 where it does not), and how
// much of the fixed pool of rotated pictures has been filled so far (part of both).
void WriteMemoryTraceFields(std::string& line);
