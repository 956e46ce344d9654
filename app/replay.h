// Replays: a run's seed, start options and the actions held in every frame, so that the
// run can be played again frame for frame.
//
// The file is text. Its first line names the format and its version; then
//   seed N            the random seed of the run
//   start WORDS       the command-line start options of a direct stage start (may be absent)
//   end N             how many frames the run presented (written when the run ends)
// and the held actions as input-script lines "FRAME KEYS", a line only where they change.
// Version 2 adds
//   keyboard F CODE   the assignable key the KEYBOARD page saw down while frame F was made
//                     (0 none), a line only where it changes
//   pad F BITS        the pad state the KEY SETTING page read while frame F was made, the same way
//   quit F P          the run was told to end from outside (window closed, a signal), seen by
//                     the Pth PumpMessages call made while frame F was made
// Version 3 adds
//   language F WORD   the language (japanese, english) the options file gave when it was read
//                     while frame F was made, a line only where it changes; before the first
//                     such line, and in every older replay, the story is told in Japanese
// Version 1 files are still read, and played as before: their key pages read the keys held.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/input_script.h"
#include "platform/harness.h"
#include "services/input.h"

constexpr const char* kReplayMagic = "VORTANE-REPLAY";
constexpr int kReplayVersion = 3;  // the version written; every version from 1 up to it is read
constexpr int kFirstPageReadVersion = 2;
constexpr int kFirstLanguageVersion = 3;

// The first replay version that keeps reads of this kind.
constexpr int FirstVersionKeeping(PageRead read) {
  return read == PageReadLanguage ? kFirstLanguageVersion : kFirstPageReadVersion;
}

// A value a key page read, from frame `frame` on until the next one.
struct RecordedRead {
  int frame;
  uint32_t value;
};

struct Replay {
  int version = kReplayVersion;
  uint32_t seed = 0;
  std::string startArguments;
  int frames = 0;  // 0 when the run did not end normally
  InputScript script;
  std::vector<RecordedRead> pageReads[kPageReadKinds];  // in increasing frame order
  PumpPosition quit{-1, 0};  // frame -1: the run was not told to end from outside
};

bool ParseReplay(const std::string& text, Replay* replay, std::string* error);
bool LoadReplay(const std::string& path, Replay* replay, std::string* error);

// What a key page read while frame `frame` was made: the value of the last read recorded at
// or before that frame, 0 before the first.
uint32_t RecordedPageRead(const std::vector<RecordedRead>& reads, int frame);

// Recording: Begin writes the header; every PollInput reports the held actions of the frame
// being made, every key page its reads; End writes the frame count and closes the file.
// Begin fails (with error set) when the file cannot be opened. A write that fails says so in
// one line on stderr and ends the run, as a failed trace write does; End is then false.
bool BeginReplayRecording(const std::string& path, uint32_t seed, const std::string& startArguments,
                          std::string* error);
void RecordHeldActions(int frame, const ActionFlags& held);
void RecordPageRead(int frame, PageRead read, uint32_t value);
void RecordOutsideQuit(PumpPosition seen);
bool ReplayRecordingFailed();
bool EndReplayRecording(int framesPresented);

// The input-script key names of a set of held actions ("-" when none).
std::string HeldActionsAsKeys(const ActionFlags& held);
