/*
 * Writes and reads replay text. One file-scope recorder writes the header, a "FRAME KEYS" line
 * wherever the held actions change, and the frame count. The parser checks the header, takes the
 * seed, start and end lines, and hands all other lines to the input-script parser. Calls go Begin,
 * any number of RecordHeldActions, then End; without an open file they do nothing.
 */
#include "app/replay.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace {

// A frame's held set is kept back until a report for another frame or End arrives, so only a
// frame's last report counts.
struct Recorder {
  std::FILE* file = nullptr;
  bool pending = false;  // a frame's held set not written yet
  int pendingFrame = 0;
  ActionFlags pendingHeld{};
  bool written = false;  // at least one input line is in the file
  // A flushed set equal to this is skipped, so lines appear only where the actions change. The
  // first set is always written, even when it is "-".
  ActionFlags lastWritten{};
};

Recorder recorder;

// Covers the nine flags HeldActionsAsKeys names; a flag missed here would drop its changes.
bool SameActions(const ActionFlags& a, const ActionFlags& b) {
  return a.subWeapon == b.subWeapon && a.mainWeapon == b.mainWeapon && a.barrier == b.barrier &&
         a.pause == b.pause && a.quit == b.quit && a.up == b.up && a.down == b.down &&
         a.left == b.left && a.right == b.right;
}

void WritePending() {
  if (!recorder.pending) return;
  recorder.pending = false;
  if (recorder.written && SameActions(recorder.pendingHeld, recorder.lastWritten)) return;
  std::fprintf(recorder.file, "%d %s\n", recorder.pendingFrame,
               HeldActionsAsKeys(recorder.pendingHeld).c_str());
  recorder.lastWritten = recorder.pendingHeld;
  recorder.written = true;
}

bool ParseWholeNumber(std::string_view text, long long low, long long high, long long* value) {
  // The whole text must parse: "12x", a leading space or "+5" fail, as do values outside
  // low..high.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return error == std::errc() && end == text.data() + text.size() && *value >= low && *value <= high;
}

std::string_view TakeLine(std::string_view& text) {
  const size_t newline = text.find('\n');
  std::string_view line = text.substr(0, newline);
  text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
  // Drops a '\r' so that files with CRLF line endings read the same.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

bool ParseHeader(std::string_view line, std::string* error) {
  const std::string magic = std::string(kReplayMagic) + " ";
  if (line.substr(0, magic.size()) != magic) {
    *error = "not a replay file";
    return false;
  }
  const std::string_view version = line.substr(magic.size());
  if (version != std::to_string(kReplayVersion)) {
    *error = "replay format version " + std::string(version) + " is not supported (this game plays version " +
             std::to_string(kReplayVersion) + ")";
    return false;
  }
  return true;
}

// "seed", "start" and "end" lines; false when the line is none of them.
bool ParseReplayField(std::string_view line, Replay* replay, std::string* problem, bool* known) {
  long long number = 0;
  *known = true;
  if (line.substr(0, 5) == "seed ") {
    if (ParseWholeNumber(line.substr(5), 0, UINT32_MAX, &number)) {
      replay->seed = static_cast<uint32_t>(number);
      return true;
    }
    *problem = "bad seed";
    return false;
  }
  if (line.substr(0, 4) == "end ") {
    if (ParseWholeNumber(line.substr(4), 1, INT32_MAX, &number)) {
      replay->frames = static_cast<int>(number);
      return true;
    }
    *problem = "bad frame count";
    return false;
  }
  if (line.substr(0, 6) == "start ") {
    replay->startArguments = std::string(line.substr(6));
    return true;
  }
  *known = false;
  return true;
}

}  // namespace

std::string HeldActionsAsKeys(const ActionFlags& held) {
  struct Named {
    int32_t ActionFlags::*flag;
    const char* key;
  };
  static constexpr Named kNames[] = {
      {&ActionFlags::subWeapon, "Z"},  {&ActionFlags::mainWeapon, "X"}, {&ActionFlags::barrier, "C"},
      {&ActionFlags::pause, "SPACE"},  {&ActionFlags::quit, "ESC"},     {&ActionFlags::up, "UP"},
      {&ActionFlags::down, "DOWN"},    {&ActionFlags::left, "LEFT"},    {&ActionFlags::right, "RIGHT"},
  };
  std::string keys;
  for (const Named& named : kNames) {
    if (held.*named.flag == 0) continue;
    if (!keys.empty()) keys += '+';
    keys += named.key;
  }
  // For example, subWeapon and up held give "Z+UP"; any nonzero flag counts as held.
  return keys.empty() ? "-" : keys;
}

bool ParseReplay(const std::string& text, Replay* replay, std::string* error) {
  *replay = Replay{};
  std::string_view rest = text;
  if (!ParseHeader(TakeLine(rest), error)) return false;
  std::string inputLines;
  int lineNumber = 1;
  while (!rest.empty()) {
    const std::string_view line = TakeLine(rest);
    ++lineNumber;
    std::string problem;
    bool known = false;
    if (!ParseReplayField(line, replay, &problem, &known)) {
      *error = "line " + std::to_string(lineNumber) + ": " + problem;
      return false;
    }
    // Input lines keep their place so the script's own messages name the right line.
    inputLines.append(known ? std::string_view{} : line);
    inputLines += '\n';
  }
  if (!ParseInputScript("\n" + inputLines, &replay->script, error)) return false;
  return true;
}

bool LoadReplay(const std::string& path, Replay* replay, std::string* error) {
  std::string contents;
  if (!ReadScriptFile(path, &contents, error, "replay")) return false;
  if (!ParseReplay(contents, replay, error)) {
    *error = path + ": " + *error;
    return false;
  }
  return true;
}

bool BeginReplayRecording(const std::string& path, uint32_t seed, const std::string& startArguments,
                          std::string* error) {
  recorder = Recorder{};
  recorder.file = std::fopen(path.c_str(), "w");
  if (recorder.file == nullptr) {
    *error = "cannot write replay file '" + path + "'";
    return false;
  }
  std::fprintf(recorder.file, "%s %d\nseed %u\n", kReplayMagic, kReplayVersion, seed);
  // A run without start options writes no start line; reading it back leaves startArguments empty
  // either way.
  if (!startArguments.empty()) std::fprintf(recorder.file, "start %s\n", startArguments.c_str());
  return true;
}

void RecordHeldActions(int frame, const ActionFlags& held) {
  if (recorder.file == nullptr) return;
  if (recorder.pending && recorder.pendingFrame != frame) WritePending();
  recorder.pending = true;
  recorder.pendingFrame = frame;
  recorder.pendingHeld = held;
}

void EndReplayRecording(int framesPresented) {
  if (recorder.file == nullptr) return;
  WritePending();
  // The parser accepts end counts from 1 up, so a count of zero or less writes no line and reads
  // back as frames 0.
  if (framesPresented > 0) std::fprintf(recorder.file, "end %d\n", framesPresented);
  std::fclose(recorder.file);
  // Later record and end calls then do nothing until Begin opens a file.
  recorder.file = nullptr;
}
