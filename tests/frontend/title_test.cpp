// The title's menus, the configuration page, the key setting, the select screen and the
// ranking screen, each driven through its own frame loop.
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "frontend/key_setting_screen.h"
#include "frontend/ranking_screen.h"
#include "frontend/select_scene.h"
#include "frontend/title_scene.h"
#include "gameplay/player.h"
#include "gameplay/sprite_stand_ins.h"
#include "platform/harness.h"
#include "platform/kit.h"
#include "platform/test_hooks.h"
#include "save/language.h"
#include "save/player_options.h"
#include "save/ranking_file.h"
#include "save/settings_file.h"
#include "scripted_screens.h"
#include "services/images.h"

namespace {

// Keys pressed one after another, each held for one frame and released for one.
std::string Presses(std::initializer_list<const char*> keys, int firstFrame = 2) {
  std::string script = "0 -\n";
  int frame = firstFrame;
  for (const char* key : keys) {
    script += std::to_string(frame) + " " + key + "\n" + std::to_string(frame + 1) + " -\n";
    frame += 2;
  }
  return script;
}

class TitleTest : public ScriptedScreenTest {
 protected:
  void SetUp() override {
    ScriptedScreenTest::SetUp();
    WriteFile("save_data.dat", std::string(106, '\0'));
    Settings = GameSettings{};
  }
};

TEST_F(TitleTest, ConfigOptionsWrapAndExitSavesThem) {
  WriteFile("vortane_options.txt", "language japanese\n");
  Script(Presses({"Z", "DOWN", "Z",             // main menu, CONFIG
                  "LEFT", "LEFT",               // NORMAL -> EASY -> ARCADE
                  "DOWN", "RIGHT", "RIGHT", "RIGHT",  // SWITCH -> TRIGGER -> SWITCH -> TRIGGER
                  "DOWN", "LEFT",               // OFF -> FULL
                  "DOWN", "DOWN", "LEFT",       // WINDOW SIZE: AUTO -> 3X
                  "DOWN", "DOWN", "DOWN",       // LANGUAGE
                  "RIGHT", "RIGHT", "LEFT",     // JAPANESE -> ENGLISH -> JAPANESE -> ENGLISH
                  "DOWN", "Z",                  // EXIT: saved
                  "ESC"}));
  TitleScene();
  EXPECT_EQ(Scene, 99);
  const GameSettings chosen = Settings;
  EXPECT_EQ(chosen.difficulty, Difficulty::Arcade);
  EXPECT_EQ(chosen.barrierType, BarrierType::Trigger);
  EXPECT_EQ(chosen.bladeAuto, BladeAuto::Full);
  EXPECT_EQ(Options.windowScale, 3);
  Settings = GameSettings{};
  LoadGameSettings();
  EXPECT_EQ(Settings.difficulty, chosen.difficulty);
  EXPECT_EQ(Settings.barrierType, chosen.barrierType);
  EXPECT_EQ(Settings.bladeAuto, chosen.bladeAuto);
  EXPECT_NE(ReadFile("vortane_options.txt").find("\nwindow-scale 3\n"), std::string::npos);
  EXPECT_EQ(Options.language, Language::English);
  EXPECT_NE(ReadFile("vortane_options.txt").find("\nlanguage english\n"), std::string::npos);
  Options.windowScale = 0;
  KitSetWindowScale(0);
}

TEST_F(TitleTest, BackLeavesTheConfigurationUnsavedAndStartGoesToTheSelect) {
  std::string stored(106, '\0');
  stored[90] = 1;                   // options block valid
  stored[102] = Difficulty::Hard;
  WriteFile("save_data.dat", stored);
  WriteFile("vortane_options.txt", "language english\n");
  // CONFIG, RIGHT on difficulty, UP to LANGUAGE (wrapping past EXIT) and RIGHT, back (not
  // saved), back again is the main menu's cursor on CONFIG: UP to START and confirm.
  Script(Presses({"Z", "DOWN", "Z", "RIGHT", "UP", "UP", "RIGHT", "X", "UP", "Z"}));
  TitleScene();
  EXPECT_EQ(Scene, 4);
  EXPECT_EQ(Settings.difficulty, Difficulty::Arcade);  // kept for the game started now
  EXPECT_EQ(Options.language, Language::Japanese);
  EXPECT_EQ(ReadFile("save_data.dat"), stored);
  EXPECT_EQ(ReadFile("vortane_options.txt"), "language english\n");
  // Coming back to the title (after that game) drops the unsaved changes.
  StopRunHarness();
  Script("0 -\n2 ESC\n");
  TitleScene();
  EXPECT_EQ(Settings.difficulty, Difficulty::Hard);
  EXPECT_EQ(Options.language, Language::English);
}

TEST_F(TitleTest, OptionsStoredOutOfRangeStepFromTheirDefaults) {
  Script(Presses({"Z", "DOWN", "Z", "DOWN", "RIGHT", "DOWN", "LEFT", "ESC"}));
  std::string file(106, '\0');
  file[90] = 1;                                   // options block valid
  file[94] = 9;                                   // barrier type out of range
  file[98] = static_cast<char>(0xF0);             // blade auto 240
  file[102] = 2;
  WriteFile("save_data.dat", file);
  TitleScene();
  EXPECT_EQ(Settings.barrierType, BarrierType::Trigger);  // from SWITCH, one right
  EXPECT_EQ(Settings.bladeAuto, BladeAuto::Full);         // from OFF, one left
}

TEST_F(TitleTest, ExitOnTheMainMenuLeavesTheProgramAndBackOnTheFirstPageDoesNothing) {
  Script(Presses({"X", "Z", "UP", "Z"}));
  TitleScene();
  EXPECT_EQ(Scene, 99);
  EXPECT_EQ(QuitRequested, 0);  // EXIT ends the scene; the scene loop sees 99
}

TEST_F(TitleTest, HoldingAPadButtonAssignsItAndExitSavesTheButtons) {
  // Config, KEY SETTING (five downs from DIFFICULT), hold PAD6 on SUB WEAPON, then EXIT
  // (four downs) and confirm.
  std::string script = Presses({"Z", "DOWN", "Z", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "Z"});
  script += "30 PAD6\n32 -\n34 DOWN\n35 -\n36 DOWN\n37 -\n38 DOWN\n39 -\n40 DOWN\n41 -\n42 Z\n43 -\n44 ESC\n";
  Script(script);
  TitleScene();
  EXPECT_EQ(Input.padButton[0], 6);
  EXPECT_EQ(Input.padButton[1], 5);
  Input.padButton[0] = 0;
  LoadGameSettings();
  EXPECT_EQ(Input.padButton[0], 6);
  EXPECT_EQ(Input.padButton[1], 5);
  EXPECT_EQ(Input.padButton[2], 7);
  EXPECT_EQ(Input.padButton[3], 8);
}

TEST_F(TitleTest, AKeyboardKeyGivenToAnActionIsSavedAndDrivesThatAction) {
  // Config, KEYBOARD (six downs), confirm on SUB WEAPON, press A, EXIT (four downs) with
  // Z, which confirms until the page is left; then the configuration's EXIT (two downs),
  // confirmed with A now.
  Script(Presses({"Z", "DOWN", "Z", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "Z",  // keyboard page
                  "Z", "A",                                                          // SUB WEAPON = A
                  "DOWN", "DOWN", "DOWN", "DOWN", "Z",                               // EXIT
                  "DOWN", "DOWN", "Z", "A", "ESC"}));                                // Z does nothing now
  TitleScene();
  EXPECT_EQ(Options.keys[0], 0x1E);
  EXPECT_EQ(Input.key[0], 0x1E);
  EXPECT_EQ(Options.keys[1], 0x2D);
  Options = PlayerOptions{};
  LoadPlayerOptions();
  EXPECT_EQ(Options.keys[0], 0x1E);
  EXPECT_EQ(Options.keys[3], 0x39);
  EXPECT_TRUE(ReadFile("vortane_options.txt").find("keys A X C SPACE") != std::string::npos);

  ApplyPlayerKeys();
  KitSetScriptedKey(0x1E, true);
  PollInput();
  EXPECT_EQ(Input.held.subWeapon, 1);
  KitClearScriptedKeys();
  KitSetScriptedKey(0x2C, true);  // Z is no longer the sub weapon
  PollInput();
  EXPECT_EQ(Input.held.subWeapon, 0);
  Options = PlayerOptions{{0x2C, 0x2D, 0x2E, 0x39}, 0, 0, Language::Japanese, 1};
  ApplyPlayerKeys();
}

// The calls each presented frame made, frame by frame.
std::vector<std::vector<KitCall>> CallsPerFrame() {
  std::vector<std::vector<KitCall>> frames(1);
  for (const KitCall& call : KitRecordedCalls()) {
    if (call.operation == "PresentFrame") {
      frames.emplace_back();
    } else {
      frames.back().push_back(call);
    }
  }
  return frames;
}

std::vector<KitCall> CallsNamed(const std::vector<KitCall>& calls, const std::string& operation) {
  std::vector<KitCall> named;
  for (const KitCall& call : calls) {
    if (call.operation == operation) named.push_back(call);
  }
  return named;
}

bool SameCalls(const std::vector<KitCall>& a, const std::vector<KitCall>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].operation != b[i].operation || a[i].args != b[i].args) return false;
  }
  return true;
}

// The title picture is lit differently as time goes by, while every picture and letter
// drawn over it stays where it was; the lights leave blending off for what follows them.
TEST_F(TitleTest, TheTitleLightsMoveWhileItsPicturesAndTextsStayPut) {
  constexpr int kEarly = 30, kLate = 400;
  SpriteStandIns pictures;
  pictures.Assign(1, 1, 640, 480);
  pictures.Assign(201, 239, 16, 32);
  Script("0 -\n", kLate + 5);
  KitStartRecording();
  TitleScene();
  KitStopRecording();
  const std::vector<std::vector<KitCall>> frames = CallsPerFrame();
  ASSERT_GT(frames.size(), static_cast<size_t>(kLate));
  const std::vector<KitCall>& early = frames[kEarly];
  const std::vector<KitCall>& late = frames[kLate];
  ASSERT_GT(CallsNamed(early, "DrawImage").size(), 1u) << "the picture and PUSH Z BUTTON";
  EXPECT_TRUE(SameCalls(CallsNamed(early, "DrawImage"), CallsNamed(late, "DrawImage")));
  EXPECT_FALSE(CallsNamed(early, "DrawRectangle").empty());
  EXPECT_FALSE(SameCalls(CallsNamed(early, "SetBlend"), CallsNamed(late, "SetBlend")) &&
               SameCalls(CallsNamed(early, "DrawRectangle"), CallsNamed(late, "DrawRectangle")))
      << "the lights of frame " << kEarly << " and frame " << kLate << " are the same";
  for (const std::vector<KitCall>* frame : {&early, &late}) {
    double blendMode = 0.0;
    bool textSeen = false;
    for (const KitCall& call : *frame) {
      if (call.operation == "SetBlend") blendMode = call.args[0];
      // The title picture is the frame's first image; every later one is a letter.
      if (call.operation == "DrawImage" && textSeen) {
        EXPECT_EQ(blendMode, 0.0) << "a letter drawn blended";
      }
      if (call.operation == "DrawImage") textSeen = true;
    }
  }
}

TEST(PlayerOptionsTest, BadLinesAndSharedKeysFallBackToTheDefaults) {
  const ScratchDir dir("options");
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const struct {
    const char* text;
    int32_t firstKey;
    int32_t scale;
    int32_t fullScreen;
  } cases[] = {
      {"keys A X C SPACE\nwindow-scale 3\nwindow-mode full-screen\n", 0x1E, 3, 1},
      {"keys 0x1E 0x2D 0x2E 0x39\nwindow-scale 3\n", 0x1E, 3, 0},  // as files before names held them
      {"keys 30 X C SPACE\n", 0x1E, 0, 0},                           // a decimal code among names
      {"keys A A C SPACE\n", 0x2C, 0, 0},                             // two actions on one key
      {"keys 0x1E 0x1E 0x2E 0x39\n", 0x2C, 0, 0},
      {"keys 0x01 0x2D 0x2E 0x39\n", 0x2C, 0, 0},  // Esc cannot be given away
      {"keys 0xC8 X C SPACE\n", 0x2C, 0, 0},       // nor a cursor key
      {"keys UP X C SPACE\n", 0x2C, 0, 0},         // by any name
      {"keys a X C SPACE\n", 0x2C, 0, 0},          // names are capitals
      {"keys A X C SPACE Z\n", 0x2C, 0, 0},        // five keys is no line
      {"keys A X C\n", 0x2C, 0, 0},
      {"keys 0x11E X C SPACE\n", 0x2C, 0, 0},
      {"window-scale 9\nkeys 1 2\nwindow-mode fullscreen\n", 0x2C, 0, 0},
      {"window-mode full-screen\nwindow-mode window\n", 0x2C, 0, 0},
      {"", 0x2C, 0, 0},
  };
  for (const auto& c : cases) {
    WriteFile("vortane_options.txt", c.text);
    LoadPlayerOptions();
    EXPECT_EQ(Options.keys[0], c.firstKey) << c.text;
    EXPECT_EQ(Options.windowScale, c.scale) << c.text;
    EXPECT_EQ(Options.fullScreen, c.fullScreen) << c.text;
  }
  // What is written reads back, names and all.
  Options = PlayerOptions{{0x1E, 0x2A, 0x1C, 0x0F}, 2, 1, Language::English, 1};
  SavePlayerOptions();
  const std::string written = ReadFile("vortane_options.txt");
  EXPECT_NE(written.find("\nkeys A LSHIFT ENTER TAB\n"), std::string::npos) << written;
  EXPECT_EQ(written.find("DirectInput"), std::string::npos) << written;
  Options = PlayerOptions{};
  LoadPlayerOptions();
  EXPECT_EQ(Options.keys[1], 0x2A);
  EXPECT_EQ(Options.keys[3], 0x0F);
  EXPECT_EQ(Options.windowScale, 2);
  EXPECT_EQ(Options.fullScreen, 1);
  std::filesystem::remove("vortane_options.txt");
  LoadPlayerOptions();
  EXPECT_EQ(Options.keys[0], 0x2C);
  std::filesystem::current_path(previous);
}

TEST(KeySettingTest, AssigningSwapsAndTheHighestHeldButtonWins) {
  const struct {
    int item;
    int32_t button;
    int32_t after[4];
  } cases[] = {
      {0, 6, {6, 5, 7, 8}},
      {3, 5, {8, 6, 7, 5}},
      {1, 6, {5, 6, 7, 8}},    // already its own: nothing changes
      {2, 20, {5, 6, 20, 8}},  // a free button: no swap needed
  };
  for (const auto& c : cases) {
    int32_t buttons[4] = {5, 6, 7, 8};
    AssignPadButton(buttons, c.item, c.button);
    EXPECT_TRUE(std::equal(buttons, buttons + 4, c.after)) << c.item << " " << c.button;
  }
  EXPECT_EQ(HighestHeldPadButton(0x10 | 0x40), 7);
  EXPECT_EQ(HighestHeldPadButton(0x80000 | 0x1), 20);
  EXPECT_EQ(HighestHeldPadButton(0xF), 0);  // directions only
  EXPECT_EQ(HighestHeldPadButton(0x100000), 0);  // button 21 cannot be assigned
}

class SelectTest : public ScriptedScreenTest {};

TEST_F(SelectTest, GoingBackAndChoosingAgainUsesTheNewChoice) {
  Input.held.subWeapon = 1;  // Z still held from the title's START
  Script("0 Z\n" + Presses({"X", "Z", "X", "DOWN", "Z", "DOWN", "Z"}, 3).substr(4));
  SelectScene();
  EXPECT_EQ(Scene, 1);
  EXPECT_EQ(Player.subWeapon, SubWeaponType::TypeB);
  EXPECT_EQ(Player.style, ShipStyle::Defensive);
}

class RankingScreenTest : public ScriptedScreenTest {
 protected:
  // x of the first glyph of the difficulty's name on each presented frame.
  std::vector<int> TitleXPerFrame() {
    std::vector<int> xs;
    bool seen = false;
    for (const KitCall& call : KitRecordedCalls()) {
      if (call.operation == "PresentFrame") seen = false;
      if (call.operation == "DrawImage" && call.args[1] == 26 && !seen) {
        xs.push_back(static_cast<int>(call.args[0]));
        seen = true;
      }
    }
    return xs;
  }

  // The images the first frame drew, by position.
  static std::map<std::pair<int, int>, int> FirstFrameImages() {
    std::map<std::pair<int, int>, int> images;
    for (const KitCall& call : KitRecordedCalls()) {
      if (call.operation == "PresentFrame") break;
      if (call.operation == "DrawImage") {
        images[{static_cast<int>(call.args[0]), static_cast<int>(call.args[1])}] = static_cast<int>(call.args[2]);
      }
    }
    return images;
  }

  // The first frame shows NORMAL, place 1's score of 1234 in the HUD digits and the place
  // labels down the left.
  static void ExpectFirstFrameLayout() {
    const auto images = FirstFrameImages();
    const auto at = [&images](int x, int y) {
      const auto found = images.find({x, y});
      return found == images.end() ? -1 : found->second;
    };
    EXPECT_EQ(at(275, 26), Images[201 + ('N' - 'A')]);
    const char* digits = "000001234";
    for (int k = 0; k < 9; ++k) EXPECT_EQ(at(300 + 12 * k, 115), Images[10 + digits[k] - '0']) << "digit " << k;
    for (int place = 1; place <= 10; ++place) {
      const int first = place == 10 ? 1 : place;
      EXPECT_EQ(at(220, 116 + 30 * (place - 1)), Images[230 + first]) << "place " << place;
      if (place > 1) {
        EXPECT_EQ(at(396, 115 + 30 * (place - 1)), Images[10]) << "empty place " << place;
      }
    }
  }
};

TEST_F(RankingScreenTest, ADifficultyWithoutATableStartsAtNormalAndTheDifficultiesCycle) {
  // Every glyph and every HUD digit its own picture, so each drawn image tells which it is.
  for (int glyph = 201; glyph <= 239; ++glyph) Images[glyph] = MakeOffscreen(16, 32);
  for (int digit = 10; digit <= 19; ++digit) Images[digit] = MakeOffscreen(16, 32);
  WriteFile("save_data99.dat", std::string(1254, '\0'));
  Settings = GameSettings{0, 0, 7};
  Ranking = RankingTable{};
  Ranking.scores[1][0] = 1234;
  Script(Presses({"RIGHT", "RIGHT", "RIGHT", "LEFT", "X"}, 1));
  KitStartRecording();
  ShowRanking();
  KitStopRecording();
  const std::vector<int> xs = TitleXPerFrame();
  ExpectFirstFrameLayout();
  ASSERT_GE(xs.size(), 9u);
  // NORMAL, HARD, ARCADE, EASY, ARCADE: 275, 290, 275, 290, 275 as each press lands.
  EXPECT_EQ(xs[0], 275);
  EXPECT_EQ(xs[2], 290);
  EXPECT_EQ(xs[4], 275);
  EXPECT_EQ(xs[6], 290);
  EXPECT_EQ(xs[8], 275);
  std::string saved = ReadFile("save_data99.dat");
  ASSERT_EQ(saved.size(), 1254u);
  EXPECT_NE(saved, std::string(1254, '\0'));  // leaving wrote the tables
  for (int glyph = 201; glyph <= 239; ++glyph) Images[glyph] = 0;
  for (int digit = 10; digit <= 19; ++digit) Images[digit] = 0;
}

// Each place shows nine digits; a score too large for them shows as nine nines.
TEST_F(RankingScreenTest, ScoresShowAsNineDigitsAndLargerOnesAsNineNines) {
  SpriteStandIns digits;
  digits.Assign(10, 19, 16, 32);
  Settings = GameSettings{0, 0, Difficulty::Normal};
  Ranking = RankingTable{};
  const int32_t scores[] = {INT32_MAX, 1000000000, 999999999, 1234};
  for (int place = 0; place < 4; ++place) Ranking.scores[Difficulty::Normal - 1][place] = scores[place];
  Script(Presses({"X"}, 1));
  KitStartRecording();
  ShowRanking();
  KitStopRecording();
  std::map<int, std::string> rows;  // the first frame's digits, by y
  for (const KitCall& call : KitRecordedCalls()) {
    if (call.operation == "PresentFrame") break;
    const int number = call.operation == "DrawImage" ? digits.NumberOf(call.args[2]) : 0;
    if (number == 0) continue;
    std::string& row = rows[static_cast<int>(call.args[1])];
    EXPECT_EQ(call.args[0], 300 + 12 * static_cast<int>(row.size()));
    row += static_cast<char>('0' + number - 10);
  }
  const char* shown[] = {"999999999", "999999999", "999999999", "000001234", "000000000"};
  for (int place = 1; place <= 5; ++place) EXPECT_EQ(rows[115 + 30 * (place - 1)], shown[place - 1]) << place;
}

}  // namespace
