// Replays: a run's seed, start options and the actions held in every frame, so that the
// run can be played again frame for frame.
//
// The file is text. Its first line names the format and its version; then
//   seed N            the random seed of the run
//   start WORDS       the command-line start options of a direct stage start (may be absent)
//   end N             how many frames the run presented (written when the run ends)
// and the held actions as input-script lines "FRAME KEYS", a line only where they change.
#pragma once

#include <cstdint>
#include <string>

#include "app/command_line.h"
#include "app/input.h"
#include "app/input_script.h"

constexpr const char* kReplayMagic = "VORTANE-REPLAY";
constexpr int kReplayVersion = 1;

struct Replay {
  uint32_t seed = 0;
  std::string startArguments;
  int frames = 0;  // 0 when the run did not end normally
  InputScript script;
};

bool ParseReplay(const std::string& text, Replay* replay, std::string* error);
bool LoadReplay(const std::string& path, Replay* replay, std::string* error);

// Recording: Begin writes the header; every PollInput reports the held actions of the frame
// being made; End writes the frame count and closes the file.
bool BeginReplayRecording(const std::string& path, uint32_t seed, const std::string& startArguments,
                          std::string* error);
void RecordHeldActions(int frame, const ActionFlags& held);
void EndReplayRecording(int framesPresented);

// The input-script key names of a set of held actions ("-" when none).
std::string HeldActionsAsKeys(const ActionFlags& held);
