// Scripted input: which keys and pad bits are held from which presented frame on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ScriptStep {
  int frame;                  // held from this frame on, until the next step
  std::vector<int> scanCodes; // keyboard keys
  uint32_t padBits;           // pad directions and buttons
  bool losesFocus = false;    // the window loses the focus as the step's frame is made
};

struct InputScript {
  std::vector<ScriptStep> steps;  // in increasing frame order
};

// Lines are "FRAME KEYS"; empty lines and lines starting with '#' are skipped. On failure
// error names the line and what is wrong with it.
bool ParseInputScript(std::string_view text, InputScript* script, std::string* error);
// Loading refuses anything but a regular file, and files larger than this: a script of
// a whole hour of play is far below it.
constexpr size_t kMaxInputScriptBytes = size_t{64} << 20;
bool LoadInputScript(const std::string& path, InputScript* script, std::string* error);

// The whole of a script-like file (an input script or a replay, named by `what` in the
// messages): only a regular file of at most kMaxInputScriptBytes is read.
bool ReadScriptFile(const std::string& path, std::string* contents, std::string* error, const char* what);

// The step in force while frame `frame` is being made, or nullptr before the first step.
const ScriptStep* ScriptStepForFrame(const InputScript& script, int frame);

// Hands the keys of that step to the platform, replacing the previous ones.
void ApplyScriptForFrame(const InputScript& script, int frame);
