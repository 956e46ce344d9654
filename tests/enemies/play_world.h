// A small play world for the enemy, bullet and effect tests: a headless kit, empty pools,
// sprites of the right sizes where the game's images would be, and a fixed random seed.
#pragma once

#include <cstdint>
#include <vector>

#include "test_support.h"

class PlayWorldTest : public HeadlessKitTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The ids of the sounds played since the last call.
  static std::vector<int32_t> SoundsPlayed();
  // The effect types of the live effect records, in slot order.
  static std::vector<int32_t> LiveEffectTypes();
  static int LiveEnemies();

 private:
  std::vector<int32_t> savedImages_;
};
