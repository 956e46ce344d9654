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
// Version 4 adds, for a game recorded from the title's menus,
//   start-input HELD LATCH   the actions held and the presses already taken as the game's first
//                     frame was made (the menu's confirming press may still be held), as
//                     input-script key names, "-" for none
//   result STAGE SCORE  the stage the game reached and its score when it ended
// Version 1 files are still read, and played as before: their key pages read the keys held.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "save/input_script.h"
#include "platform/harness.h"
#include "services/input.h"

constexpr const char* kReplayMagic = "VORTANE-REPLAY";
constexpr int kReplayVersion = 4;  // the version written; every version from 1 up to it is read
constexpr int kFirstPageReadVersion = 2;
constexpr int kFirstLanguageVersion = 3;
constexpr int kFirstGameRecordingVersion = 4;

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
  bool hasStartInput = false;
  ActionFlags startHeld{};
  ActionFlags startLatch{};
  int resultStage = 0;  // 0: no result line
  int32_t resultScore = 0;
};

bool ParseReplay(const std::string& text, Replay* replay, std::string* error);
bool LoadReplay(const std::string& path, Replay* replay, std::string* error);

// What a key page read while frame `frame` was made: the value of the last read recorded at
// or before that frame, 0 before the first.
uint32_t RecordedPageRead(const std::vector<RecordedRead>& reads, int frame);

// A value written as a line only where it changes; of several in one frame the last counts.
struct ReplayChangeLog {
  bool pending = false;  // a frame's value not written yet
  int pendingFrame = 0;
  uint32_t pendingValue = 0;
  bool written = false;  // lastWritten is what a reader holds now
  uint32_t lastWritten = 0;
};

// One replay being written.
struct ReplayRecorder {
  std::FILE* file = nullptr;
  std::string path;
  bool failed = false;
  bool failureEndsRun = true;  // a run's own replay; a kept game's replay is only given up
  ReplayChangeLog held;
  ReplayChangeLog pageReads[kPageReadKinds];
  PumpPosition quit{-1, 0};
  std::string line;  // reused, so that recording allocates nothing once it runs
};

// Recording: Begin writes the header; every PollInput reports the held actions of the frame
// being made, every key page its reads; End writes the frame count and closes the file.
// Begin fails (with error set) when the file cannot be opened. A write that fails says so in
// one line on stderr and ends the run, as a failed trace write does; End is then false.
// These work on the run's own replay (--record).
bool BeginReplayRecording(const std::string& path, uint32_t seed, const std::string& startArguments,
                          std::string* error);
void RecordHeldActions(int frame, const ActionFlags& held);
void RecordPageRead(int frame, PageRead read, uint32_t value);
void RecordOutsideQuit(PumpPosition seen);
bool ReplayRecordingFailed();
bool EndReplayRecording(int framesPresented);

// The same for any recorder. A game recorded from the menus begins with its start input and
// language and ends with its result.
bool BeginRecording(ReplayRecorder& recorder, const std::string& path, uint32_t seed,
                    const std::string& startArguments, std::string* error);
void RecordStartInput(ReplayRecorder& recorder, const ActionFlags& held, const ActionFlags& latch);
void RecordHeldActionsTo(ReplayRecorder& recorder, int frame, const ActionFlags& held);
void RecordPageReadTo(ReplayRecorder& recorder, int frame, PageRead read, uint32_t value);
void RecordResult(ReplayRecorder& recorder, int stage, int32_t score);
bool EndRecording(ReplayRecorder& recorder, int framesPresented);

// The input-script key names of a set of held actions ("-" when none).
std::string HeldActionsAsKeys(const ActionFlags& held);
