// Measures the rasteriser on a synthetic copy of the heaviest frame the game draws: a tile
// background, thousands of bullets, additive effects, a light band, the HUD frame and the
// final copy to the back buffer. Prints the median milliseconds per frame of every piece and
// of the whole frame, and what the cache of rotated copies did. Usage: raster_bench [frames]
//
// Effects turn by whole degrees, as in the game, so their rotated copies come from the
// cache; a last run turns them by fractional angles that never repeat, which measures
// drawing that resamples the picture at every draw.
//
// Times are the thread's own processor time, so other programs sharing the machine do not
// inflate them; wall-clock medians of whole frames are printed beside for comparison.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/raster.h"

namespace {

// The play field sits inside the 640x480 screen: 384 px wide and 448 high, which is 12 by 14 tiles
// of 32.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kFieldLeft = 32;
constexpr int kFieldTop = 16;
constexpr int kFieldRight = 416;
constexpr int kFieldBottom = 464;
constexpr double kPi = 3.14159265358979323846;

// An owned pixel buffer with packed rows, so both views give a pitch equal to width.
struct Image {
  std::vector<uint32_t> pixels;
  int width = 0;
  int height = 0;
  // Callers keep x within 0..width-1 and y within 0..height-1.
  uint32_t& At(int x, int y) { return pixels[size_t(y) * width + x]; }
  ConstPixelView View() const { return ConstPixelView{pixels.data(), width, height, width}; }
  PixelView Target() { return PixelView{pixels.data(), width, height, width}; }
};

Image MakeImage(int width, int height, uint32_t fill) {
  Image image;
  image.width = width;
  image.height = height;
  image.pixels.assign(size_t(width) * height, fill);
  return image;
}

// Forces alpha to 0xFF and clamps each channel to 0..255, so callers can pass products that fall
// outside that range.
uint32_t Rgb(int r, int g, int b) {
  return 0xFF000000u | (uint32_t(std::clamp(r, 0, 255)) << 16) |
         (uint32_t(std::clamp(g, 0, 255)) << 8) | uint32_t(std::clamp(b, 0, 255));
}

// A fixed-seed generator, so every run draws the same frames.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint32_t Next() {
    // A 64-bit linear congruential step. Keeping bits 33..63 gives 31 bits, so Next stays below
    // 2^31 and Unit lies in [0, 1).
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return uint32_t(state_ >> 33);
  }
  // The range is half-open: Between(0, 8) yields 0..7. high must exceed low.
  int Between(int low, int high) { return low + int(Next() % uint32_t(high - low)); }
  double Unit() { return Next() / double(1u << 31); }

 private:
  uint64_t state_;
};

Image MakeTileSheet() {
  // 768x480 holds 24 columns by 15 rows of 32-pixel tiles; each pixel's colour comes from its
  // coordinates.
  Image sheet = MakeImage(768, 480, 0);
  for (int y = 0; y < sheet.height; ++y) {
    for (int x = 0; x < sheet.width; ++x) sheet.At(x, y) = Rgb(x / 3, y / 2, (x ^ y) & 0xFF);
  }
  return sheet;
}

// A round shape of radius `radius` inside a size x size square, transparent outside.
Image MakeRound(int size, double radius, int red, int green, int blue) {
  // The buffer starts at 0, so everything outside the radius stays transparent.
  Image image = MakeImage(size, size, 0);
  const double centre = size / 2.0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double distance = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
      if (distance >= radius) continue;
      // Colour fades linearly from full at the centre to black at the radius; Rgb makes every
      // written pixel opaque.
      const double glow = 1.0 - distance / radius;
      image.At(x, y) = Rgb(int(red * glow), int(green * glow), int(blue * glow));
    }
  }
  return image;
}

Image MakeBand() {
  Image band = MakeImage(kScreenWidth, kScreenHeight, 0);
  for (int y = 0; y < band.height; ++y) {
    // level swings between 20 and 140 along y, so the additive band brightens rows unevenly.
    const int level = int(80 + 60 * std::sin(y * 0.05));
    for (int x = 0; x < band.width; ++x) band.At(x, y) = Rgb(level / 2, level, level + x / 8);
  }
  return band;
}

Image MakeHudFrame() {
  Image hud = MakeImage(kScreenWidth, kScreenHeight, 0);
  for (int y = 0; y < hud.height; ++y) {
    for (int x = 0; x < hud.width; ++x) {
      // The play field stays 0, so the keyed HUD blit covers only the frame around it.
      const bool hole = x >= kFieldLeft && x < kFieldRight && y >= kFieldTop && y < kFieldBottom;
      hud.At(x, y) = hole ? 0u : Rgb(40 + x % 16, 40, 60 + y % 32);
    }
  }
  return hud;
}

// Built once in main and shared by all three runs; the member initialisers paint every test
// picture.
struct Images {
  Image tileSheet = MakeTileSheet();
  Image bullet = MakeRound(32, 14.0, 255, 120, 200);
  Image effect = MakeRound(96, 47.0, 200, 160, 90);
  Image bigEffect = MakeRound(256, 127.0, 90, 140, 220);
  Image band = MakeBand();
  Image hud = MakeHudFrame();
};

ConstPixelView TileOf(const Image& sheet, int index) {
  // Indices wrap across columns, then rows. The tile loop's 179 * 7 = 1253 with 24 per row gives
  // column 5 and row 52 % 15 = 7. The view keeps the sheet's width as its pitch.
  const int perRow = sheet.width / 32;
  const int column = index % perRow;
  const int row = (index / perRow) % (sheet.height / 32);
  return ConstPixelView{sheet.pixels.data() + size_t(row) * 32 * sheet.width + column * 32, 32, 32,
                        sheet.width};
}

// Keys passed to the rotated blits. The second run passes 0 instead of kBulletKey for bullets, the
// case its title calls drawing without the cache.
constexpr uint64_t kBulletKey = 1;
constexpr uint64_t kEffectKey = 2;
constexpr uint64_t kBigEffectKey = 3;

struct Placement {
  int x;
  int y;
  double angle;
  int amount;
};

// Positions reach 16 px past each field edge, so some sprites are clipped at the borders.
int FieldX(Random& random) { return random.Between(kFieldLeft - 16, kFieldRight + 16); }
int FieldY(Random& random) { return random.Between(kFieldTop - 16, kFieldBottom + 16); }

// How effects are turned: the game turns pictures by whole degrees, converted to radians
// as it does; the fractional kind stands for draws at angles that never repeat.
enum class Turn { Volley, WholeDegrees, Fractional };

// The game's own conversion of a whole degree, constant included, so the angles repeat
// bit for bit as they do in play.
double GameRadians(int degrees) { return degrees * 3.1415 / 180; }

std::vector<Placement> Scatter(Random& random, int count, Turn turn) {
  // Bullets use only these eight headings, so rotated bullets repeat a small set of angles.
  // Amounts are the additive strengths used by the effects.
  static const double kVolleyAngles[] = {0.3, 1.1, 1.9, 2.6, 3.4, 4.2, 5.0, 5.8};
  static const int kAmounts[] = {128, 192, 255};
  std::vector<Placement> placements(count);
  for (Placement& placement : placements) {
    placement.x = FieldX(random);
    placement.y = FieldY(random);
    switch (turn) {
      // Every branch calls Next exactly once, so runs that differ only in Turn place every sprite
      // at the same positions.
      case Turn::Volley: placement.angle = kVolleyAngles[random.Between(0, 8)]; break;
      // Between(0, 360) gives whole degrees 0..359, converted as GameRadians does, so equal
      // degrees give identical doubles.
      case Turn::WholeDegrees: placement.angle = GameRadians(random.Between(0, 360)); break;
      // Unit lies in [0, 1), so the angles cover [0, 2π) and practically never repeat.
      case Turn::Fractional: placement.angle = random.Unit() * 2 * kPi; break;
    }
    placement.amount = kAmounts[random.Between(0, 3)];
  }
  return placements;
}

struct Frame {
  int scroll;
  std::vector<Placement> plainBullets, rotatedBullets, plainEffects, rotatedEffects, bigEffects;
};

Frame MakeFrame(Random& random, int index, Turn effectTurn) {
  Frame frame;
  // The scroll steps 0..31, one pixel a frame, then starts again.
  frame.scroll = index % 32;
  // 1400 plain and 600 rotated bullets make 2000; the effects total 500 plus 4 big ones.
  frame.plainBullets = Scatter(random, 1400, Turn::Volley);
  frame.rotatedBullets = Scatter(random, 600, Turn::Volley);
  frame.plainEffects = Scatter(random, 250, effectTurn);
  frame.rotatedEffects = Scatter(random, 250, effectTurn);
  frame.bigEffects = Scatter(random, 4, effectTurn);
  return frame;
}

using Clock = std::chrono::steady_clock;

// The calling thread's processor time in milliseconds, from POSIX clock_gettime.
double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec * 1e-6;
}

struct Piece {
  const char* name;
  std::vector<double> milliseconds;
};

// The order matches the names in NewPieces, which DrawFrame indexes by these values.
enum PieceIndex {
  kTiles, kPlainBullets, kRotatedBullets, kPlainEffects, kRotatedEffects, kBigEffects, kBand,
  kHud, kFinalCopy, kWholeFrame, kWholeFrameWall, kPieceCount
};

template <typename Draw>
void Time(Piece& piece, Draw&& draw) {
  const double start = ThreadMilliseconds();
  draw();
  piece.milliseconds.push_back(ThreadMilliseconds() - start);
}

void DrawFrame(const Images& images, const Frame& frame, PixelView offscreen, PixelView backBuffer,
               std::vector<Piece>& pieces, uint64_t rotatedBulletKey) {
  const Blend none{kBlendNone, 255};
  const auto frameStart = Clock::now();
  const double frameThreadStart = ThreadMilliseconds();
  Time(pieces[kTiles], [&] {
    // 180 tiles are 12 columns by 15 rows, 480 px. Starting 32 px above the field and moving down
    // by scroll covers the field's 16..464 rows for every scroll from 0 to 31.
    for (int tile = 0; tile < 180; ++tile) {
      const int x = kFieldLeft + (tile % 12) * 32;
      const int y = kFieldTop - 32 + frame.scroll + (tile / 12) * 32;
      RasterBlit(offscreen, TileOf(images.tileSheet, tile * 7), x, y, false, none);
    }
  });
  Time(pieces[kPlainBullets], [&] {
    for (const Placement& p : frame.plainBullets) {
      // -16 centres the 32x32 bullet on its placement; the piece name calls these blits keyed.
      RasterBlit(offscreen, images.bullet.View(), p.x - 16, p.y - 16, true, none);
    }
  });
  Time(pieces[kRotatedBullets], [&] {
    for (const Placement& p : frame.rotatedBullets) {
      RasterBlitRotated(offscreen, images.bullet.View(), p.x, p.y, 1.0, p.angle, true, false, none,
                        rotatedBulletKey);
    }
  });
  Time(pieces[kPlainEffects], [&] {
    for (const Placement& p : frame.plainEffects) {
      // -48 centres the 96x96 effect; each one adds at its own amount of 128, 192 or 255.
      RasterBlit(offscreen, images.effect.View(), p.x - 48, p.y - 48, true, Blend{kBlendAdd, p.amount});
    }
  });
  Time(pieces[kRotatedEffects], [&] {
    for (const Placement& p : frame.rotatedEffects) {
      RasterBlitRotated(offscreen, images.effect.View(), p.x, p.y, 1.0, p.angle, true, false,
                        Blend{kBlendAdd, p.amount}, kEffectKey);
    }
  });
  Time(pieces[kBigEffects], [&] {
    for (const Placement& p : frame.bigEffects) {
      RasterBlitRotated(offscreen, images.bigEffect.View(), p.x, p.y, 1.0, p.angle, true, false,
                        Blend{kBlendAdd, p.amount}, kBigEffectKey);
    }
  });
  Time(pieces[kBand], [&] {
    RasterBlit(offscreen, images.band.View(), 0, 0, false, Blend{kBlendAdd, 96});
  });
  Time(pieces[kHud], [&] { RasterBlit(offscreen, images.hud.View(), 0, 0, true, none); });
  Time(pieces[kFinalCopy], [&] {
    // Rewraps the offscreen target as a read-only source for the copy.
    const ConstPixelView source{offscreen.pixels, offscreen.width, offscreen.height, offscreen.pitch};
    RasterBlit(backBuffer, source, 0, 0, false, none);
  });
  // The whole-frame time spans all the pieces, including the timing calls themselves.
  pieces[kWholeFrame].milliseconds.push_back(ThreadMilliseconds() - frameThreadStart);
  const std::chrono::duration<double, std::milli> wall = Clock::now() - frameStart;
  pieces[kWholeFrameWall].milliseconds.push_back(wall.count());
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

std::vector<Piece> NewPieces() {
  return {{"180 background tiles 32x32", {}},   {"1400 keyed bullets 32x32", {}},
          {"600 rotated keyed bullets", {}},    {"250 additive effects 96x96", {}},
          {"250 rotated additive 96x96", {}},   {"4 rotated additive 256x256", {}},
          {"additive band 640x480", {}},        {"keyed HUD frame 640x480", {}},
          {"copy to back buffer 640x480", {}},  {"whole frame", {}},
          {"whole frame, wall clock", {}}};
}

// The cache counters are running totals, so hits, misses, made, moved and dropped are printed as
// differences from the snapshot taken at the start of the run; copies and bytes are current
// values.
void PrintCacheUse(const RasterRotationCacheUse& before) {
  const RasterRotationCacheUse now = RasterRotationCacheFigures();
  std::printf("  rotation cache: %d copies, %.1f of %.1f MB; %llu hits, %llu misses, %llu made, "
              "%llu moved, %llu dropped\n",
              now.copies, now.bytesInUse / 1e6, now.byteBound / 1e6,
              static_cast<unsigned long long>(now.hits - before.hits),
              static_cast<unsigned long long>(now.misses - before.misses),
              static_cast<unsigned long long>(now.made - before.made),
              static_cast<unsigned long long>(now.moves - before.moves),
              static_cast<unsigned long long>(now.evictions - before.evictions));
}

void Run(const Images& images, int frames, uint64_t rotatedBulletKey, Turn effectTurn,
         const char* title) {
  const RasterRotationCacheUse cacheBefore = RasterRotationCacheFigures();
  // Fresh opaque black buffers for each run.
  Image offscreen = MakeImage(kScreenWidth, kScreenHeight, 0xFF000000u);
  Image backBuffer = MakeImage(kScreenWidth, kScreenHeight, 0xFF000000u);
  std::vector<Piece> pieces = NewPieces();
  // Every run reseeds with the same value, so all three draw the same positions frame by frame.
  Random random(20240611);
  uint64_t checksum = 0;
  for (int index = 0; index < frames; ++index) {
    const Frame frame = MakeFrame(random, index, effectTurn);
    DrawFrame(images, frame, offscreen.Target(), backBuffer.Target(), pieces, rotatedBulletKey);
    // Folds one back-buffer pixel per frame into the checksum. The sampled position moves by 7919
    // pixels a frame, modulo the buffer size, and printing the result ties the output to what was
    // drawn.
    checksum = checksum * 31 + backBuffer.pixels[size_t(index * 7919) % backBuffer.pixels.size()];
  }
  std::printf("%s (median of %d frames, checksum %016llx)\n", title, frames,
              static_cast<unsigned long long>(checksum));
  // Median takes the upper middle element of an even count.
  for (const Piece& piece : pieces) std::printf("  %-32s %8.3f ms\n", piece.name, Median(piece.milliseconds));
  PrintCacheUse(cacheBefore);
}

}  // namespace

int main(int argc, char** argv) {
  // At least one frame, 200 when no count is given.
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const Images images;
  Run(images, frames, kBulletKey, Turn::WholeDegrees,
      "Heaviest frame, rotation cache on, effects at whole degrees as the game turns them");
  Run(images, frames, 0, Turn::WholeDegrees, "Same frame, rotated bullets drawn without the cache");
  Run(images, frames, kBulletKey, Turn::Fractional,
      "Same frame, effects at fractional angles: resampled at every draw");
  return 0;
}
