/*
 * Writes and reads replays: text whose first line is the magic word and a version, then seed,
 * start, start-input, result, quit and end lines, page-read lines "WORD FRAME VALUE" and
 * held-action lines "FRAME KEYS". A Recorder is driven by BeginRecording, then the Record
 * functions, then EndRecording, which writes what is pending plus quit and end lines and closes
 * the file. Each change log holds one pending value, written only once a later frame arrives or
 * recording ends, and only if it differs from the last written. ParseReplay takes known lines
 * itself and hands the rest, in place, to the input-script parser.
 */
#include "save/replay_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "facts/stage_facts.h"
#include "save/language.h"

namespace {

using ChangeLog = ReplayChangeLog;
using Recorder = ReplayRecorder;

// The run's own replay, of --record.
Recorder commandLineRecorder;

// A member pointer lets one table both read and set an ActionFlags flag by its written key name.
struct ActionName {
  int32_t ActionFlags::*flag;
  const char* key;
};

// Entry i owns bit i of the action bits, and keys are written in this order, so subWeapon with up
// held gives "Z+UP"; names must stay distinct, since ParseKeys takes the first match.
constexpr ActionName kActionNames[] = {
    {&ActionFlags::subWeapon, "Z"},  {&ActionFlags::mainWeapon, "X"}, {&ActionFlags::barrier, "C"},
    {&ActionFlags::pause, "SPACE"},  {&ActionFlags::quit, "ESC"},     {&ActionFlags::up, "UP"},
    {&ActionFlags::down, "DOWN"},    {&ActionFlags::left, "LEFT"},    {&ActionFlags::right, "RIGHT"},
};
constexpr int kActionCount = static_cast<int>(std::size(kActionNames));

uint32_t ActionBits(const ActionFlags& held) {
  uint32_t bits = 0;
  for (int i = 0; i < kActionCount; ++i) {
    if (held.*kActionNames[i].flag != 0) bits |= uint32_t{1} << i;
  }
  return bits;
}

// The '+' goes in only after a name added by this call, as `line` may already hold text; no bits
// gives "-".
void AppendKeys(std::string& line, uint32_t actionBits) {
  const size_t start = line.size();
  for (int i = 0; i < kActionCount; ++i) {
    if ((actionBits & (uint32_t{1} << i)) == 0) continue;
    if (line.size() > start) line += '+';
    line += kActionNames[i].key;
  }
  if (line.size() == start) line += '-';
}

// 24 characters hold any long long in base 10 or 16. The "0x" goes in before `start`, so only the
// digits are uppercased: 30 in base 16 becomes "0x1E", keeping the lowercase prefix ParseValue
// looks for.
void AppendNumber(std::string& line, long long value, int base = 10) {
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, value, base);
  if (base == 16) line += "0x";
  const size_t start = line.size();
  line.append(text, result.ptr);
  // Scan codes are written as the options file writes them, 0x1E.
  std::transform(line.begin() + static_cast<long>(start), line.end(), line.begin() + static_cast<long>(start),
                 [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c; });
}

// One failed write ends the recording: the message, then the run ends as it does when the
// trace cannot be written, and the replay is left as far as it got.
void FailRecording(Recorder& recorder) {
  // strerror(errno) is evaluated before fclose runs, so the message names the failed call's error.
  std::fprintf(stderr, "vortane: cannot write replay file '%s': %s\n", recorder.path.c_str(), std::strerror(errno));
  if (recorder.file != nullptr) std::fclose(recorder.file);
  // With the file gone every Record function returns early, and EndRecording reports the failure.
  recorder.file = nullptr;
  recorder.failed = true;
  if (recorder.failureEndsRun) KitRequestQuit();
}

// Each line goes out at once, so a run that is killed leaves every line it wrote.
void WriteLine(Recorder& recorder) {
  if (recorder.file == nullptr) return;
  if (std::fputs(recorder.line.c_str(), recorder.file) == EOF || std::fflush(recorder.file) != 0) {
    FailRecording(recorder);
  }
}

// Held lines have the input-script form "FRAME KEYS", e.g. "120 Z+UP", which lets ParseReplay pass
// them to ParseInputScript.
void WriteHeldLine(Recorder& recorder, int frame, uint32_t actionBits) {
  recorder.line.clear();
  AppendNumber(recorder.line, frame);
  recorder.line += ' ';
  AppendKeys(recorder.line, actionBits);
  recorder.line += '\n';
  WriteLine(recorder);
}

// Indexed by PageRead values; the same words begin the lines ParsePageRead accepts.
constexpr const char* kPageReadWords[kPageReadKinds] = {"keyboard", "pad", "language"};

// Keys and pad bits are numbers in hexadecimal; a language is its word of the options file.
void AppendReadValue(std::string& line, PageRead read, uint32_t value) {
  if (read == PageReadLanguage) {
    line += LanguageFileWord(static_cast<int32_t>(value));
  } else {
    AppendNumber(line, value, 16);
  }
}

// E.g. a keyboard value 0x2C read at frame 300 gives "keyboard 300 0x2C".
void WritePageReadLine(Recorder& recorder, PageRead read, int frame, uint32_t value) {
  recorder.line = kPageReadWords[read];
  recorder.line += ' ';
  AppendNumber(recorder.line, frame);
  recorder.line += ' ';
  AppendReadValue(recorder.line, read, value);
  recorder.line += '\n';
  WriteLine(recorder);
}

// The pending value of a log, if it is a change; `write` puts it into the file.
template <typename Write>
void WritePending(ChangeLog& log, Write write) {
  // Clearing pending first means a value equal to the last written is consumed, not kept for
  // later.
  if (!log.pending) return;
  log.pending = false;
  // A log's first value is written unless `written` is already set; after that a value equal to
  // lastWritten is dropped.
  if (log.written && log.pendingValue == log.lastWritten) return;
  write(log.pendingFrame, log.pendingValue);
  log.lastWritten = log.pendingValue;
  log.written = true;
}

void WriteHeldPending(Recorder& recorder) {
  WritePending(recorder.held, [&recorder](int frame, uint32_t bits) { WriteHeldLine(recorder, frame, bits); });
}

void WritePageReadPending(Recorder& recorder, PageRead read) {
  WritePending(recorder.pageReads[read],
               [&recorder, read](int frame, uint32_t value) { WritePageReadLine(recorder, read, frame, value); });
}

// Later notes in the same frame overwrite earlier ones, so only a frame's last value can be
// written.
void Note(ChangeLog& log, int frame, uint32_t value) {
  log.pending = true;
  log.pendingFrame = frame;
  log.pendingValue = value;
}

bool ParseWholeNumber(std::string_view text, long long low, long long high, long long* value, int base = 10) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value, base);
  // from_chars takes no '+' or leading space, and the whole text must be the number: "12 " and ""
  // fail, as does any value outside low to high.
  return error == std::errc() && end == text.data() + text.size() && *value >= low && *value <= high;
}

// A recorded value: hexadecimal after "0x", as written, or decimal.
bool ParseValue(std::string_view text, long long high, long long* value) {
  // The prefix must be the lowercase "0x" AppendNumber writes, and "0x" alone fails; the hex
  // digits may be either case.
  if (text.substr(0, 2) != "0x") return ParseWholeNumber(text, 0, high, value);
  return text.size() > 2 && ParseWholeNumber(text.substr(2), 0, high, value, 16);
}

std::string_view TakeLine(std::string_view& text) {
  const size_t newline = text.find('\n');
  std::string_view line = text.substr(0, newline);
  // After a final newline the rest is empty, so a file ending in "\n" gives no extra empty line; a
  // last line without one is still taken.
  text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
  // One carriage return is stripped, so files with CRLF line ends parse alike.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

bool ParseHeader(std::string_view line, int* version, std::string* error) {
  const std::string magic = std::string(kReplayMagic) + " ";
  if (line.substr(0, magic.size()) != magic) {
    *error = "not a replay file";
    return false;
  }
  const std::string_view text = line.substr(magic.size());
  for (int known = 1; known <= kReplayVersion; ++known) {
    // The version must read exactly as to_string writes it, so "01" or "2 " is refused.
    if (text == std::to_string(known)) {
      *version = known;
      return true;
    }
  }
  *error = "replay format version " + std::string(text) + " is not supported (this game plays versions 1 to " +
           std::to_string(kReplayVersion) + ")";
  return false;
}

// "FRAME REST": the frame number, and the rest in `rest`.
bool SplitFrame(std::string_view text, long long* frame, std::string_view* rest) {
  const size_t space = text.find(' ');
  if (space == std::string_view::npos) return false;
  *rest = text.substr(space + 1);
  // The frame is everything before the first space, 0 to INT32_MAX; a second space leaves `rest`
  // starting with a space, which the number parsers refuse.
  return ParseWholeNumber(text.substr(0, space), 0, INT32_MAX, frame);
}

bool ParseReadValue(std::string_view text, PageRead read, long long* value) {
  // A keyboard value is one byte and a pad value any 32 bits; the language entry is unused,
  // language words being checked below.
  static constexpr long long kHighest[kPageReadKinds] = {0xFF, UINT32_MAX, 0};
  if (read != PageReadLanguage) return ParseValue(text, kHighest[read], value);
  *value = LanguageOfFileWord(std::string(text).c_str());
  return *value >= 0;
}

bool ParsePageRead(std::string_view text, PageRead read, Replay* replay, std::string* problem) {
  long long frame = 0;
  long long value = 0;
  std::string_view rest;
  if (!SplitFrame(text, &frame, &rest) || !ParseReadValue(rest, read, &value)) {
    *problem = std::string("bad ") + kPageReadWords[read] + " line";
    return false;
  }
  std::vector<RecordedRead>& reads = replay->pageReads[read];
  // Each kind's frames must rise strictly, which RecordedPageRead's binary search relies on.
  if (!reads.empty() && frame <= reads.back().frame) {
    *problem = "frames must increase";
    return false;
  }
  reads.push_back(RecordedRead{static_cast<int>(frame), static_cast<uint32_t>(value)});
  return true;
}

bool ParseQuit(std::string_view text, Replay* replay, std::string* problem) {
  long long frame = 0;
  long long pump = 0;
  std::string_view rest;
  if (!SplitFrame(text, &frame, &rest) || !ParseWholeNumber(rest, 1, INT32_MAX, &pump)) {
    *problem = "bad quit line";
    return false;
  }
  // A later quit line replaces an earlier one.
  replay->quit = PumpPosition{static_cast<int>(frame), static_cast<int>(pump)};
  return true;
}

// Key names joined by '+', or "-" for none, as AppendKeys writes them.
bool ParseKeys(std::string_view text, ActionFlags* actions) {
  *actions = ActionFlags{};
  if (text == "-") return true;
  while (!text.empty()) {
    const size_t plus = text.find('+');
    const std::string_view name = text.substr(0, plus);
    const auto named = std::find_if(std::begin(kActionNames), std::end(kActionNames),
                                    [name](const ActionName& action) { return name == action.key; });
    if (named == std::end(kActionNames)) return false;
    (*actions).*(named->flag) = 1;
    if (plus == std::string_view::npos) return true;
    text = text.substr(plus + 1);
    // A trailing '+' is refused, and a leading one fails as an empty name; repeated names such as
    // "Z+Z" are accepted.
    if (text.empty()) return false;
  }
  // Reached only for empty text: an empty list is not "-" and is refused.
  return false;
}

bool ParseStartInput(std::string_view text, Replay* replay, std::string* problem) {
  const size_t space = text.find(' ');
  // Split at the first space: "Z -" gives held Z and no latched actions; any further space lands
  // in the latch list and fails it.
  if (space == std::string_view::npos || !ParseKeys(text.substr(0, space), &replay->startHeld) ||
      !ParseKeys(text.substr(space + 1), &replay->startLatch)) {
    *problem = "bad start-input line";
    return false;
  }
  replay->hasStartInput = true;
  return true;
}

bool ParseResult(std::string_view text, Replay* replay, std::string* problem) {
  long long stage = 0;
  long long score = 0;
  std::string_view rest;
  // SplitFrame parses the stage here, the first number, then it is limited to the game's stages.
  if (!SplitFrame(text, &stage, &rest) || stage < 1 || stage > kStageCount ||
      !ParseWholeNumber(rest, 0, INT32_MAX, &score)) {
    *problem = "bad result line";
    return false;
  }
  replay->resultStage = static_cast<int>(stage);
  replay->resultScore = static_cast<int32_t>(score);
  return true;
}

// The fields that versions 2 and later know; false when the line is none of them.
bool ParseLaterVersionField(std::string_view line, Replay* replay, std::string* problem, bool* known) {
  *known = true;
  for (int read = 0; read < kPageReadKinds; ++read) {
    // A page-read kind is known only from the version that first keeps it; in older versions its
    // line goes to the input script.
    if (replay->version < FirstVersionKeeping(static_cast<PageRead>(read))) continue;
    const std::string word = std::string(kPageReadWords[read]) + " ";
    if (line.substr(0, word.size()) == word) {
      return ParsePageRead(line.substr(word.size()), static_cast<PageRead>(read), replay, problem);
    }
  }
  // Quit lines are known from the first page-read version on, the only versions that reach this
  // function.
  if (line.substr(0, 5) == "quit ") return ParseQuit(line.substr(5), replay, problem);
  if (replay->version >= kFirstGameRecordingVersion) {
    if (line.substr(0, 12) == "start-input ") return ParseStartInput(line.substr(12), replay, problem);
    if (line.substr(0, 7) == "result ") return ParseResult(line.substr(7), replay, problem);
  }
  *known = false;
  // An unknown line is no error here: the input script decides on it.
  return true;
}

// "seed", "start" and "end" lines, and those of later versions; `known` is false when the
// line is none of them.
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
    // The rest of the line is kept as it stands, even empty; a repeated seed, end or start line
    // replaces the earlier one.
    replay->startArguments = std::string(line.substr(6));
    return true;
  }
  if (replay->version >= kFirstPageReadVersion) return ParseLaterVersionField(line, replay, problem, known);
  *known = false;
  return true;
}

}  // namespace

std::string HeldActionsAsKeys(const ActionFlags& held) {
  std::string keys;
  AppendKeys(keys, ActionBits(held));
  return keys;
}

bool ParseReplay(const std::string& text, Replay* replay, std::string* error) {
  *replay = Replay{};
  std::string_view rest = text;
  if (!ParseHeader(TakeLine(rest), &replay->version, error)) return false;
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
    // Every line, known or not, ends in a newline here, so the count of lines matches the file.
    inputLines += '\n';
  }
  if (!ParseInputScript("\n" + inputLines, &replay->script, error)) return false;
  return true;
}

bool LoadReplay(const std::string& path, Replay* replay, std::string* error) {
  std::string contents;
  if (!ReadScriptFile(path, &contents, error, "replay")) return false;
  // Parse errors gain the path; ReadScriptFile's own messages pass on as they are.
  if (!ParseReplay(contents, replay, error)) {
    *error = path + ": " + *error;
    return false;
  }
  return true;
}

uint32_t RecordedPageRead(const std::vector<RecordedRead>& reads, int frame) {
  const auto after = std::upper_bound(reads.begin(), reads.end(), frame,
                                      [](int wanted, const RecordedRead& read) { return wanted < read.frame; });
  // The last read at or before `frame`, or 0 before the first: with reads at 10 and 50, frame 30
  // gives the value read at 10 and frame 5 gives 0.
  return after == reads.begin() ? 0 : std::prev(after)->value;
}

bool BeginRecording(Recorder& recorder, const std::string& path, uint32_t seed, const std::string& startArguments,
                    std::string* error) {
  // failureEndsRun is the one setting kept across the reset; everything else starts afresh.
  const bool failureEndsRun = recorder.failureEndsRun;
  recorder = Recorder{};
  recorder.failureEndsRun = failureEndsRun;
  recorder.path = path;
  for (ChangeLog& log : recorder.pageReads) log.written = true;  // a reader starts from 0
  // Mode "w" creates or empties the file, without the regular-file check the save files get.
  recorder.file = std::fopen(path.c_str(), "w");
  if (recorder.file == nullptr) {
    *error = "cannot write replay file '" + path + "'";
    return false;
  }
  // Header, seed and the optional start line go out as a single write.
  recorder.line = std::string(kReplayMagic) + " " + std::to_string(kReplayVersion) + "\nseed " +
                  std::to_string(seed) + "\n";
  if (!startArguments.empty()) recorder.line += "start " + startArguments + "\n";
  WriteLine(recorder);
  return true;
}

void RecordStartInput(Recorder& recorder, const ActionFlags& held, const ActionFlags& latch) {
  recorder.line = "start-input ";
  AppendKeys(recorder.line, ActionBits(held));
  recorder.line += ' ';
  AppendKeys(recorder.line, ActionBits(latch));
  recorder.line += '\n';
  WriteLine(recorder);
  // The held actions of the first frame are the start input's.
  recorder.held.written = true;
  // With these bits as the last written, a first held note equal to them adds no line beyond the
  // frame-0 line below.
  recorder.held.lastWritten = ActionBits(held);
  WriteHeldLine(recorder, 0, ActionBits(held));
}

void RecordHeldActionsTo(Recorder& recorder, int frame, const ActionFlags& held) {
  if (recorder.file == nullptr) return;
  // A pending value is written only when a different frame arrives, so calls within one frame just
  // replace it.
  if (recorder.held.pending && recorder.held.pendingFrame != frame) WriteHeldPending(recorder);
  Note(recorder.held, frame, ActionBits(held));
}

void RecordPageReadTo(Recorder& recorder, int frame, PageRead read, uint32_t value) {
  if (recorder.file == nullptr) return;
  ChangeLog& log = recorder.pageReads[read];
  if (log.pending && log.pendingFrame != frame) WritePageReadPending(recorder, read);
  Note(log, frame, value);
}

void RecordResult(Recorder& recorder, int stage, int32_t score) {
  if (recorder.file == nullptr) return;
  // Pending held actions go out first, so the result line follows every held line before it.
  WriteHeldPending(recorder);
  recorder.line = "result ";
  AppendNumber(recorder.line, stage);
  recorder.line += ' ';
  AppendNumber(recorder.line, score);
  recorder.line += '\n';
  WriteLine(recorder);
}

bool EndRecording(Recorder& recorder, int framesPresented) {
  // A recording that never opened a file or already failed has none; the result still tells
  // whether a write failed.
  if (recorder.file == nullptr) return !recorder.failed;
  WriteHeldPending(recorder);
  for (int read = 0; read < kPageReadKinds; ++read) WritePageReadPending(recorder, static_cast<PageRead>(read));
  if (recorder.quit.frame >= 0) {
    recorder.line = "quit ";
    AppendNumber(recorder.line, recorder.quit.frame);
    recorder.line += ' ';
    AppendNumber(recorder.line, recorder.quit.pump);
    recorder.line += '\n';
    WriteLine(recorder);
  }
  // The file is checked again because any write above may have failed and closed it.
  if (framesPresented > 0 && recorder.file != nullptr) {
    recorder.line = "end ";
    AppendNumber(recorder.line, framesPresented);
    recorder.line += '\n';
    WriteLine(recorder);
  }
  if (recorder.file != nullptr && std::fclose(recorder.file) != 0) {
    // The file is cleared before FailRecording so it is not closed a second time.
    recorder.file = nullptr;
    FailRecording(recorder);
  }
  recorder.file = nullptr;
  return !recorder.failed;
}

bool BeginReplayRecording(const std::string& path, uint32_t seed, const std::string& startArguments,
                          std::string* error) {
  return BeginRecording(commandLineRecorder, path, seed, startArguments, error);
}

void RecordHeldActions(int frame, const ActionFlags& held) { RecordHeldActionsTo(commandLineRecorder, frame, held); }

void RecordPageRead(int frame, PageRead read, uint32_t value) {
  RecordPageReadTo(commandLineRecorder, frame, read, value);
}

void RecordOutsideQuit(PumpPosition seen) {
  // Only the first quit seen while a file is open is kept.
  if (commandLineRecorder.file != nullptr && commandLineRecorder.quit.frame < 0) commandLineRecorder.quit = seen;
}

bool ReplayRecordingFailed() { return commandLineRecorder.failed; }

bool EndReplayRecording(int framesPresented) { return EndRecording(commandLineRecorder, framesPresented); }
