/*
 * Turns text scripts of "FRAME KEYS" lines into steps with strictly increasing frames, read from a
 * regular file under a size limit. Each frame, ApplyScriptForFrame takes the latest step at or
 * before that frame and passes its keys and pad bits to the kit's scripted input. Steps are
 * sorted, so the search can stop at the first later frame.
 */
#include "save/input_script.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>

#include "platform/harness.h"
#include "save/regular_file.h"

namespace {

struct KeyName {
  const char* name;
  int scanCode;  // 0 for pad bits
  uint32_t padBits;
};

// Lookup is exact and case-sensitive. An entry with scan code 0 adds only its pad bits; any other
// entry adds its scan code.
constexpr KeyName kKeyNames[] = {
    {"Z", 0x2C, 0},         {"X", 0x2D, 0},          {"C", 0x2E, 0},        {"SPACE", 0x39, 0},
    {"ESC", 0x01, 0},       {"UP", 0xC8, 0},         {"DOWN", 0xD0, 0},     {"LEFT", 0xCB, 0},
    {"RIGHT", 0xCD, 0},     {"PADDOWN", 0, 1},       {"PADLEFT", 0, 2},     {"PADRIGHT", 0, 4},
    {"PADUP", 0, 8},
    // Other keys a player may give to an action.
    {"A", 0x1E, 0},         {"B", 0x30, 0},          {"D", 0x20, 0},        {"E", 0x12, 0},
    {"F", 0x21, 0},         {"G", 0x22, 0},          {"H", 0x23, 0},        {"I", 0x17, 0},
    {"J", 0x24, 0},         {"K", 0x25, 0},          {"L", 0x26, 0},        {"M", 0x32, 0},
    {"N", 0x31, 0},         {"O", 0x18, 0},          {"P", 0x19, 0},        {"Q", 0x10, 0},
    {"R", 0x13, 0},         {"S", 0x1F, 0},          {"T", 0x14, 0},        {"U", 0x16, 0},
    {"V", 0x2F, 0},         {"W", 0x11, 0},          {"Y", 0x15, 0},        {"ENTER", 0x1C, 0},
    {"LSHIFT", 0x2A, 0},    {"RSHIFT", 0x36, 0},     {"LCTRL", 0x1D, 0},    {"TAB", 0x0F, 0},
};

// The whole text must be consumed, so "12a" and "" fail; from_chars accepts a leading minus but no
// plus sign or spaces.
bool ParseNumber(std::string_view text, int* value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return error == std::errc() && end == text.data() + text.size();
}

// "PAD5" .. "PAD20": pad button n is the bit 2^(n-1).
bool ParsePadButton(std::string_view name, uint32_t* bits) {
  int button = 0;
  // "PAD7" sets bit 1 << 6 = 64. Bits 1 to 8 come only from the named directions, because numbers
  // below 5 fail here.
  if (name.substr(0, 3) != "PAD" || !ParseNumber(name.substr(3), &button)) return false;
  if (button < 5 || button > 20) return false;
  *bits |= uint32_t{1} << (button - 1);
  return true;
}

bool ParseKeyName(std::string_view name, ScriptStep* step) {
  if (name == "UNFOCUS") {
    step->losesFocus = true;
    return true;
  }
  for (const KeyName& key : kKeyNames) {
    if (name == key.name) {
      // A key named twice in one line is pushed twice, while pad bits simply OR together.
      if (key.scanCode != 0) step->scanCodes.push_back(key.scanCode);
      step->padBits |= key.padBits;
      return true;
    }
  }
  return ParsePadButton(name, &step->padBits);
}

// "-" means no keys. "Z+PADUP" adds Z's scan code and pad bit 8. "Z++X" or a trailing "+" yields
// an empty name, which is reported as the bad name.
bool ParseKeys(std::string_view keys, ScriptStep* step, std::string* badName) {
  if (keys == "-") return true;
  while (true) {
    const size_t plus = keys.find('+');
    const std::string_view name = keys.substr(0, plus);
    if (name.empty() || !ParseKeyName(name, step)) {
      *badName = std::string(name);
      return false;
    }
    if (plus == std::string_view::npos) return true;
    keys.remove_prefix(plus + 1);
  }
}

// Text made only of blanks becomes an empty view, which the caller skips.
std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool ParseLine(std::string_view line, ScriptStep* step, std::string* problem) {
  const size_t space = line.find_first_of(" \t");
  if (space == std::string_view::npos) {
    *problem = "expected 'FRAME KEYS'";
    return false;
  }
  // The line is already trimmed, so it splits at its first space or tab; trimming the rest lets
  // "10   Z" parse.
  if (!ParseNumber(line.substr(0, space), &step->frame) || step->frame < 0) {
    *problem = "'" + std::string(line.substr(0, space)) + "' is not a frame number";
    return false;
  }
  std::string badName;
  if (!ParseKeys(Trim(line.substr(space)), step, &badName)) {
    *problem = "unknown key '" + badName + "'";
    return false;
  }
  return true;
}

}  // namespace

// Steps are cleared first, so after a failure the script keeps the steps parsed before the bad
// line. Blank and '#' lines still count toward the reported line number.
bool ParseInputScript(std::string_view text, InputScript* script, std::string* error) {
  script->steps.clear();
  int lineNumber = 0;
  while (!text.empty()) {
    const size_t newline = text.find('\n');
    const std::string_view line = Trim(text.substr(0, newline));
    text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    ScriptStep step{0, {}, 0};
    std::string problem;
    if (!ParseLine(line, &step, &problem)) {
      *error = "line " + std::to_string(lineNumber) + ": " + problem;
      return false;
    }
    // A frame equal to the previous one also fails: 10 then 10 is rejected.
    if (!script->steps.empty() && step.frame <= script->steps.back().frame) {
      *error = "line " + std::to_string(lineNumber) + ": frames must increase";
      return false;
    }
    script->steps.push_back(std::move(step));
  }
  return true;
}

// Reads the whole script, refusing anything but a regular file of at most
// kMaxInputScriptBytes: a device such as /dev/zero, a FIFO or a folder would otherwise be
// read without end, wait for ever or pass as an empty script.
bool ReadScriptFile(const std::string& path, std::string* contents, std::string* error, const char* what) {
  const std::string kind = what;
  std::FILE* file = OpenRegularFileForRead(path.c_str());
  if (file == nullptr) {
    // access only checks whether the path exists, which separates a missing file from a folder or
    // device.
    const bool exists = ::access(path.c_str(), F_OK) == 0;
    *error = exists ? kind + " file '" + path + "' is not a regular file"
                    : "cannot read " + kind + " file '" + path + "'";
    return false;
  }
  contents->clear();
  char buffer[1 << 16];
  size_t got = 0;
  // One byte past the limit is enough to know the file is too large, even if it grows.
  while (contents->size() <= kMaxInputScriptBytes && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    contents->append(buffer, got);
  }
  const bool readError = std::ferror(file) != 0;
  std::fclose(file);
  if (readError) {
    *error = "cannot read " + kind + " file '" + path + "'";
    return false;
  }
  if (contents->size() > kMaxInputScriptBytes) {
    *error = kind + " file '" + path + "' is larger than " + std::to_string(kMaxInputScriptBytes >> 20) + " MiB";
    return false;
  }
  return true;
}


bool LoadInputScript(const std::string& path, InputScript* script, std::string* error) {
  std::string contents;
  if (!ReadScriptFile(path, &contents, error, "input")) return false;
  if (!ParseInputScript(contents, script, error)) {
    *error = path + ": " + *error;
    return false;
  }
  return true;
}

// With steps at frames 10 and 30, frame 25 gives the step at 10 and frame 5 gives null.
const ScriptStep* ScriptStepForFrame(const InputScript& script, int frame) {
  const ScriptStep* current = nullptr;
  for (const ScriptStep& step : script.steps) {
    if (step.frame > frame) break;
    current = &step;
  }
  return current;
}

void ApplyScriptForFrame(const InputScript& script, int frame) {
  // Keys are cleared and set again on every frame, so a step's keys stay held until the next step;
  // before the first step nothing is held.
  KitClearScriptedKeys();
  const ScriptStep* step = ScriptStepForFrame(script, frame);
  if (step == nullptr) {
    KitSetScriptedPad(0);
    return;
  }
  for (int scanCode : step->scanCodes) KitSetScriptedKey(scanCode, true);
  KitSetScriptedPad(step->padBits);
  // Focus is lost only on the step's own frame, not on the later frames that reuse the step.
  if (step->losesFocus && step->frame == frame) KitLoseFocus();
}
