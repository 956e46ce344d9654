// Whole runs played back from their replays where the held actions alone do not settle
// what happens: the key pages, which pick a key or a pad button from what the devices
// report, and a run told to end from outside.
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "save/player_options.h"
#include "save/settings_file.h"
#include "test_support.h"

namespace {

// The files a run may change in its data folder.
const char* const kSaveFiles[] = {kSettingsFileName, kPlayerOptionsFileName};
constexpr size_t kSettingsFileBytes = 106;  // both blocks, each flagged invalid

// A recorded run and its playback, each in a data folder of its own that starts with the
// same (empty, valid) settings file, so that what each saved can be compared.
class ReplayRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const ScratchDir* dir : {&recorded_, &replayed_}) {
      WriteFile(dir->File(kSettingsFileName), std::string(kSettingsFileBytes, '\0'));
    }
  }

  std::vector<std::string> Record(std::vector<std::string> arguments, const std::string& script) {
    WriteFile(recorded_.File("in.txt"), script);
    arguments.insert(arguments.end(), {"--headless", "--seed", "4", "--input", recorded_.File("in.txt"), "--record",
                                       ReplayFile(), "--trace", recorded_.File("t.jsonl"), "--allow-no-archives",
                                       "--data", recorded_.path().string()});
    const GameRun run = RunGame(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    return ReadLines(recorded_.File("t.jsonl"));
  }

  std::vector<std::string> Replay() {
    const GameRun run = RunGame({"--headless", "--replay", ReplayFile(), "--trace", replayed_.File("t.jsonl"),
                                 "--allow-no-archives", "--data", replayed_.path().string()});
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    return ReadLines(replayed_.File("t.jsonl"));
  }

  std::string ReplayFile() const { return recorded_.File("run.rep"); }

  void ExpectTheSameSaveFiles() const {
    for (const char* name : kSaveFiles) {
      SCOPED_TRACE(name);
      EXPECT_EQ(std::filesystem::exists(replayed_.File(name)), std::filesystem::exists(recorded_.File(name)));
      EXPECT_EQ(ReadFile(replayed_.File(name)), ReadFile(recorded_.File(name)));
    }
  }

  // The first frame whose lines differ, or -1 when the traces are the same.
  static int FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
      if (a[i] != b[i]) return static_cast<int>(i);
    }
    return a.size() == b.size() ? -1 : static_cast<int>(std::min(a.size(), b.size()));
  }

  static std::string LineOf(const std::vector<std::string>& lines, int frame) {
    return frame >= 0 && frame < static_cast<int>(lines.size()) ? lines[frame] : "(none)";
  }

  ScratchDir recorded_{"recorded"};
  ScratchDir replayed_{"replayed"};
};

// Z pressed at frame `frame` and let go two frames later, and so on.
std::string Presses(const std::vector<std::pair<int, const char*>>& presses) {
  std::string script = "0 -\n";
  for (const auto& [frame, keys] : presses) {
    script += std::to_string(frame) + " " + keys + "\n" + std::to_string(frame + 2) + " -\n";
  }
  return script;
}

// From the title into the configuration page, cursor on its first item.
const std::vector<std::pair<int, const char*>> kIntoTheConfiguration = {{10, "Z"}, {14, "DOWN"}, {18, "Z"}};

// KEYBOARD: SUB WEAPON waits for a key and gets A; then EXIT keeps the keys, and with the
// new key (held actions record it as SUB WEAPON) EXIT of the configuration saves them. The
// page keeps waiting, and the rest of the run goes elsewhere, unless the replay gives the
// page the A it saw.
TEST_F(ReplayRunTest, AKeyChosenOnTheKeyboardPageIsPlayedBack) {
  std::vector<std::pair<int, const char*>> presses = kIntoTheConfiguration;
  presses.insert(presses.end(), {{22, "UP"}, {26, "UP"}, {30, "UP"}, {34, "Z"},  // KEYBOARD
                                 {38, "Z"},                                      // SUB WEAPON waits
                                 {44, "A"},                                      // and gets A
                                 {48, "UP"}, {52, "Z"},                          // EXIT keeps the keys
                                 {56, "DOWN"}, {60, "DOWN"}, {64, "A"}});        // EXIT saves them
  const std::vector<std::string> recorded = Record({"--frames", "80"}, Presses(presses));
  ASSERT_EQ(recorded.size(), 80u);
  ASSERT_NE(recorded[49].find("\"loop\":\"keyboard\""), std::string::npos) << recorded[49];
  ASSERT_NE(recorded[70].find("\"loop\":\"title\""), std::string::npos) << recorded[70];
  EXPECT_NE(ReadFile(ReplayFile()).find("\nkeyboard 44 0x1E\n"), std::string::npos) << ReadFile(ReplayFile());
  EXPECT_NE(ReadFile(recorded_.File(kPlayerOptionsFileName)).find("keys A X C SPACE"), std::string::npos);

  const std::vector<std::string> replayed = Replay();
  const int difference = FirstDifference(replayed, recorded);
  EXPECT_EQ(difference, -1) << LineOf(recorded, difference) << "\n" << LineOf(replayed, difference);
  ExpectTheSameSaveFiles();
}

// KEY SETTING: holding pad button 12 on SUB WEAPON captures it; EXIT saves it. Without the
// recorded pad state the replay saves the old button 5.
TEST_F(ReplayRunTest, APadButtonCapturedOnTheKeySettingPageIsPlayedBack) {
  std::vector<std::pair<int, const char*>> presses = kIntoTheConfiguration;
  presses.insert(presses.end(), {{22, "UP"}, {26, "UP"}, {30, "UP"}, {34, "UP"}, {38, "Z"},  // KEY SETTING
                                 {42, "PAD12"},                                              // SUB WEAPON gets 12
                                 {46, "UP"}, {50, "Z"}});                                    // EXIT saves it
  const std::vector<std::string> recorded = Record({"--frames", "64"}, Presses(presses));
  ASSERT_EQ(recorded.size(), 64u);
  ASSERT_NE(recorded[44].find("\"loop\":\"keysetting\""), std::string::npos) << recorded[44];
  const std::string saved = ReadFile(recorded_.File(kSettingsFileName));
  EXPECT_NE(saved, std::string(kSettingsFileBytes, '\0'));

  const std::vector<std::string> replayed = Replay();
  const int difference = FirstDifference(replayed, recorded);
  EXPECT_EQ(difference, -1) << LineOf(recorded, difference) << "\n" << LineOf(replayed, difference);
  ExpectTheSameSaveFiles();
}

// LANGUAGE: the recorded run starts in English, as its options file says, and turns the row
// to JAPANESE before EXIT saves it. The playback's folder says Japanese; played with that,
// the same presses would save ENGLISH. The replay tells the language the run started with.
TEST_F(ReplayRunTest, TheLanguageOfTheRecordedRunIsPlayedBack) {
  WriteFile(recorded_.File(kPlayerOptionsFileName), "language english\n");
  WriteFile(replayed_.File(kPlayerOptionsFileName), "language japanese\n");
  std::vector<std::pair<int, const char*>> presses = kIntoTheConfiguration;
  presses.insert(presses.end(), {{22, "UP"}, {26, "UP"}, {30, "RIGHT"},  // LANGUAGE: JAPANESE
                                 {34, "DOWN"}, {38, "Z"}});               // EXIT saves it
  const std::vector<std::string> recorded = Record({"--frames", "50"}, Presses(presses));
  ASSERT_EQ(recorded.size(), 50u);
  EXPECT_NE(ReadFile(ReplayFile()).find("\nlanguage 0 english\n"), std::string::npos) << ReadFile(ReplayFile());
  EXPECT_NE(ReadFile(recorded_.File(kPlayerOptionsFileName)).find("\nlanguage japanese\n"), std::string::npos);

  const std::vector<std::string> replayed = Replay();
  const int difference = FirstDifference(replayed, recorded);
  EXPECT_EQ(difference, -1) << LineOf(recorded, difference) << "\n" << LineOf(replayed, difference);
  ExpectTheSameSaveFiles();
}

// A replay older than the language tells none: its story is told in Japanese, whatever the
// playback's folder says; EXIT of the configuration saves what was in effect.
TEST_F(ReplayRunTest, AReplayWithoutALanguageTellsTheStoryInJapanese) {
  WriteFile(replayed_.File(kPlayerOptionsFileName), "language english\n");
  std::vector<std::pair<int, const char*>> presses = kIntoTheConfiguration;
  presses.insert(presses.end(), {{22, "UP"}, {26, "Z"}});  // EXIT saves
  std::string replay = "VORTANE-REPLAY 2\nseed 4\n" + Presses(presses) + "end 40\n";
  WriteFile(ReplayFile(), replay);
  const std::vector<std::string> replayed = Replay();
  ASSERT_EQ(replayed.size(), 40u);
  EXPECT_NE(ReadFile(replayed_.File(kPlayerOptionsFileName)).find("\nlanguage japanese\n"), std::string::npos)
      << ReadFile(replayed_.File(kPlayerOptionsFileName));
}

// SIGTERM while the game-over menu waits: the run ends at the next pump, which ends the menu
// and lets the play frame around it finish and show one more frame. The playback must end
// at that same pump, not at the end of the last frame shown.
TEST_F(ReplayRunTest, ARunEndedByASignalInTheGameOverMenuReplaysToTheSameTrace) {
  // Left alone on ARCADE, the ship is lost for good in stage 1 within a thousand frames.
  ChildGame game = StartGameWithOutputPipe(
      {"--headless", "--frames", "20000", "--seed", "3", "--stage", "1", "--difficulty", "4", "--trace", "/dev/stdout",
       "--record", ReplayFile(), "--allow-no-archives", "--data", recorded_.path().string()},
      recorded_.File("stderr.txt"));
  ASSERT_GE(game.pid, 0);
  std::vector<std::string> recorded;
  std::string pending;
  std::string line;
  bool signalled = false;
  while (ReadOutputLine(game, pending, &line)) {
    recorded.push_back(line);
    if (!signalled && line.find("\"loop\":\"gameover\"") != std::string::npos) {
      ASSERT_EQ(::kill(game.pid, SIGTERM), 0);
      signalled = true;
    }
  }
  EXPECT_EQ(WaitForGame(game), 0) << ReadFile(recorded_.File("stderr.txt"));
  ASSERT_TRUE(signalled);
  ASSERT_LT(recorded.size(), 20000u);
  EXPECT_NE(ReadFile(ReplayFile()).find("\nquit "), std::string::npos) << ReadFile(ReplayFile());

  const std::vector<std::string> replayed = Replay();
  EXPECT_EQ(replayed.size(), recorded.size());
  const int difference = FirstDifference(replayed, recorded);
  EXPECT_EQ(difference, -1) << LineOf(recorded, difference) << "\n" << LineOf(replayed, difference);
}

// The window loses the focus in play: the game pauses as a press of pause would, and the
// replay, which plays with no window to lose, pauses at the same frame from the held pause
// it recorded.
TEST_F(ReplayRunTest, AFocusLossInPlayPausesAndReplaysToTheSameTrace) {
  const std::vector<std::string> recorded = Record({"--stage", "1", "--frames", "80"}, "0 -\n40 UNFOCUS\n");
  ASSERT_EQ(recorded.size(), 80u);
  EXPECT_NE(recorded[39].find("\"paused\":0"), std::string::npos) << recorded[39];
  EXPECT_NE(recorded[41].find("\"paused\":1"), std::string::npos) << recorded[41];
  EXPECT_NE(recorded[79].find("\"loop\":\"pause\""), std::string::npos) << recorded[79];

  const std::vector<std::string> replayed = Replay();
  const int difference = FirstDifference(replayed, recorded);
  EXPECT_EQ(difference, -1) << LineOf(recorded, difference) << "\n" << LineOf(replayed, difference);
}

}  // namespace
