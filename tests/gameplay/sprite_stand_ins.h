// Stand-in sprites for drawing tests: each image number gets an image of its own, so a
// recorded draw call tells which sprite was drawn.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/test_hooks.h"
#include "services/images.h"

class SpriteStandIns {
 public:
  void Assign(int first, int last, int width, int height) {
    for (int number = first; number <= last; ++number) {
      Images[number] = MakeOffscreen(width, height);
      numberOf_[Images[number]] = number;
    }
  }
  ~SpriteStandIns() {
    for (const auto& [handle, number] : numberOf_) Images[number] = 0;
  }
  int NumberOf(double handle) const {
    const auto found = numberOf_.find(static_cast<int>(handle));
    return found == numberOf_.end() ? 0 : found->second;
  }

 private:
  std::map<int, int> numberOf_;
};

// One draw call as a test wants to read it: which sprite, and where.
struct SpriteDraw {
  std::string operation;
  int image;
  std::vector<double> args;
};

// The sprite-drawing calls recorded while `draw` ran.
template <typename Draw>
std::vector<SpriteDraw> RecordSpriteDraws(const SpriteStandIns& sprites, Draw draw) {
  KitStartRecording();
  draw();
  KitStopRecording();
  std::vector<SpriteDraw> draws;
  for (const KitCall& call : KitRecordedCalls()) {
    if (call.operation == "DrawImage") draws.push_back({call.operation, sprites.NumberOf(call.args[2]), call.args});
    if (call.operation == "DrawImageStretched") {
      draws.push_back({call.operation, sprites.NumberOf(call.args[4]), call.args});
    }
    if (call.operation == "DrawImageRotated") {
      draws.push_back({call.operation, sprites.NumberOf(call.args[4]), call.args});
    }
    if (call.operation == "SetBlend") draws.push_back({call.operation, 0, call.args});
  }
  return draws;
}
