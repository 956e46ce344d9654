#include "frontend/title_lights.h"

#include <cmath>
#include <initializer_list>

#include "platform/kit.h"

namespace {

constexpr int kBlendOff = 0, kBlendAdd = 2;
constexpr double kTwoPi = 6.283185307179586;

// Stars placed by hand in the sky that the picture leaves open: clear of the name, the
// ship and the planet's rim. Each twinkles at its own pace, starting at its own point.
struct Twinkle {
  int16_t x;
  int16_t y;
  int16_t period;  // frames from one brightest moment to the next
  int16_t phase;   // frames into the cycle at the title's first frame
};
constexpr Twinkle kTwinkles[] = {
    {22, 30, 173, 0},    {48, 118, 229, 61},  {31, 206, 197, 140}, {92, 12, 251, 33},   {118, 236, 181, 90},
    {176, 198, 263, 12}, {214, 252, 211, 170}, {262, 206, 239, 45}, {352, 228, 187, 120}, {404, 196, 271, 7},
    {596, 24, 193, 150}, {618, 92, 223, 80},  {608, 150, 247, 20}, {548, 11, 205, 111}, {604, 268, 179, 55},
    {14, 262, 233, 99},  {70, 170, 257, 130}, {310, 262, 199, 66},
};

// The glint runs along the orange line under the name, left to right, once in each cycle.
constexpr int kGlintCycle = 420;  // frames between two runs
constexpr int kGlintRun = 150;    // frames one run takes
constexpr int kGlintLeft = 90, kGlintRight = 550, kGlintY = 170;

void AddRect(int x1, int y1, int x2, int y2, uint32_t colour, int amount) {
  if (amount <= 0) return;
  SetBlend(kBlendAdd, amount);
  DrawRectangle(x1, y1, x2, y2, colour, 1);
}

// A soft cross of light: a bright core and fainter arms.
void DrawStarPoint(int x, int y, float brightness) {
  const uint32_t colour = MakeColor(200, 225, 255);
  const int core = static_cast<int>(230.0f * brightness);
  AddRect(x, y, x + 2, y + 2, colour, core);
  AddRect(x - 2, y, x + 4, y + 2, colour, core / 3);
  AddRect(x, y - 2, x + 2, y + 4, colour, core / 3);
}

void DrawTwinkles(int32_t frame) {
  for (const Twinkle& star : kTwinkles) {
    const double cycle = static_cast<double>((frame + star.phase) % star.period) / star.period;
    // Mostly dim, flaring briefly once a cycle.
    const float wave = static_cast<float>(0.5 - 0.5 * std::cos(kTwoPi * cycle));
    DrawStarPoint(star.x, star.y, 0.15f + 0.85f * wave * wave * wave);
  }
}

// Eased so the glint gathers pace and slows again, with a rise and fade at both ends.
void DrawGlint(int32_t frame) {
  const int intoCycle = frame % kGlintCycle;
  if (intoCycle >= kGlintRun) return;
  const double progress = static_cast<double>(intoCycle) / kGlintRun;
  const double eased = 0.5 - 0.5 * std::cos(kTwoPi * 0.5 * progress);
  const int x = kGlintLeft + static_cast<int>((kGlintRight - kGlintLeft) * eased);
  const float strength = static_cast<float>(std::sin(kTwoPi * 0.5 * progress));
  const uint32_t warm = MakeColor(255, 205, 140);
  const uint32_t white = MakeColor(255, 245, 225);
  // Nested strips, each adding a little light, fall off smoothly from the middle.
  for (int halfWidth : {72, 56, 44, 34, 26, 19, 13, 8}) {
    AddRect(x - halfWidth, kGlintY - 1, x + halfWidth, kGlintY + 2, warm, static_cast<int>(26.0f * strength));
  }
  for (int halfHeight : {10, 6, 3}) {
    AddRect(x - 1, kGlintY - halfHeight, x + 1, kGlintY + 1 + halfHeight, white, static_cast<int>(40.0f * strength));
  }
  AddRect(x - 4, kGlintY - 1, x + 4, kGlintY + 2, white, static_cast<int>(120.0f * strength));
  AddRect(x - 2, kGlintY - 2, x + 2, kGlintY + 3, white, static_cast<int>(160.0f * strength));
}

}  // namespace

void DrawTitleLights(int32_t frame) {
  if (frame < 0) frame = 0;
  DrawTwinkles(frame);
  DrawGlint(frame);
  SetBlend(kBlendOff, 255);
}
