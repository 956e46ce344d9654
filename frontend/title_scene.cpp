// The title: "PUSH Z BUTTON", the main menu, the configuration page and the key setting.
// The only place where the settings file is read and written and the window mode changes.
#include <algorithm>
#include <climits>

#include "frontend/bitmap_text.h"
#include "frontend/help_line.h"
#include "frontend/key_setting_screen.h"
#include "frontend/keyboard_setting_screen.h"
#include "frontend/menu_games.h"
#include "frontend/menu_stack.h"
#include "frontend/overlay_frame.h"
#include "frontend/ranking_screen.h"
#include "frontend/title_game_pages.h"
#include "frontend/title_lights.h"
#include "frontend/title_pages.h"
#include "frontend/title_scene.h"
#include "platform/harness.h"
#include "platform/kit.h"
#include "save/language.h"
#include "save/player_options.h"
#include "save/settings_file.h"
#include "services/images.h"
#include "services/input.h"
#include "services/kit_start.h"
#include "services/scene.h"

namespace {

// PRACTICE and REPLAY came after RANKING, so START, CONFIG and RANKING kept their places.
enum MainItem : int32_t { MainStart = 1, MainConfig, MainRanking, MainPractice, MainReplay, MainExit };
constexpr int32_t kMainItems = MainExit;
// WINDOW SIZE, KEYBOARD and LANGUAGE are the game's own additions to the configuration
// page; LANGUAGE came last, just before EXIT, so the rows above it kept their places.
enum ConfigItem : int32_t {
  ConfigDifficulty = 1,
  ConfigBarrierType,
  ConfigBladeAuto,
  ConfigWindowMode,
  ConfigWindowSize,
  ConfigKeySetting,
  ConfigKeyboard,
  ConfigLanguage,
  ConfigExit
};
constexpr int32_t kConfigItems = ConfigExit;
constexpr int kConfigHelpY = 430;  // well below EXIT, the last row

struct TitleState {
  MenuStack menu;
  bool done;
  int32_t frame;  // frames drawn since the title was entered, for the picture's lights
};

int32_t ItemCountOf(int32_t page) {
  switch (page) {
    case TitlePressStart:
      return 1;
    case TitleMain:
      return kMainItems;
    case TitleConfig:
      return kConfigItems;
    case TitlePractice:
      return kPracticeItems;
    case TitleReplays:
      return ReplayPageItemCount();
    default:
      return kKeySettingItems;
  }
}

const char* DifficultyName(int32_t value) {
  static constexpr const char* kNames[] = {"EASY", "NORMAL", "HARD", "ARCADE"};
  return value >= 1 && value <= 4 ? kNames[value - 1] : "";
}

const char* BarrierTypeName(int32_t value) { return value == 0 ? "SWITCH" : value == 1 ? "TRIGGER" : ""; }

const char* WindowSizeName(int32_t value) {
  static constexpr const char* kNames[] = {"AUTO", "1X", "2X", "3X"};
  return value >= 0 && value <= kLargestWindowScale ? kNames[value] : "";
}

// The sizes offered are those whose window fits the display; a stored size larger than
// that shows, and steps, as the largest that fits, which is also the window's size.
int32_t OfferedWindowScale() { return std::min(Options.windowScale, KitLargestWindowScale(kLargestWindowScale)); }

const char* BladeAutoName(int32_t value) {
  static constexpr const char* kNames[] = {"OFF", "HALF", "FULL"};
  return value >= 0 && value <= 2 ? kNames[value] : "";
}

constexpr int kMainTop = 290;

void DrawMainPage(const MenuStack& menu) {
  static constexpr const char* kLabels[kMainItems] = {"START", "CONFIG", "RANKING", "PRACTICE", "REPLAY", "EXIT"};
  for (int i = 0; i < kMainItems; ++i) DrawBitmapText(270, kMainTop + 30 * i, kLabels[i]);
  DrawMenuCursor(230, kMainTop - 36 + 30 * CurrentCursor(menu));
}

void DrawConfigPage(const MenuStack& menu) {
  FillScreenBlack();
  DrawBitmapText(250, 30, "CONFIG");
  static constexpr const char* kLabels[kConfigItems] = {"DIFFICULT",   "BARRIER TYPE", "BLADE AUTO",
                                                        "WINDOW MODE", "WINDOW SIZE",  "KEY SETTING",
                                                        "KEYBOARD",    "LANGUAGE",     "EXIT"};
  for (int i = 0; i < kConfigItems; ++i) DrawBitmapText(80, 120 + 30 * i, kLabels[i]);
  DrawMenuCursor(40, 84 + 30 * CurrentCursor(menu));
  DrawBitmapText(340, 120, DifficultyName(Settings.difficulty));
  DrawBitmapText(340, 150, BarrierTypeName(Settings.barrierType));
  DrawBitmapText(340, 180, BladeAutoName(Settings.bladeAuto));
  DrawBitmapText(340, 210, Options.fullScreen != 0 ? "FULL SCREEN" : "WINDOW");
  DrawBitmapText(340, 240, WindowSizeName(OfferedWindowScale()));
  DrawBitmapText(340, 330, LanguageMenuName(Options.language));
  DrawHelpLine(kConfigHelpY, ConfigRowHelp(CurrentCursor(menu)));
}

void DrawTitleFrame(TitleState& title) {
  SetDrawTarget(OffscreenImage);
  ClearTarget();
  DrawSprite(1, 0, 0);
  DrawTitleLights(title.frame);
  if (title.frame < INT32_MAX) ++title.frame;
  switch (CurrentPage(title.menu)) {
    case TitlePressStart:
      DrawBitmapText(220, 350, "PUSH Z BUTTON");
      break;
    case TitleMain:
      DrawMainPage(title.menu);
      break;
    case TitleConfig:
      DrawConfigPage(title.menu);
      break;
    case TitleKeySetting:
      RunKeySettingScreen(title.menu);
      // The rest of this frame carries on with the page the key setting returned to.
      SetDrawTarget(OffscreenImage);
      break;
    case TitleKeyboard:
      RunKeyboardSettingScreen(title.menu);
      SetDrawTarget(OffscreenImage);
      break;
    case TitlePractice:
      DrawPracticePage(title.menu);
      break;
    case TitleReplays:
      DrawReplayPage(title.menu);
      break;
  }
  SetCurrentItemCount(title.menu, ItemCountOf(CurrentPage(title.menu)));
}

// The choice goes the other way from the mode the game is in, which the options keep from
// one run to the next (it reaches the file through EXIT, like every value of the page).
void SwitchWindowMode() {
  Options.fullScreen = Options.fullScreen != 0 ? 0 : 1;
  ChangeWindowMode(Options.fullScreen != 0 ? 0 : 1);
  LoadPicturesAndTextStyle();
}

// One step left or right through an option's values, wrapping at both ends. A value read
// out of range counts as the option's default before it moves.
int32_t StepOption(int32_t value, int32_t first, int32_t last, int32_t fallback, int step) {
  if (value < first || value > last) value = fallback;
  value += step;
  if (value < first) return last;
  if (value > last) return first;
  return value;
}

void ChangeOption(int32_t item, int step) {
  switch (item) {
    case ConfigDifficulty:
      Settings.difficulty = StepOption(Settings.difficulty, 1, 4, Difficulty::Normal, step);
      break;
    case ConfigBarrierType:
      Settings.barrierType = StepOption(Settings.barrierType, 0, 1, BarrierType::Switch, step);
      break;
    case ConfigBladeAuto:
      Settings.bladeAuto = StepOption(Settings.bladeAuto, 0, 2, BladeAuto::Off, step);
      break;
    case ConfigWindowSize:
      Options.windowScale = StepOption(OfferedWindowScale(), 0, KitLargestWindowScale(kLargestWindowScale), 0, step);
      ApplyPlayerWindowScale();
      break;
    case ConfigLanguage:
      Options.language = StepOption(Options.language, 0, kLanguageCount - 1, Language::Japanese, step);
      break;
    default:
      break;
  }
}

void ConfirmMain(TitleState& title) {
  Input.latch.subWeapon = 1;
  switch (CurrentCursor(title.menu)) {
    case MainStart:
      Scene = kSceneSelect;
      title.done = true;
      break;
    case MainConfig:
      PushMenuPage(title.menu, TitleConfig, kConfigItems);
      break;
    case MainRanking:
      ShowRanking();
      break;
    case MainPractice:
      OpenPracticePage(title.menu);
      break;
    case MainReplay:
      OpenReplayPage(title.menu);
      break;
    case MainExit:
      // Leaving the program takes the press with it; nothing else will read it.
      Input.latch.subWeapon = 0;
      Scene = kSceneLeave;
      title.done = true;
      break;
  }
}

void ConfirmConfig(TitleState& title) {
  switch (CurrentCursor(title.menu)) {
    case ConfigWindowMode:
      Input.latch.subWeapon = 1;
      SwitchWindowMode();
      break;
    case ConfigKeySetting:
      Input.latch.subWeapon = 1;
      PushMenuPage(title.menu, TitleKeySetting, kKeySettingItems);
      break;
    case ConfigKeyboard:
      Input.latch.subWeapon = 1;
      PushMenuPage(title.menu, TitleKeyboard, kKeySettingItems);
      break;
    case ConfigExit:
      Input.latch.subWeapon = 1;
      SaveOptions();
      SavePlayerOptions();
      PopMenuPage(title.menu);
      break;
    default:
      break;  // the option rows change with Left and Right only
  }
}

void HandleConfirm(TitleState& title) {
  if (Input.held.subWeapon != 1) {
    Input.latch.subWeapon = 0;
    return;
  }
  if (Input.latch.subWeapon != 0) return;
  switch (CurrentPage(title.menu)) {
    case TitlePressStart:
      Input.latch.subWeapon = 1;
      PushMenuPage(title.menu, TitleMain, kMainItems);
      break;
    case TitleMain:
      ConfirmMain(title);
      break;
    case TitleConfig:
      ConfirmConfig(title);
      break;
    case TitlePractice:
      Input.latch.subWeapon = 1;
      if (ConfirmPracticeRow(CurrentCursor(title.menu))) {
        Scene = kSceneSelect;
        title.done = true;
      }
      break;
    case TitleReplays:
      Input.latch.subWeapon = 1;
      if (ChooseReplay(title.menu)) {
        Scene = kSceneReplay;
        title.done = true;
      }
      break;
    default:
      break;
  }
}

// Back pops a page; on "PUSH Z BUTTON" there is nothing to go back to and the press is
// left untaken.
void HandleBack(TitleState& title) {
  if (Input.held.mainWeapon != 1) {
    Input.latch.mainWeapon = 0;
    return;
  }
  if (Input.latch.mainWeapon != 0 || CurrentPage(title.menu) == TitlePressStart) return;
  Input.latch.mainWeapon = 1;
  PopMenuPage(title.menu);
}

void HandleOptionKeys(TitleState& title) {
  const int32_t item = CurrentCursor(title.menu);
  const int32_t page = CurrentPage(title.menu);
  if (page == TitlePractice || page == TitleReplays) {
    for (const int step : {-1, +1}) {
      int32_t& latch = step < 0 ? Input.latch.left : Input.latch.right;
      if (!TakeNewPress(step < 0 ? Input.held.left : Input.held.right, latch)) continue;
      if (page == TitlePractice) StepPracticeRow(item, step);
      if (page == TitleReplays) TurnReplayPage(title.menu, step);
    }
    return;
  }
  const bool onOption = CurrentPage(title.menu) == TitleConfig &&
                        (item <= ConfigBladeAuto || item == ConfigWindowSize || item == ConfigLanguage);
  if (TakeNewPress(Input.held.left, Input.latch.left) && onOption) ChangeOption(CurrentCursor(title.menu), -1);
  if (TakeNewPress(Input.held.right, Input.latch.right) && onOption) ChangeOption(CurrentCursor(title.menu), +1);
}

void HandleTitleInput(TitleState& title) {
  PollInput(ReadFor::Menu);
  HandleConfirm(title);
  if (!title.done) {
    HandleBack(title);
    MoveMenuCursor(title.menu);
    HandleOptionKeys(title);
  }
  if (Input.held.quit == 1) RequestQuit();
}

// Every visit to the title undoes what the configuration changed without saving, as for the
// settings: a window size left unsaved goes back to the stored one. The window mode is the
// exception: it stays as the player left it, and the page shows and switches from it.
void ReloadPlayerOptions() {
  const PlayerOptions before = Options;
  LoadPlayerOptions();
  Options.fullScreen = before.fullScreen;
  if (Options.windowScale != before.windowScale) ApplyPlayerWindowScale();
}

}  // namespace

// Said in the bitmap font's capitals, so in words of letters and digits only.
const char* ConfigRowHelp(int32_t row) {
  static constexpr const char* kBarrierHelp[] = {"THE BARRIER KEY TURNS THE BARRIER ON AND OFF",
                                                 "THE BARRIER STAYS UP WHILE ITS KEY IS HELD"};
  static constexpr const char* kBladeHelp[] = {"EVERY BLADE SWING NEEDS A NEW PRESS",
                                               "HOLD THE BLADE KEY TO SLASH AGAIN MID SWING",
                                               "HOLD THE BLADE KEY TO REPEAT WHOLE SWINGS"};
  switch (row) {
    case ConfigDifficulty:
      return "HOW HARD ENEMIES FIGHT  EACH HAS ITS RANKING";
    case ConfigBarrierType:
      return Settings.barrierType == 0 || Settings.barrierType == 1 ? kBarrierHelp[Settings.barrierType] : "";
    case ConfigBladeAuto:
      return Settings.bladeAuto >= 0 && Settings.bladeAuto <= 2 ? kBladeHelp[Settings.bladeAuto] : "";
    case ConfigWindowMode:
      return "SWITCHES BETWEEN A WINDOW AND FULL SCREEN";
    case ConfigWindowSize:
      return "THE WINDOW SIZE  AUTO FITS IT TO THE SCREEN";
    case ConfigKeySetting:
      return "SETS THE JOYPAD BUTTONS";
    case ConfigKeyboard:
      return "SETS THE KEYBOARD KEYS";
    case ConfigLanguage:
      return "THE LANGUAGE OF THE STORY AND THE ENDING";
    case ConfigExit:
      return "SAVES THESE SETTINGS  BACK LEAVES UNSAVED";
    default:
      return "";
  }
}

void TitleScene() {
  TitleState title{};
  ResetMenu(title.menu, TitlePressStart, 1);
  if (TitleOpensOnReplays) {
    TitleOpensOnReplays = false;
    PushMenuPage(title.menu, TitleMain, kMainItems);
    title.menu.cursor[title.menu.level] = MainReplay;
    ReopenReplayPage(title.menu);
  }
  LoadGameSettings();
  ReloadPlayerOptions();
  ApplyPlayerKeys();
  for (;;) {
    MarkFrameLoop("title");
    if (title.done || !FrameLoopMayContinue()) return;
    DrawTitleFrame(title);
    PresentOffscreen();
    PumpMessages();
    HandleTitleInput(title);
  }
}
