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

// The painted pixels of an image peeled from the outside in: ring 0 touches the key, ring k
// touches ring k - 1 (-1 for unpainted pixels).
std::vector<int> PeelRings(const Picture& picture) {
  const int w = picture.cell.width;
  const int h = picture.cell.height;
  std::vector<int> ring(static_cast<size_t>(w) * h, -1);
  const auto ringAt = [&](int x, int y) {
    return x < 0 || y < 0 || x >= w || y >= h ? -2 : ring[static_cast<size_t>(y) * w + x];
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (picture.Opaque(x, y) && TouchesKey(picture, x, y)) ring[static_cast<size_t>(y) * w + x] = 0;
    }
  }
  for (int depth = 1;; ++depth) {
    bool grew = false;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (!picture.Opaque(x, y) || ringAt(x, y) >= 0) continue;
        if (ringAt(x - 1, y) == depth - 1 || ringAt(x + 1, y) == depth - 1 || ringAt(x, y - 1) == depth - 1 ||
            ringAt(x, y + 1) == depth - 1) {
          ring[static_cast<size_t>(y) * w + x] = depth;
          grew = true;
        }
      }
    }
    if (!grew) return ring;
  }
}

// How an enemy bullet is edged. Most have a dark outline against the ground. The orbs that
// come in dense rings have a mid-tone one instead: where a fresh ring overlaps itself, each
// bullet's edge lies over its neighbours, and dark edges there make a dark band over the
// boss that fired them. The kinds drawn turned have an outline two pixels wide, as a
// one-pixel outline breaks into dots when turned.
struct BulletEdge {
  int number;
  int outlineWidth;
  int leastValue;  // of the outline's mean brightest channel
  int mostValue;
};
constexpr BulletEdge kBulletEdges[] = {
    {1101, 1, 110, 200}, {1102, 1, 0, 110}, {1103, 1, 0, 110}, {1104, 2, 0, 150}, {1105, 2, 0, 150},
    {1106, 1, 0, 110},   {1107, 1, 110, 200}, {1108, 1, 110, 200}, {1109, 1, 0, 110}, {1111, 1, 0, 110},
    {1112, 1, 0, 110},   {1113, 1, 0, 110}, {1114, 1, 0, 110}};

// Every enemy bullet has an outline against the ground, then a light rim just inside it
// against its own colour (an enemy's hull, another bullet), then a white-hot core.
TEST(SpritegenThreatsTest, EnemyBulletsHaveAnOutlineALightRimAndAWhiteCore) {
  for (const BulletEdge& edge : kBulletEdges) {
    const int number = edge.number;
    const Picture bullet = LoadImage(number);
    ASSERT_GT(bullet.sheet.width, 0) << number;
    const std::vector<int> rings = PeelRings(bullet);
    int opaque = 0, white = 0, outlineCount = 0, outlineLight = 0, rimCount = 0, rimLight = 0;
    for (int y = 0; y < bullet.cell.height; ++y) {
      for (int x = 0; x < bullet.cell.width; ++x) {
        if (!bullet.Opaque(x, y)) continue;
        ++opaque;
        if (Dimmest(bullet.At(x, y)) >= 230) ++white;
        const int ring = rings[static_cast<size_t>(y) * bullet.cell.width + x];
        if (ring < edge.outlineWidth) {
          ++outlineCount;
          outlineLight += Brightest(bullet.At(x, y));
        } else if (ring == edge.outlineWidth) {
          ++rimCount;
          rimLight += Brightest(bullet.At(x, y));
        }
      }
    }
    ASSERT_GT(outlineCount, 0) << number;
    ASSERT_GT(rimCount, 0) << number;
    EXPECT_GE(outlineLight / outlineCount, edge.leastValue) << "image " << number << ": the outline is too dark";
    EXPECT_LE(outlineLight / outlineCount, edge.mostValue) << "image " << number << ": the outline is too light";
    EXPECT_GE(rimLight / rimCount, 180) << "image " << number << ": no light rim inside the outline";
    EXPECT_GE(white, std::max(6, opaque / 12)) << "image " << number << ": " << white << " white of " << opaque;
  }
}

// The outline of the kinds drawn turned is as wide as promised: its inner ring is as dark
// as its outer one, not already the light rim.
TEST(SpritegenThreatsTest, TurnedBulletsHaveAnOutlineTwoPixelsWide) {
  for (const int number : {1104, 1105}) {
    const Picture bullet = LoadImage(number);
    ASSERT_GT(bullet.sheet.width, 0) << number;
    const std::vector<int> rings = PeelRings(bullet);
    int count[2] = {0, 0}, light[2] = {0, 0};
    for (int y = 0; y < bullet.cell.height; ++y) {
      for (int x = 0; x < bullet.cell.width; ++x) {
        const int ring = rings[static_cast<size_t>(y) * bullet.cell.width + x];
        if (ring < 0 || ring > 1) continue;
        ++count[ring];
        light[ring] += Brightest(bullet.At(x, y));
      }
    }
    ASSERT_GT(count[0], 0) << number;
    ASSERT_GT(count[1], 0) << number;
    EXPECT_LE(light[1] / count[1], light[0] / count[0] + 30) << "image " << number;
  }
}

// Where three kinds of pixel meet in a turned bullet: the dark edge, the white core and
// the colour between.
int ToneOf(Rgb p) {
  if (Brightest(p) < 128) return 0;
  if (Dimmest(p) >= 200) return 2;
  return 1;
}

// The image turned about its cell's middle as the game draws it: each pixel of the result
// takes the source pixel under its centre (nearest neighbour).
Bitmap Turned(const Picture& picture, float degrees) {
  const int w = picture.cell.width;
  const int h = picture.cell.height;
  const int side = w + h;
  Bitmap turned{side, side, std::vector<Rgb>(static_cast<size_t>(side) * side, kKey)};
  const double radians = degrees * 3.14159265 / 180.0;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const double dx = x + 0.5 - side * 0.5;
      const double dy = y + 0.5 - side * 0.5;
      const int sx = static_cast<int>(std::floor(c * dx + s * dy + w * 0.5));
      const int sy = static_cast<int>(std::floor(-s * dx + c * dy + h * 0.5));
      if (sx >= 0 && sy >= 0 && sx < w && sy < h) turned.pixels[static_cast<size_t>(y) * side + x] = picture.At(sx, sy);
    }
  }
  return turned;
}

// Pixels of the turned image whose tone no neighbour shares (single dots of outline, rim or
// core that read as speckle), and painted areas that are not joined to the rest.
struct Speckle {
  int specks = 0;
  int pieces = 0;
};

Speckle SpeckleOf(const Bitmap& picture) {
  Speckle speckle;
  const auto opaque = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < picture.width && y < picture.height && picture.Opaque(x, y);
  };
  std::vector<int> seen(picture.pixels.size(), 0);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (!opaque(x, y)) continue;
      bool shared = false;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if ((dx != 0 || dy != 0) && opaque(x + dx, y + dy) &&
              ToneOf(picture.At(x + dx, y + dy)) == ToneOf(picture.At(x, y)))
            shared = true;
        }
      }
      if (!shared) ++speckle.specks;
      if (seen[static_cast<size_t>(y) * picture.width + x]) continue;
      ++speckle.pieces;
      std::vector<std::pair<int, int>> stack{{x, y}};
      seen[static_cast<size_t>(y) * picture.width + x] = 1;
      while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        stack.pop_back();
        for (const auto& [nx, ny] : {std::pair{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}}) {
          if (!opaque(nx, ny) || seen[static_cast<size_t>(ny) * picture.width + nx]) continue;
          seen[static_cast<size_t>(ny) * picture.width + nx] = 1;
          stack.push_back({nx, ny});
        }
      }
    }
  }
  return speckle;
}

// The needle and the arrowhead are drawn turned along their heading, in crowds: they must
// be mirror images of themselves about the line they point along, and stay one solid
// shape without stray dots at every angle they are drawn at.
TEST(SpritegenThreatsTest, TurnedBulletsAreSymmetricAndSolidAtEveryAngle) {
  for (const int number : {1104, 1105}) {
    const Picture bullet = LoadImage(number);
    ASSERT_GT(bullet.sheet.width, 0) << number;
    const int w = bullet.cell.width;
    int unlike = 0;
    for (int y = 0; y < bullet.cell.height; ++y) {
      for (int x = 0; x < w / 2; ++x) {
        const Rgb p = bullet.At(x, y);
        const Rgb q = bullet.At(w - 1 - x, y);
        if (std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 24) ++unlike;
      }
    }
    EXPECT_EQ(unlike, 0) << "image " << number << " is not symmetric";
    int worstSpecks = 0, worstPieces = 0;
    float worstAngle = 0.0f;
    for (int degrees = 0; degrees < 360; degrees += 3) {
      const Speckle speckle = SpeckleOf(Turned(bullet, static_cast<float>(degrees)));
      if (speckle.specks > worstSpecks) worstAngle = static_cast<float>(degrees);
      worstSpecks = std::max(worstSpecks, speckle.specks);
      worstPieces = std::max(worstPieces, speckle.pieces);
    }
    EXPECT_EQ(worstSpecks, 0) << "image " << number << ": stray dots when turned by " << worstAngle << " degrees";
    EXPECT_EQ(worstPieces, 1) << "image " << number << " falls apart when turned";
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
  float redness = 0;  // mean red over green of the lit fire (not smoke), weighted by brightness
  int centreHot = 0;  // white or yellow pixels in the middle 7x7
  int pieces = 0;     // separate lit areas: the ball and the sparks flying off it
  int largest = 0;    // pixels of the largest of them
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
      // Smoke is grey: it adds no colour of fire.
      const bool smoke = Brightest(p) - Dimmest(p) < Brightest(p) / 2 && Brightest(p) < 140;
      if (!smoke) {
        red += p.r;
        green += p.g;
      }
      if (std::abs(x - w / 2) <= 3 && std::abs(y - h / 2) <= 3 && p.r >= 250 && p.g >= 200) ++stats.centreHot;
      if (!lit(x, y) || seen[static_cast<size_t>(y) * w + x]) continue;
      ++stats.pieces;
      int size = 0;
      std::vector<std::pair<int, int>> stack{{x, y}};
      seen[static_cast<size_t>(y) * w + x] = 1;
      while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        stack.pop_back();
        ++size;
        for (const auto& [nx, ny] : {std::pair{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}}) {
          if (!lit(nx, ny) || seen[static_cast<size_t>(ny) * w + nx]) continue;
          seen[static_cast<size_t>(ny) * w + nx] = 1;
          stack.push_back({nx, ny});
        }
      }
      stats.largest = std::max(stats.largest, size);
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

// The explosion is added onto the screen, so whatever light is left near a cell's edge shows
// the cell's square over grass and water. Every cell is black for a band inside its edge.
TEST(SpritegenExplosionTest, EveryCellFadesToBlackBeforeItsEdge) {
  constexpr int kDarkBand = 6;
  for (int number = 1011; number <= 1017; ++number) {
    const Picture fire = LoadImage(number);
    ASSERT_GT(fire.sheet.width, 0) << number;
    const int w = fire.cell.width;
    const int h = fire.cell.height;
    int lit = 0, brightest = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (std::min({x, y, w - 1 - x, h - 1 - y}) >= kDarkBand) continue;
        const int value = Brightest(fire.At(x, y));
        brightest = std::max(brightest, value);
        if (value > 12) ++lit;
      }
    }
    EXPECT_EQ(lit, 0) << "image " << number << ": light near the edge, up to " << brightest;
  }
}

// The dying explosion is scattered embers and thin wisps on black, not a filled cloud: a
// wide dim fill added over the ground is a pink or brown fog the size of the cell.
TEST(SpritegenExplosionTest, LateCellsBreakIntoScatteredEmbers) {
  for (const int number : {1015, 1016, 1017}) {
    const Picture fire = LoadImage(number);
    ASSERT_GT(fire.sheet.width, 0) << number;
    const FireStats stats = MeasureFire(fire);
    const int area = fire.cell.width * fire.cell.height;
    EXPECT_LE(stats.lit * 100, area * 12) << "image " << number << ": " << stats.lit << " lit of " << area;
    EXPECT_GE(stats.pieces, 10) << "image " << number << " is not scattered";
    EXPECT_LE(stats.largest, 80) << "image " << number << " holds a blob of " << stats.largest << " pixels";
  }
}

// --- bosses -----------------------------------------------------------------------------

// Share of an image's painted pixels by colour: twelve hues of 30 degrees for coloured
// pixels, then pale (bone, white) and dark or grey ones.
std::vector<double> PaletteOf(const Picture& picture) {
  std::vector<double> share(14, 0.0);
  int painted = 0;
  for (int y = 0; y < picture.cell.height; ++y) {
    for (int x = 0; x < picture.cell.width; ++x) {
      if (!picture.Opaque(x, y)) continue;
      ++painted;
      const Rgb p = picture.At(x, y);
      const int top = Brightest(p);
      const bool coloured = top >= 60 && top - Dimmest(p) >= top * 0.3f;
      if (coloured) {
        share[static_cast<size_t>(HueOf(p.r, p.g, p.b) / 30.0f) % 12] += 1.0;
      } else {
        share[top >= 150 ? 12 : 13] += 1.0;
      }
    }
  }
  for (double& s : share) s /= std::max(1, painted);
  return share;
}

// The final boss has a palette of its own, not the first boss's crimson hull and pale
// panels over again: the colours the two share cover little of either.
TEST(SpritegenBossTest, TheFinalBossHasItsOwnPalette) {
  const Picture first = LoadImage(2101);
  const Picture last = LoadImage(2151);
  ASSERT_GT(first.sheet.width, 0);
  ASSERT_GT(last.sheet.width, 0);
  const std::vector<double> a = PaletteOf(first);
  const std::vector<double> b = PaletteOf(last);
  double shared = 0.0;
  for (size_t i = 0; i < 13; ++i) shared += std::min(a[i], b[i]);  // dark and grey metal may be common
  EXPECT_LT(shared, 0.2) << "the final boss shares " << shared << " of its colours with the first";
  EXPECT_GE(HueDistance(MainHue(first), MainHue(last)), 60.0f);
}

// A boss holds its own inside hundreds of bullets by the light it gives: a halo dithered
// round its silhouette (single pixels with the key showing between them), a rim of light
// just inside its outline all the way round, and a white-hot core in its middle.
TEST(SpritegenBossTest, SmallBossesGlowWithinTheirCells) {
  for (const int number : {2111, 2121, 2122, 2123, 2141, 2142, 2143}) {
    Picture boss = LoadImage(number);
    ASSERT_GT(boss.sheet.width, 0) << number;
    const int w = boss.cell.width;
    const int h = boss.cell.height;
    // The halo's dots, then the body without them.
    std::vector<std::pair<int, int>> dots;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (boss.Opaque(x, y) && !boss.Opaque(x - 1, y) && !boss.Opaque(x + 1, y) && !boss.Opaque(x, y - 1) &&
            !boss.Opaque(x, y + 1))
          dots.push_back({x, y});
      }
    }
    for (const auto& [x, y] : dots) {
      boss.sheet.pixels[static_cast<size_t>(boss.cell.y + y) * boss.sheet.width + boss.cell.x + x] = kKey;
    }
    const std::vector<int> rings = PeelRings(boss);
    int rim = 0, rimLit = 0, coreHot = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (!boss.Opaque(x, y)) continue;
        const Rgb p = boss.At(x, y);
        if (rings[static_cast<size_t>(y) * w + x] == 1) {
          ++rim;
          if (Brightest(p) >= 200) ++rimLit;
        }
        if (std::hypot(x + 0.5f - w * 0.5f, y + 0.5f - h * 0.5f) < 5.0f && Dimmest(p) >= 220) ++coreHot;
      }
    }
    EXPECT_GE(static_cast<int>(dots.size()), 24) << "image " << number << " has no dithered halo";
    ASSERT_GT(rim, 0) << number;
    EXPECT_GE(rimLit * 10, rim * 6) << "image " << number << ": " << rimLit << " of " << rim << " rim pixels lit";
    EXPECT_GE(coreHot, 12) << "image " << number << " has no white-hot core";
  }
}

}  // namespace
