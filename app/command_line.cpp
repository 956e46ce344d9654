/*
 * Turns the program's argument list into LaunchOptions, and a direct stage start back into option
 * words. ParseCommandLine walks argv with an OptionReader. Its ReadOne matches one option, takes
 * the option's value with TakeValue and checks it with the parse helpers, stopping at the first
 * bad word with a one-line error. CheckCombinations then rejects start options given without
 * --stage and options that clash with --replay. DirectStartArguments writes the start options back
 * in the form the reader accepts, using the same name tables that ParseNamed reads.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

// Largest --scale the parser accepts; the error text for --scale spells out the same 8, so the two
// change together.
constexpr int kMaxWindowScale = 8;

// Accepts the whole text as a decimal integer in [low, high]. from_chars takes a minus sign but no
// plus sign or spaces, and the end check rejects trailing text, so "12" passes while "12x" and "
// 12" fail. Numbers beyond long long come back as an error too, and *value is left untouched on
// any failure.
bool ParseInteger(std::string_view text, long long low, long long high, long long* value) {
  if (text.empty()) return false;
  long long parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  if (parsed < low || parsed > high) return false;
  *value = parsed;
  return true;
}

// Splits FRAME:FILE at the first colon, so the file name may hold more colons: "120:a:b.png" gives
// frame 120 and path "a:b.png". A leading colon leaves an empty frame and fails; a trailing one,
// as in "5:", fails for want of a path.
bool ParseScreenshot(std::string_view text, ScreenshotRequest* request) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon + 1 >= text.size()) return false;
  long long frame = 0;
  if (!ParseInteger(text.substr(0, colon), 0, std::numeric_limits<int>::max(), &frame)) return false;
  request->frame = static_cast<int>(frame);
  request->path = std::string(text.substr(colon + 1));
  return true;
}

// Works like ParseInteger for floats. from_chars also reads forms such as "1e3" (1000) and "inf"
// or "nan", which the isfinite check turns away, so the later range check never sees a NaN.
bool ParseCoordinate(std::string_view text, float* value) {
  if (text.empty()) return false;
  float parsed = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed)) return false;
  *value = parsed;
  return true;
}

// FRAME:TYPE:X:Y. Any type number is taken: one the game does not know spawns nothing.
// The coordinates are checked apart (SpawnCoordinatesInRange).
bool ParseSpawn(std::string_view text, SpawnRequest* request) {
  // The first three colons split off FRAME, TYPE and X, and Y is the rest. An extra colon
  // therefore lands in Y, where ParseCoordinate rejects it; fewer than three colons fail in the
  // loop.
  std::string_view parts[4];
  for (int k = 0; k < 3; ++k) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    parts[k] = text.substr(0, colon);
    text.remove_prefix(colon + 1);
  }
  parts[3] = text;
  long long frame = 0;
  long long type = 0;
  if (!ParseInteger(parts[0], 0, std::numeric_limits<int>::max(), &frame)) return false;
  if (!ParseInteger(parts[1], std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), &type)) {
    return false;
  }
  // request->x may already be written when Y fails; the caller then reports an error and drops the
  // request.
  if (!ParseCoordinate(parts[2], &request->x) || !ParseCoordinate(parts[3], &request->y)) return false;
  request->frame = static_cast<int>(frame);
  request->type = static_cast<int>(type);
  return true;
}

// Far enough out for any enemy that flies in from off the field, near enough that every
// position the game works out from it, and draws at, stays a whole number it can hold.
bool SpawnCoordinatesInRange(const SpawnRequest& request) {
  // The int limit is converted to float for the comparison; exactly -10000 and 10000 are accepted.
  const auto inRange = [](float value) { return std::fabs(value) <= kSpawnCoordinateLimit; };
  return inRange(request.x) && inRange(request.y);
}

// Gives the shortest text to_chars produces for the float, which reads back to the same float, so
// a spawn written by DirectStartArguments parses to the value it came from. The text is "0" when
// to_chars reports an error.
std::string CoordinateText(float value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

// Pairs a spelling an option accepts with the number stored for it; the tables below are read both
// ways, by ParseNamed and NameOf.
struct NamedValue {
  const char* name;
  int value;
};

constexpr NamedValue kWeapons[] = {{"A", 1}, {"B", 2}};
constexpr NamedValue kStyles[] = {{"offensive", 1}, {"defensive", 2}};
constexpr NamedValue kBladeAutoModes[] = {{"off", 0}, {"half", 1}, {"full", 2}};
constexpr NamedValue kBarrierTypes[] = {{"switch", 0}, {"trigger", 1}};

// Matches exactly, case included, against each name in order: "A" is weapon 1 but "a" fails.
// *value is set only on a match.
template <size_t N>
bool ParseNamed(std::string_view text, const NamedValue (&names)[N], int* value) {
  for (const NamedValue& named : names) {
    if (text == named.name) {
      *value = named.value;
      return true;
    }
  }
  return false;
}

// Reverse lookup; a value found in no entry gives the empty string.
template <size_t N>
const char* NameOf(const NamedValue (&names)[N], int value) {
  for (const NamedValue& named : names) {
    if (named.value == value) return named.name;
  }
  return "";
}

// Cursor over argv for one parse. index is the word being read, and TakeValue moves it onto an
// option's value so the caller's loop steps past both words. Errors go straight into result.error.
struct OptionReader {
  int argc;
  const char* const* argv;
  int index;
  ParsedCommandLine& result;
  // Only the last such option is kept, so "--difficulty 2 --practice" without --stage reports
  // --practice.
  std::string startOptionSeen;  // a start option given, which needs --stage

  // Shared by --weapon, --style, --blade-auto and --barrier. Each of them marks a start option, so
  // each needs --stage.
  template <size_t N>
  bool ReadNamed(std::string_view option, const NamedValue (&names)[N], std::string_view expected,
                 int* target) {
    const char* value = TakeValue(option);
    if (value == nullptr) return false;
    if (!ParseNamed(value, names, target)) return Fail(option, value, expected);
    startOptionSeen = option;
    return true;
  }

  // The value after an option, or nullptr (and an error) when there is none.
  const char* TakeValue(std::string_view option) {
    // Example: argv {program, "--seed"} with argc 2 and index 1 gives 2 >= 2, hence "--seed needs
    // a value". Otherwise the pre-increment leaves index on the value.
    if (index + 1 >= argc) {
      result.error = std::string(option) + " needs a value";
      return nullptr;
    }
    return argv[++index];
  }

  // Builds the message from the expected phrase: "--stage 9" gives "--stage: '9' is not a stage
  // from 1 to 6". It always returns false, so callers can return its result directly.
  bool Fail(std::string_view option, const char* value, std::string_view expected) {
    result.error = std::string(option) + ": '" + value + "' is not " + std::string(expected);
    return false;
  }

  // Reads the option at argv[index], consuming its value when it takes one; returns true to go on,
  // or false with result.error set. A repeated option overwrites its earlier value, except
  // --screenshot and --spawn, which add up.
  bool ReadOne() {
    const std::string_view option = argv[index];
    LaunchOptions& options = result.options;
    long long number = 0;
    if (option == "--headless") {
      options.headless = true;
    } else if (option == "--help" || option == "-h") {
      options.showHelp = true;
    } else if (option == "--version") {
      options.showVersion = true;
    } else if (option == "--frames") {
      const char* value = TakeValue(option);
      if (value == nullptr) return false;
      if (!ParseInteger(value, 1, std::numeric_limits<int>::max(), &number)) {
        return Fail(option, value, "a frame count of 1 or more");
      }
      options.frames = static_cast<int>(number);
    } else if (option == "--seed") {
      const char* value = TakeValue(option);
      if (value == nullptr) return false;
      // The range ends at the uint32_t maximum, which fits in long long, so the cast below cannot
      // wrap.
      if (!ParseInteger(value, 0, std::numeric_limits<uint32_t>::max(), &number)) {
        return Fail(option, value, "a seed from 0 to 4294967295");
      }
      options.seed = static_cast<uint32_t>(number);
    } else if (option == "--scale") {
      const char* value = TakeValue(option);
      if (value == nullptr) return false;
      if (!ParseInteger(value, 1, kMaxWindowScale, &number)) {
        return Fail(option, value, "a window scale from 1 to 8");
      }
      options.windowScale = static_cast<int>(number);
    } else if (option == "--screenshot") {
      const char* value = TakeValue(option);
      if (value == nullptr) return false;
      ScreenshotRequest request;
      if (!ParseScreenshot(value, &request)) return Fail(option, value, "of the form FRAME:FILE");
      options.screenshots.push_back(request);
    } else if (option == "--stage") {
      const char* value = TakeValue(option);
      if (value == nullptr) return false;
      if (!ParseInteger(value, 1, 6, &number)) return Fail(option, value, "a stage from 1 to 6");
      // --stage does not mark startOptionSeen: it is what the start options need, not one of them.
      options.stage = static_cast<int>(number);
    } else if (option == "--difficulty") {
      const char* value = TakeValue(option);
      if (value == nullptr) return false;
      if (!ParseInteger(value, 1, 4, &number)) return Fail(option, value, "a difficulty from 1 to 4");
      options.difficulty = static_cast<int>(number);
      startOptionSeen = option;
    } else if (option == "--weapon") {
      return ReadNamed(option, kWeapons, "A or B", &options.subWeapon);
    } else if (option == "--style") {
      return ReadNamed(option, kStyles, "offensive or defensive", &options.style);
    } else if (option == "--blade-auto") {
      return ReadNamed(option, kBladeAutoModes, "off, half or full", &options.bladeAuto);
    } else if (option == "--barrier") {
      return ReadNamed(option, kBarrierTypes, "switch or trigger", &options.barrierType);
    } else if (option == "--practice") {
      options.practice = true;
      startOptionSeen = option;
    } else if (option == "--invincible") {
      options.invincible = true;  // for every game of the run, direct start or not
    } else if (option == "--spawn") {
      const char* value = TakeValue(option);
      if (value == nullptr) return false;
      SpawnRequest request{};
      if (!ParseSpawn(value, &request)) return Fail(option, value, "of the form FRAME:TYPE:X:Y");
      // The range is checked after the form, so a malformed spawn and an out-of-range one get
      // different messages.
      if (!SpawnCoordinatesInRange(request)) {
        result.error = std::string(option) + ": '" + value + "' has a coordinate outside -" +
                       std::to_string(kSpawnCoordinateLimit) + " to " + std::to_string(kSpawnCoordinateLimit);
        return false;
      }
      // The cap is checked before the push, so at most kMaxSpawnRequests spawns are kept and the
      // 257th --spawn fails.
      if (options.spawns.size() >= static_cast<size_t>(kMaxSpawnRequests)) {
        return Fail(option, value, "allowed: at most 256 spawns");
      }
      options.spawns.push_back(request);
      startOptionSeen = option;
    } else if (option == "--trace-objects") {
      options.traceObjects = true;
    } else if (option == "--trace-memory") {
      options.traceMemory = true;
    } else if (option == "--allow-no-archives") {
      options.allowNoArchives = true;
    } else if (option == "--input" || option == "--trace" || option == "--data" ||
               option == "--record" || option == "--replay" || option == "--frame-times") {
      const char* value = TakeValue(option);
      if (value == nullptr) return false;
      // An empty path is refused because these string fields use emptiness to mean "not given"; an
      // empty --data value, for one, would read as no --data at all.
      if (*value == '\0') return Fail(option, value, "a path");
      // The chain of comparisons picks the field; only --data is left by the time the last branch
      // is reached.
      std::string& target = option == "--input"    ? options.inputPath
                            : option == "--trace"  ? options.tracePath
                            : option == "--record" ? options.recordPath
                            : option == "--replay" ? options.replayPath
                            : option == "--frame-times" ? options.frameTimesPath
                                                   : options.dataDirectory;
      target = value;
    } else {
      // Words without a dash land here too, since the parser takes no positional arguments.
      result.error = "unknown option '" + std::string(option) + "'";
      return false;
    }
    return true;
  }
};

// Options that only make sense together, or not at all together.
bool CheckCombinations(const OptionReader& reader, ParsedCommandLine& result) {
  const LaunchOptions& options = result.options;
  if (!reader.startOptionSeen.empty() && options.stage == 0) {
    result.error = reader.startOptionSeen + " needs --stage";
    return false;
  }
  if (!options.replayPath.empty()) {
    // seed is optional, so any --seed, even --seed 0, counts as a clash. Only the first clash
    // found is named: --input before --seed before --stage.
    const char* clash = !options.inputPath.empty() ? "--input"
                        : options.seed            ? "--seed"
                        : options.stage != 0      ? "--stage"
                                                  : nullptr;
    if (clash != nullptr) {
      result.error = std::string("--replay brings its own input, seed and start; drop ") + clash;
      return false;
    }
  }
  return true;
}

}  // namespace

// index starts at 1 to skip the program name. On the first failing word the result comes back with
// ok still false. ok becomes true only when every word has been read and the combinations pass.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  ParsedCommandLine result;
  OptionReader reader{argc, argv, 1, result, {}};
  for (; reader.index < argc; ++reader.index) {
    if (!reader.ReadOne()) return result;
  }
  result.ok = CheckCombinations(reader, result);
  return result;
}

std::string DirectStartArguments(const LaunchOptions& options) {
  // Without a direct start, only --invincible is carried, since it holds for every game of the
  // run.
  if (options.stage == 0) return options.invincible ? "--invincible" : "";
  std::string words = "--stage " + std::to_string(options.stage);
  // Weapon and style are always written, even at their defaults; the fields left at -1 are
  // omitted. Example: stage 3, weapon 2, style 1, difficulty 4 and the rest unset gives "--stage 3
  // --weapon B --style offensive --difficulty 4".
  words += " --weapon ";
  words += NameOf(kWeapons, options.subWeapon);
  words += " --style ";
  words += NameOf(kStyles, options.style);
  if (options.difficulty != -1) words += " --difficulty " + std::to_string(options.difficulty);
  if (options.bladeAuto != -1) words += std::string(" --blade-auto ") + NameOf(kBladeAutoModes, options.bladeAuto);
  if (options.barrierType != -1) words += std::string(" --barrier ") + NameOf(kBarrierTypes, options.barrierType);
  if (options.practice) words += " --practice";
  if (options.invincible) words += " --invincible";
  // Each spawn goes back as FRAME:TYPE:X:Y: frame 30, type 5, x 120.5 and y -40 give " --spawn
  // 30:5:120.5:-40".
  for (const SpawnRequest& spawn : options.spawns) {
    words += " --spawn " + std::to_string(spawn.frame) + ":" + std::to_string(spawn.type) + ":" +
             CoordinateText(spawn.x) + ":" + CoordinateText(spawn.y);
  }
  return words;
}

// The ranges and forms listed here mirror the checks in ReadOne and must change with them.
const char* UsageText() {
  return "usage: vortane [options]\n"
         "  --headless            run without a window or sound device, as fast as possible\n"
         "  --frames N            end normally after N presented frames\n"
         "  --input FILE          scripted input: lines 'FRAME KEYS', KEYS '-' or names joined by '+'\n"
         "                        (Z X C SPACE ESC UP DOWN LEFT RIGHT PAD5..PAD20 PADUP PADDOWN\n"
         "                        PADLEFT PADRIGHT); the keys are held from frame FRAME on\n"
         "  --seed N              seed the random generator with N instead of the clock\n"
         "  --trace FILE          write one JSON object per presented frame\n"
         "  --screenshot N:FILE   save presented frame N as a PNG picture (may be repeated)\n"
         "  --data DIR            folder with the data archives and save files (default: the program's\n"
         "                        folder if they lie there, else the installed data, with the saves\n"
         "                        in $XDG_DATA_HOME/vortane or ~/.local/share/vortane)\n"
         "  --allow-no-archives   start even when no data archive is found, with no pictures and\n"
         "                        no sound (for tests of the game's logic); without it the game\n"
         "                        names the missing archives and exits with 2\n"
         "  --scale N             open the window at N times 640x480\n"
         "  --stage N             start a game at stage N (1-6) without the title (stage practice);\n"
         "                        with it: --difficulty 1-4, --weapon A|B, --style offensive|defensive,\n"
         "                        --blade-auto off|half|full, --barrier switch|trigger (this game only)\n"
         "  --practice            with --stage: a practice game, as PRACTICE on the title starts:\n"
         "                        never ranked, and over at the stage's clear\n"
         "  --invincible          enemy bullets pass through the ship (for tests; never ranked)\n"
         "  --spawn F:T:X:Y       with --stage: at play frame F of the stage (0 the first) spawn an\n"
         "                        enemy of type T at play-field X, Y, each from -10000 to 10000\n"
         "                        (may be repeated)\n"
         "  --trace-objects       list every live enemy, bullet, shot and effect in the trace\n"
         "  --frame-times FILE    write the processor time of every frame, in ms, one a line\n"
         "  --trace-memory        the process's resident memory, now and at its peak, in the trace\n"
         "  --record FILE         write a replay of this run (format version 4: the held actions, what\n"
         "                        the key pages read, the story's language, and a quit from outside\n"
         "                        such as a closed window)\n"
         "  --replay FILE         play a replay back (versions 1 to 4) to the same frames and trace;\n"
         "                        the games kept in the replays folder play this way too\n"
         "  --help, -h            print this text and exit\n"
         "  --version             print the version and exit\n";
}
