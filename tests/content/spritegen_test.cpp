// The sprite generator: keyed sprites sit inside their cells on pure green, additive
// effects are on black. What every picture generator owes is in picture_generators_test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/sheet_bitmap.h"
#include "facts/image_table.h"
#include "test_support.h"

namespace {

struct ImageRange {
  int first;
  int last;
};

// Explosions, hit flashes, the large flash and ring, the beam band: drawn additively.
constexpr ImageRange kAdditiveImages[] = {{1011, 1017}, {1031, 1035}, {1311, 1313}};

using sheet_test::Bitmap;
using sheet_test::kKey;
using sheet_test::Cell;
using sheet_test::CellsOf;
using sheet_test::kSpriteSheets;
using sheet_test::Rgb;

bool IsAdditive(int number) {
  return std::any_of(std::begin(kAdditiveImages), std::end(kAdditiveImages),
                     [number](ImageRange range) { return number >= range.first && number <= range.last; });
}

using sheet_test::LoadSheet;

TEST(SpritegenTest, KeyedSpritesHaveOpaquePixelsAndStayInsideTheirCells) {
  for (const int sheet : kSpriteSheets) {
    const Bitmap picture = LoadSheet(sheet);
    ASSERT_GT(picture.width, 0) << sheet_test::SheetFileName(sheet);
    for (const Cell& cell : CellsOf(sheet)) {
      if (IsAdditive(cell.number)) continue;
      int opaque = 0;
      int borderPainted = 0;
      for (int y = cell.y; y < cell.y + cell.height; ++y) {
        for (int x = cell.x; x < cell.x + cell.width; ++x) {
          if (picture.At(x, y) == kKey) continue;
          ++opaque;
          const bool border =
              x == cell.x || y == cell.y || x == cell.x + cell.width - 1 || y == cell.y + cell.height - 1;
          if (border) ++borderPainted;
        }
      }
      EXPECT_GT(opaque, 0) << "image " << cell.number << " is empty";
      EXPECT_EQ(borderPainted, 0) << "image " << cell.number << " touches its cell's edge";
    }
  }
}

TEST(SpritegenTest, AdditiveEffectsAreOnBlackWithoutKeyGreen) {
  for (const int sheet : kSpriteSheets) {
    const Bitmap picture = LoadSheet(sheet);
    ASSERT_GT(picture.width, 0) << sheet_test::SheetFileName(sheet);
    for (const Cell& cell : CellsOf(sheet)) {
      if (!IsAdditive(cell.number)) continue;
      int green = 0;
      int lit = 0;
      int litSides = 0;
      for (int y = cell.y; y < cell.y + cell.height; ++y) {
        for (int x = cell.x; x < cell.x + cell.width; ++x) {
          const Rgb p = picture.At(x, y);
          if (p == kKey) ++green;
          if (std::max({p.r, p.g, p.b}) > 24) ++lit;
          const bool side = x == cell.x || x == cell.x + cell.width - 1;
          if (side && std::max({p.r, p.g, p.b}) > 4) ++litSides;
        }
      }
      EXPECT_EQ(green, 0) << "image " << cell.number;
      EXPECT_GT(lit, 0) << "image " << cell.number << " is dark";
      // The wide beam band is stretched over the full screen height, so only its sides fade.
      EXPECT_EQ(litSides, 0) << "image " << cell.number << " does not fade out at its sides";
    }
  }
}

// --- threats that read at a glance ---------------------------------------------------------

// One numbered image cut out of the sheet the shared generator run wrote.
struct Picture {
  Cell cell;
  Bitmap sheet;
  Rgb At(int x, int y) const { return sheet.At(cell.x + x, cell.y + y); }
  bool Opaque(int x, int y) const {
    return x >= 0 && y >= 0 && x < cell.width && y < cell.height && !(At(x, y) == kKey);
  }
};

Picture LoadImage(int number) {
  for (const auto& cut : image_table::kCuts) {
    if (number >= cut.first && number <= cut.last) return {sheet_test::CellOf(number), LoadSheet(cut.sheet)};
  }
  return {};
}

int Brightest(Rgb p) { return std::max({p.r, p.g, p.b}); }
int Dimmest(Rgb p) { return std::min({p.r, p.g, p.b}); }

// Hue in degrees, or -1 for greys.
float HueOf(float r, float g, float b) {
  const float top = std::max({r, g, b});
  const float range = top - std::min({r, g, b});
  if (range < 1.0f) return -1.0f;
  float hue = top == r ? (g - b) / range : top == g ? 2.0f + (b - r) / range : 4.0f + (r - g) / range;
  hue *= 60.0f;
  return hue < 0.0f ? hue + 360.0f : hue;
}

float HueDistance(float a, float b) {
  const float d = std::fabs(a - b);
  return std::min(d, 360.0f - d);
}

// The hue of the image's coloured pixels taken together: its bright, saturated ones
// averaged as vectors on the colour wheel, so that reds either side of 0 do not cancel.
float MainHue(const Picture& picture) {
  double x = 0.0, y = 0.0;
  for (int py = 0; py < picture.cell.height; ++py) {
    for (int px = 0; px < picture.cell.width; ++px) {
      if (!picture.Opaque(px, py)) continue;
      const Rgb p = picture.At(px, py);
      const int top = Brightest(p);
      if (top < 90 || top - Dimmest(p) < top * 0.35f) continue;
      const double radians = HueOf(p.r, p.g, p.b) * 3.14159265 / 180.0;
      x += std::cos(radians);
      y += std::sin(radians);
    }
  }
  const double degrees = std::atan2(y, x) * 180.0 / 3.14159265;
  return static_cast<float>(degrees < 0.0 ? degrees + 360.0 : degrees);
}

bool TouchesKey(const Picture& picture, int x, int y) {
  return !picture.Opaque(x - 1, y) || !picture.Opaque(x + 1, y) || !picture.Opaque(x, y - 1) ||
         !picture.Opaque(x, y + 1);
}

constexpr int kEnemyBullets[] = {1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 1109, 1111, 1112, 1113, 1114};

// Every enemy bullet has a dark outline against the ground, then a light rim just inside
// it against its own colour (an enemy's hull, another bullet), then a white-hot core.
TEST(SpritegenThreatsTest, EnemyBulletsHaveADarkOutlineALightRimAndAWhiteCore) {
  for (const int number : kEnemyBullets) {
    const Picture bullet = LoadImage(number);
    ASSERT_GT(bullet.sheet.width, 0) << number;
    const int w = bullet.cell.width;
    const int h = bullet.cell.height;
    std::vector<bool> outline(static_cast<size_t>(w) * h, false);
    int opaque = 0, outlineCount = 0, outlineLight = 0, white = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (!bullet.Opaque(x, y)) continue;
        ++opaque;
        if (Dimmest(bullet.At(x, y)) >= 230) ++white;
        if (!TouchesKey(bullet, x, y)) continue;
        outline[static_cast<size_t>(y) * w + x] = true;
        ++outlineCount;
        outlineLight += Brightest(bullet.At(x, y));
      }
    }
    // The rim: painted pixels next to the outline, but not part of it.
    int rimCount = 0, rimLight = 0;
    const auto isOutline = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < w && y < h && outline[static_cast<size_t>(y) * w + x];
    };
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (!bullet.Opaque(x, y) || isOutline(x, y)) continue;
        if (!isOutline(x - 1, y) && !isOutline(x + 1, y) && !isOutline(x, y - 1) && !isOutline(x, y + 1)) continue;
        ++rimCount;
        rimLight += Brightest(bullet.At(x, y));
      }
    }
    ASSERT_GT(outlineCount, 0) << number;
    ASSERT_GT(rimCount, 0) << number;
    EXPECT_LE(outlineLight / outlineCount, 110) << "image " << number << ": the outline is not dark";
    EXPECT_GE(rimLight / rimCount, 180) << "image " << number << ": no light rim inside the outline";
    EXPECT_GE(white, std::max(6, opaque / 12)) << "image " << number << ": " << white << " white of " << opaque;
  }
}

// Long side over short side of the painted area's bounding box.
float Elongation(const Picture& picture) {
  int x0 = picture.cell.width, y0 = picture.cell.height, x1 = -1, y1 = -1;
  for (int y = 0; y < picture.cell.height; ++y) {
    for (int x = 0; x < picture.cell.width; ++x) {
      if (!picture.Opaque(x, y)) continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return 0.0f;
  const float w = static_cast<float>(x1 - x0 + 1);
  const float h = static_cast<float>(y1 - y0 + 1);
  return std::max(w, h) / std::min(w, h);
}

// The player's shot is a slim cyan bolt; no enemy bullet may share both its colour and its
// slim outline, or the player cannot tell what to dodge. (The kinds drawn along their
// heading turn in play, so the outline is judged by how slim it is, not by its overlap.)
TEST(SpritegenThreatsTest, NoEnemyBulletLooksLikeThePlayersShot) {
  const Picture shot = LoadImage(1001);
  ASSERT_GT(shot.sheet.width, 0);
  const float shotHue = MainHue(shot);
  const float shotElongation = Elongation(shot);  // about 2 at this size
  ASSERT_GT(shotElongation, 1.6f) << "the player's shot is no longer a slim bolt: revisit this check";
  for (const int number : kEnemyBullets) {
    const Picture bullet = LoadImage(number);
    ASSERT_GT(bullet.sheet.width, 0) << number;
    const float elongation = Elongation(bullet);
    const bool slimAlike = elongation >= 1.6f;
    const float hueApart = HueDistance(MainHue(bullet), shotHue);
    EXPECT_TRUE(hueApart >= 40.0f || !slimAlike)
        << "image " << number << " looks like the player's shot: hue " << hueApart << " degrees apart, elongation "
        << elongation << " against " << shotElongation;
  }
}

// Enemies must not take the colours of the ground they fly over: leaf and meadow greens,
// olive and khaki (hues from yellow-green to green).
TEST(SpritegenThreatsTest, EnemiesAreNotGroundColoured) {
  constexpr int kEnemies[] = {2001, 2011, 2012, 2013, 2014, 2015, 2017, 2019, 2021, 2022, 2023, 2031,
                              2032, 2033, 2041, 2101, 2111, 2116, 2121, 2131, 2141, 2151};
  for (const int number : kEnemies) {
    const Picture enemy = LoadImage(number);
    ASSERT_GT(enemy.sheet.width, 0) << number;
    const float hue = MainHue(enemy);
    EXPECT_FALSE(hue >= 50.0f && hue <= 150.0f) << "image " << number << " is ground coloured, hue " << hue;
  }
}

// Pixels that a player would see change between two cells of the same size.
int VisiblyDifferentPixels(const Picture& a, const Picture& b) {
  int different = 0;
  for (int y = 0; y < a.cell.height; ++y) {
    for (int x = 0; x < a.cell.width; ++x) {
      const Rgb p = a.At(x, y);
      const Rgb q = b.At(x, y);
      if (a.Opaque(x, y) != b.Opaque(x, y)) {
        ++different;
      } else if (std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 48) {
        ++different;
      }
    }
  }
  return different;
}

// Animated enemies and the ship's poses: the cells must differ by enough to be seen in
// play, not by a few pixels of flame.
TEST(SpritegenThreatsTest, AnimationCellsAndPosesDifferVisibly) {
  struct Change {
    int from;
    int to;
    int least;  // pixels that must change
  };
  constexpr Change kChanges[] = {
      {2015, 2016, 90},  {2017, 2018, 90},  {2019, 2020, 90},  // 32x32 fighters, two cells
      {2121, 2122, 150}, {2122, 2123, 150}, {2141, 2142, 150}, {2142, 2143, 150},  // 48x48 cores
      {501, 506, 450},  // the blade pose against the ship at rest, of 2304 pixels
  };
  for (const Change& change : kChanges) {
    const Picture a = LoadImage(change.from);
    const Picture b = LoadImage(change.to);
    ASSERT_GT(a.sheet.width, 0) << change.from;
    ASSERT_GT(b.sheet.width, 0) << change.to;
    ASSERT_EQ(a.cell.width, b.cell.width);
    ASSERT_EQ(a.cell.height, b.cell.height);
    EXPECT_GE(VisiblyDifferentPixels(a, b), change.least) << change.from << " against " << change.to;
  }
}

// --- explosions -------------------------------------------------------------------------

struct FireStats {
  int lit = 0;        // pixels that add any light
  int faint = 0;      // lit, but only a glimmer: what a soft blur leaves around everything
  float redness = 0;  // mean red over green of the lit pixels, weighted by brightness
  int centreHot = 0;  // white or yellow pixels in the middle 7x7
  int pieces = 0;     // separate lit areas: the ball and the sparks flying off it
};

FireStats MeasureFire(const Picture& fire) {
  FireStats stats;
  const int w = fire.cell.width;
  const int h = fire.cell.height;
  double red = 0.0, green = 0.0;
  std::vector<int> seen(static_cast<size_t>(w) * h, 0);
  const auto lit = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && Brightest(fire.At(x, y)) > 24; };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Rgb p = fire.At(x, y);
      if (Brightest(p) <= 8) continue;
      ++stats.lit;
      if (Brightest(p) < 64) ++stats.faint;
      red += p.r;
      green += p.g;
      if (std::abs(x - w / 2) <= 3 && std::abs(y - h / 2) <= 3 && p.r >= 250 && p.g >= 200) ++stats.centreHot;
      if (!lit(x, y) || seen[static_cast<size_t>(y) * w + x]) continue;
      ++stats.pieces;
      std::vector<std::pair<int, int>> stack{{x, y}};
      seen[static_cast<size_t>(y) * w + x] = 1;
      while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        stack.pop_back();
        for (const auto& [nx, ny] : {std::pair{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}}) {
          if (!lit(nx, ny) || seen[static_cast<size_t>(ny) * w + nx]) continue;
          seen[static_cast<size_t>(ny) * w + nx] = 1;
          stack.push_back({nx, ny});
        }
      }
    }
  }
  stats.redness = green <= 0.0 ? 99.0f : static_cast<float>(red / green);
  return stats;
}

TEST(SpritegenExplosionTest, HotCoreFirstThenOrangeThenRedWithSparks) {
  constexpr int kFrames[] = {1011, 1012, 1013, 1014, 1015, 1016, 1017};
  FireStats stats[7];
  for (int i = 0; i < 7; ++i) {
    const Picture fire = LoadImage(kFrames[i]);
    ASSERT_GT(fire.sheet.width, 0) << kFrames[i];
    stats[i] = MeasureFire(fire);
    ASSERT_GT(stats[i].lit, 0) << kFrames[i];
    // Crisp like the sprites around it: flat bands of colour, not a soft haze.
    EXPECT_LE(stats[i].faint * 10, stats[i].lit) << kFrames[i] << ": " << stats[i].faint << " faint of "
                                                  << stats[i].lit;
  }
  // A white-hot core through the first four frames, the middle one included: no hollow ring.
  for (int i = 0; i < 4; ++i) EXPECT_GE(stats[i].centreHot, 40) << kFrames[i] << " has no hot core";
  // Cooling: redder every frame, from white and yellow to a red last frame.
  for (int i = 1; i < 7; ++i) EXPECT_GT(stats[i].redness, stats[i - 1].redness) << kFrames[i];
  EXPECT_LT(stats[0].redness, 1.6f);
  EXPECT_GT(stats[6].redness, 4.0f);
  // Sparks fly clear of the ball in the early frames.
  for (int i = 1; i < 4; ++i) EXPECT_GE(stats[i].pieces, 6) << kFrames[i] << " throws no sparks";
}

}  // namespace
