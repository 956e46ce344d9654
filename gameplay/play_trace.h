// The game's own fields of each trace line, written while a game exists.
#pragma once

#include <string>

// With objects on, every live enemy, bullet, shot and effect is listed too.
void SetTraceObjects(bool enabled);

// Appends "play", "player", "score", "pools", "settings", "music", "sounds", "held" and
// "latch" (and the object lists) to the line; outside a game, only "sounds" and "music".
void WritePlayTraceFields(std::string& line);
