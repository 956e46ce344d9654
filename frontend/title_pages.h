// The pages of the title scene's menu.
#pragma once

#include <cstdint>

enum TitlePage : int32_t {
  TitlePressStart = 1,
  TitleMain,
  TitleConfig,
  TitleKeySetting,
  TitleKeyboard,
  TitlePractice,
  TitleReplays
};

constexpr int32_t kKeySettingItems = 5;
