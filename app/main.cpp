// The operating system's entry: read the options, set up the harness, run the game.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/command_line.h"
#include "app/game_folders.h"
#include "app/game_main.h"
#include "save/input_script.h"
#include "app/memory_trace.h"
#include "app/menu_replays.h"
#include "app/replay_start.h"
#include "save/replay_file.h"
#include "app/run_harness.h"
#include "gameplay/collisions.h"
#include "gameplay/play_scene.h"
#include "gameplay/play_trace.h"
#include "platform/harness.h"
#include "platform/message_box.h"
#include "platform/program_location.h"
#include "save/player_options.h"
#include "save/save_folder.h"
#include "services/input.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kRunFailed = 1;
// The game's own files are missing or have nowhere to go: nothing ran, as after a usage error.
constexpr int kCannotStart = 2;
constexpr const char* kMessageBoxTitle = "VORTANE";

int Refuse(const std::string& message) {
  std::fprintf(stderr, "vortane: %s (see --help)\n", message.c_str());
  return kUsageError;
}

// The box draws its text as it is given, one line however long: broken at spaces here.
std::string WrappedForBox(const std::string& text) {
  constexpr size_t kBoxColumns = 72;
  std::string wrapped;
  size_t lineLength = 0;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    if (lineLength > 0 && lineLength + 1 + word.size() > kBoxColumns) {
      wrapped += '\n';
      lineLength = 0;
    } else if (lineLength > 0) {
      wrapped += ' ';
      ++lineLength;
    }
    wrapped += word;
    lineLength += word.size();
  }
  return wrapped;
}

// A player who started the game from a menu sees no error output, so a window run also
// says it in a box.
int CannotStart(const std::string& message, bool headless) {
  std::fprintf(stderr, "vortane: %s\n", message.c_str());
  if (!headless) ShowErrorMessageBox(kMessageBoxTitle, ("VORTANE cannot start.\n\n" + WrappedForBox(message)).c_str());
  return kCannotStart;
}

// An installed game writes nothing where it is installed: its saves live in the player's
// own folder, which starts with copies of the save files the installation ships.
bool UsePlayerSaveFolder(const std::string& dataFolder, std::string* error) {
  const std::string saveFolder = PlayerSaveFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (saveFolder.empty()) {
    *error = "no folder for the save files: neither XDG_DATA_HOME nor HOME names an absolute folder";
    return false;
  }
  if (!PrepareSaveFolder(saveFolder, dataFolder, error)) return false;
  if (!SetSaveFolder(saveFolder)) {
    *error = "the save folder's path is too long: " + saveFolder;
    return false;
  }
  return true;
}

// Paths given on the command line mean what they meant where the program was started,
// even after it moves into the data folder.
void MakePathsAbsolute(LaunchOptions& options) {
  std::error_code ignored;
  const auto absolute = [&ignored](std::string& path) {
    if (!path.empty()) path = std::filesystem::absolute(path, ignored).string();
  };
  absolute(options.inputPath);
  absolute(options.tracePath);
  absolute(options.recordPath);
  absolute(options.replayPath);
  absolute(options.frameTimesPath);
  for (ScreenshotRequest& request : options.screenshots) absolute(request.path);
}

// What the key pages read in the run being played back. Version 1 replays did not keep it:
// their pages read the keys that the replay holds, as they always did. The language is
// always the replay's: in replays older than version 3, which tell no language, Japanese.
struct ReplayedPageReads {
  bool replaceLiveReads[kPageReadKinds] = {};
  std::vector<RecordedRead> reads[kPageReadKinds];
};

ReplayedPageReads replayedPageReads;

KeptGameStart replayedGameStart;

bool LoadReplayInto(LaunchOptions& options, InputScript* script, std::string* error) {
  Replay replay;
  if (!LoadReplay(options.replayPath, &replay, error)) return false;
  if (!ApplyReplayStart(replay.startArguments, options, error)) return false;
  options.seed = replay.seed;
  if (!options.frames && replay.frames > 0) options.frames = replay.frames;
  *script = std::move(replay.script);
  for (int read = 0; read < kPageReadKinds; ++read) {
    replayedPageReads.replaceLiveReads[read] = read == PageReadLanguage || replay.version >= kFirstPageReadVersion;
    replayedPageReads.reads[read] = std::move(replay.pageReads[read]);
  }
  replayedGameStart = KeptGameStart{replay.hasStartInput, replay.startHeld, replay.startLatch};
  KitQuitAtPump(replay.quit);
  KitSetScriptedInputOnly(true);
  PlayerKeysFixedToDefaults = true;
  return true;
}

// A key page's read, as played back and as recorded.
uint32_t PassPageRead(PageRead read, uint32_t value) {
  const int frame = KitPresentedFrameCount();
  if (replayedPageReads.replaceLiveReads[read]) value = RecordedPageRead(replayedPageReads.reads[read], frame);
  RecordPageRead(frame, read, value);
  return value;
}

void RecordHeldActionsOfCurrentFrame(const ActionFlags& held) {
  RecordHeldActions(KitPresentedFrameCount(), held);
  RecordMenuGameHeldActions(held);
}

}  // namespace

int main(int argc, char** argv) {
  const ParsedCommandLine parsed = ParseCommandLine(argc, argv);
  if (!parsed.ok) return Refuse(parsed.error);
  LaunchOptions options = parsed.options;
  if (options.showHelp) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  if (options.showVersion) {
    std::printf("VORTANE Ver1.1 (%s)\n", VORTANE_VERSION);
    return 0;
  }
  MakePathsAbsolute(options);
  // A trace or replay written into a pipe whose reader has gone is a failed write, reported
  // and ending the run like any other, not a reason to die on the spot.
  std::signal(SIGPIPE, SIG_IGN);

  InputScript script;
  std::string error;
  if (!options.inputPath.empty() && !LoadInputScript(options.inputPath, &script, &error)) return Refuse(error);
  if (!options.replayPath.empty() && !LoadReplayInto(options, &script, &error)) return Refuse(error);
  const uint32_t seed = options.seed.value_or(static_cast<uint32_t>(std::time(nullptr)));
  const GameFolders folders = ChooseGameFolders(options.dataDirectory, ProgramFolder());
  std::error_code failure;
  std::filesystem::current_path(folders.dataFolder, failure);
  if (failure) return Refuse("cannot use data folder '" + folders.dataFolder + "': " + failure.message());
  if (!StartRunHarness(options, std::move(script), &error)) return Refuse(error);
  if (folders.layout == FolderLayout::NoArchives && !options.allowNoArchives) {
    StopRunHarness();
    return CannotStart(MissingArchivesMessage(folders), options.headless);
  }
  if (folders.layout == FolderLayout::Installed && !UsePlayerSaveFolder(folders.dataFolder, &error)) {
    StopRunHarness();
    return CannotStart(error, options.headless);
  }
  if (!options.recordPath.empty()) {
    if (!BeginReplayRecording(options.recordPath, seed, DirectStartArguments(options), &error)) {
      StopRunHarness();
      return Refuse(error);
    }
    if (ReplayRecordingFailed()) {
      StopRunHarness();
      return kRunFailed;
    }
    KitSetOutsideQuitObserver(RecordOutsideQuit);
  }
  SetHeldActionsObserver(RecordHeldActionsOfCurrentFrame);
  SetMenuGamesRecorded(options.replayPath.empty());
  SetPageReadFilter(PassPageRead);
  AddTraceFieldWriter(WritePlayTraceFields);
  SetTraceObjects(options.traceObjects);
  if (options.traceMemory) AddTraceFieldWriter(WriteMemoryTraceFields);
  RequestDirectStart(options);
  RequestKeptGameStart(replayedGameStart);

  KitSetHeadless(options.headless);
  KitSetWindowScale(options.windowScale);
  WindowScaleFromCommandLine = options.windowScale > 0;
  RandomSeedOverride = seed;
  const int result = GameMain();
  if (result == -1) std::fprintf(stderr, "vortane: %s\n", KitLastError());
  const bool replayOk = EndReplayRecording(FramesShownToTheHarness());
  const bool harnessOk = StopRunHarness();
  return result == 0 && !(harnessOk && replayOk) ? kRunFailed : result;
}
