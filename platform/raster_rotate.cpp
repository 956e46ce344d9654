// Rotated and scaled drawing, and the cache of rotated copies.
//
// A target pixel (px, py) is taken at its centre; relative to the draw centre that is
// (i + 0.5, j + 0.5) with i = px - centreX, j = py - centreY. Its source coordinates are
//   u = ( (i + 0.5) cos a + (j + 0.5) sin a) / scale + width / 2
//   v = (-(i + 0.5) sin a + (j + 0.5) cos a) / scale + height / 2
// held in 16.16 fixed point as base + i * perColumn + j * perRow, and it is drawn when
// 0 <= u < width and 0 <= v < height, sampling (floor(u), floor(v)). Everything depends on
// (i, j) only, never on the absolute position or the clipping, so a copy rendered once is
// valid at every centre: that is what makes the cache exact.
//
// Each row's covered run of i is found exactly in integers (floor divisions stepped from row
// to row without dividing), so only covered pixels are visited.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/raster.h"
#include "platform/raster_internal.h"

// The per-row span arithmetic gains about a sixth from GCC's heavier loop optimisations.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O3")
#endif

namespace {

using raster::RowBlender;

constexpr int kMaxRotatedSide = 16384;  // keeps 16.16 coordinates and their steps inside int32
constexpr double kMinScale = 1.0 / 4096;  // smaller pictures are under a pixel: not drawn
constexpr double kFixedOne = 65536.0;

int64_t FloorDivide(int64_t numerator, int64_t divisor) {  // divisor > 0
  int64_t quotient = numerator / divisor;
  if (numerator % divisor != 0 && numerator < 0) --quotient;
  return quotient;
}

// floor(N(j) / divisor) for N(j) = N(j0) + (j - j0) * step, advanced one row at a time.
class FloorStepper {
 public:
  void Start(int64_t numerator, int64_t step, int64_t divisor) {
    divisor_ = divisor;
    quotient_ = FloorDivide(numerator, divisor);
    remainder_ = numerator - quotient_ * divisor;
    quotientStep_ = FloorDivide(step, divisor);
    remainderStep_ = step - quotientStep_ * divisor;
  }
  int64_t Value() const { return quotient_; }
  void Advance() {  // branch-free: the carry is as likely as not, so a branch would mispredict
    quotient_ += quotientStep_;
    remainder_ += remainderStep_;
    const int64_t carry = remainder_ >= divisor_ ? 1 : 0;
    quotient_ += carry;
    remainder_ -= carry * divisor_;
  }

 private:
  int64_t divisor_ = 1;
  int64_t quotient_ = 0;
  int64_t remainder_ = 0;
  int64_t quotientStep_ = 0;
  int64_t remainderStep_ = 0;
};

// One source axis: coordinate = base + i * perColumn + j * perRow (16.16), inside when
// 0 <= coordinate < limit.
struct AxisMap {
  int64_t base;
  int64_t perColumn;
  int64_t perRow;
  int64_t limit;
  int64_t At(int64_t i, int64_t j) const { return base + i * perColumn + j * perRow; }
};

struct RotationMap {
  AxisMap u;
  AxisMap v;
  // A box of relative pixels that holds the whole picture: i in [left, right), j in [top, bottom).
  int64_t left, right, top, bottom;
};

struct Span {
  int64_t begin;
  int64_t end;
};

// The run of i on successive rows j where one axis stays inside its limit.
class AxisSpanStepper {
 public:
  void Start(const AxisMap& axis, int64_t firstRow) {
    const int64_t atColumnZero = axis.base + firstRow * axis.perRow;
    perColumn_ = axis.perColumn;
    if (perColumn_ > 0) {
      low_.Start(perColumn_ - 1 - atColumnZero, -axis.perRow, perColumn_);
      high_.Start(axis.limit - 1 - atColumnZero, -axis.perRow, perColumn_);
    } else if (perColumn_ < 0) {
      low_.Start(atColumnZero - axis.limit - perColumn_, axis.perRow, -perColumn_);
      high_.Start(atColumnZero, axis.perRow, -perColumn_);
    } else {
      constant_ = atColumnZero;
      perRow_ = axis.perRow;
      limit_ = axis.limit;
    }
  }
  Span Current() const {
    if (perColumn_ != 0) return Span{low_.Value(), high_.Value() + 1};
    const bool inside = constant_ >= 0 && constant_ < limit_;
    return inside ? Span{INT64_MIN, INT64_MAX} : Span{0, 0};
  }
  void Advance() {
    if (perColumn_ != 0) {
      low_.Advance();
      high_.Advance();
    } else {
      constant_ += perRow_;
    }
  }

 private:
  int64_t perColumn_ = 0;
  FloorStepper low_;
  FloorStepper high_;
  int64_t constant_ = 0;
  int64_t perRow_ = 0;
  int64_t limit_ = 0;
};

bool CanRotate(const ConstPixelView& source, double scale, double angle) {
  return source.pixels != nullptr && source.width > 0 && source.height > 0 &&
         source.width <= kMaxRotatedSide && source.height <= kMaxRotatedSide &&
         source.pitch >= source.width && int64_t(source.pitch) * source.height <= INT32_MAX &&
         std::isfinite(scale) && std::isfinite(angle) && scale >= kMinScale;
}

int64_t ToFixed(double value) { return std::llround(value * kFixedOne); }

// Half-open relative pixel range whose centres can fall within +-extent of the draw centre,
// with a margin for fixed-point rounding.
Span RelativeRange(double extent, double scale) {
  const double margin = 2.0 + extent * scale / 16384.0;
  const double reach = std::min(extent + margin, 4.0e12);
  return Span{int64_t(std::floor(-reach - 0.5)), int64_t(std::ceil(reach - 0.5)) + 1};
}

RotationMap MapOf(int width, int height, double scale, double angle, bool flip) {
  const double cosine = std::cos(angle);
  const double sine = std::sin(angle);
  const int64_t cosineStep = ToFixed(cosine / scale);
  const int64_t sineStep = ToFixed(sine / scale);
  RotationMap map;
  map.u = AxisMap{ToFixed((0.5 * cosine + 0.5 * sine) / scale + 0.5 * width), cosineStep, sineStep,
                  int64_t(width) << 16};
  map.v = AxisMap{ToFixed((0.5 * cosine - 0.5 * sine) / scale + 0.5 * height), -sineStep,
                  cosineStep, int64_t(height) << 16};
  if (flip) {
    // Column w-1-floor(u) is floor(u') for u' = limit - 1 - u in fixed point, exactly.
    map.u = AxisMap{map.u.limit - 1 - map.u.base, -map.u.perColumn, -map.u.perRow, map.u.limit};
  }
  const double halfWidth = 0.5 * scale * (width * std::fabs(cosine) + height * std::fabs(sine));
  const double halfHeight = 0.5 * scale * (width * std::fabs(sine) + height * std::fabs(cosine));
  const Span columns = RelativeRange(halfWidth, scale);
  const Span rows = RelativeRange(halfHeight, scale);
  map.left = columns.begin;
  map.right = columns.end;
  map.top = rows.begin;
  map.bottom = rows.end;
  return map;
}

// Calls visit(j, firstI, count, u, v) for every row j in rows with a covered run inside
// columns; u and v are the 16.16 source coordinates of the run's first pixel.
template <typename Visit>
void ForEachRun(const RotationMap& map, Span rows, Span columns, Visit&& visit) {
  if (rows.begin >= rows.end || columns.begin >= columns.end) return;
  AxisSpanStepper uSpan;
  AxisSpanStepper vSpan;
  uSpan.Start(map.u, rows.begin);
  vSpan.Start(map.v, rows.begin);
  for (int64_t j = rows.begin; j < rows.end; ++j, uSpan.Advance(), vSpan.Advance()) {
    const Span onU = uSpan.Current();
    const Span onV = vSpan.Current();
    const int64_t begin = std::max({columns.begin, onU.begin, onV.begin});
    const int64_t end = std::min({columns.end, onU.end, onV.end});
    if (begin >= end) continue;
    visit(j, begin, end - begin, int32_t(map.u.At(begin, j)), int32_t(map.v.At(begin, j)));
  }
}

// The source walk of a run that starts at relative pixel (i, j) with coordinates (u, v).
raster::SourceWalk WalkOf(const ConstPixelView& source, const RotationMap& map, int32_t u, int32_t v) {
  return raster::SourceWalk{source.pixels, source.pitch, u, v, int32_t(map.u.perColumn),
                            int32_t(map.v.perColumn)};
}

Span Intersect(Span a, Span b) { return Span{std::max(a.begin, b.begin), std::min(a.end, b.end)}; }

// The relative rows and columns of the picture that land inside the target.
Span VisibleRows(const RotationMap& map, const PixelView& target, int64_t centreY) {
  return Intersect(Span{map.top, map.bottom}, Span{-centreY, target.height - centreY});
}
Span VisibleColumns(const RotationMap& map, const PixelView& target, int64_t centreX) {
  return Intersect(Span{map.left, map.right}, Span{-centreX, target.width - centreX});
}

void DrawRotatedDirect(const PixelView& target, const ConstPixelView& source, const RotationMap& map,
                       int64_t centreX, int64_t centreY, const RowBlender& blender) {
  ForEachRun(map, VisibleRows(map, target, centreY), VisibleColumns(map, target, centreX),
             [&](int64_t j, int64_t i, int64_t count, int32_t u, int32_t v) {
               uint32_t* row = target.pixels + (centreY + j) * target.pitch + (centreX + i);
               raster::BlendWalk(blender, row, WalkOf(source, map, u, v), int(count));
             });
}

// ---- The cache of rotated copies -------------------------------------------------------
//
// A copy keeps, row by row, only the run from the first to the last pixel a draw would
// change: alpha 0 wherever nothing is drawn inside the run (outside the picture, or a
// transparent pixel of a keyed draw) and the opaque source colour elsewhere. Drawing it is
// a keyed blit of those runs, which changes exactly the pixels the direct draw changes, and
// touches fewer pixels than a plain blit of the picture when its corners are transparent.
//
// Copies live in a fixed pool of words used as a ring: a copy's row table and pixels go
// after the newest copy, and the oldest are dropped when the ring comes round to them. A
// copy used while it sits in the oldest quarter of the ring (by pool position or by record)
// is moved to the head, so the copies dropped are those unused for longest: least recently
// used first, to within a quarter of the pool. A picture is only copied the second time it is asked for,
// so pictures drawn once (at ever new scales) never push out the ones drawn by the hundred.

constexpr int kPoolWords = 1 << 22;  // 16 MB: every whole degree of a few 96x96 effects
constexpr int kMaxCopies = 8192;
constexpr int kBucketCount = 16384;
constexpr int kRecentMissSlots = 4096;
constexpr int64_t kMaxCopyArea = 192 * 192;  // any 128x128 picture at any angle
constexpr int kRowWords = 3;                  // first column, count, pixel offset
constexpr int kMaxCopyWords = int(kMaxCopyArea) * (kRowWords + 1);

struct CopyIdentity {
  uint64_t sourceKey;
  uint64_t angleBits;
  uint64_t scaleBits;
  int32_t width;
  int32_t height;
  bool flip;
  bool keyed;
  bool operator==(const CopyIdentity&) const = default;
};

struct CachedCopy {
  CopyIdentity identity;
  uint64_t hash;
  bool live;
  int nextInBucket;  // index + 1 of the next copy in the same bucket, 0 at the end
  int poolOffset;
  int poolWords;      // row table and pixels
  int64_t left, top;  // relative position of the copy's box
  int rows;           // rows of the box; 0 when nothing is drawn
};

struct RotationCache {
  uint32_t pool[kPoolWords];
  int poolHead;
  int64_t wordsInUse;
  CachedCopy copies[kMaxCopies];  // a ring in the order the copies were made or moved
  int oldest;
  int count;
  int buckets[kBucketCount];  // index + 1 of the first copy, 0 for none
  uint64_t recentMisses[kRecentMissSlots];
  uint32_t box[kMaxCopyArea];        // a copy's whole box while it is made
  uint32_t staging[kMaxCopyWords];   // a copy's words while it is made or moved
  RasterRotationCacheUse use;
};

// Zero-initialised static storage: nothing is allocated, and untouched pool pages cost nothing.
RotationCache cache;

uint64_t Mix(uint64_t hash, uint64_t value) {
  hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
  hash ^= hash >> 31;
  hash *= 0xBF58476D1CE4E5B9ull;
  return hash ^ (hash >> 29);
}

uint64_t HashOf(const CopyIdentity& identity) {
  uint64_t hash = Mix(0, identity.sourceKey);
  hash = Mix(hash, identity.angleBits);
  hash = Mix(hash, identity.scaleBits);
  hash = Mix(hash, (uint64_t(uint32_t(identity.width)) << 32) | uint32_t(identity.height));
  hash = Mix(hash, (identity.flip ? 1u : 0u) | (identity.keyed ? 2u : 0u));
  return hash | 1;  // never 0, the value of an empty recent-miss slot
}

int& BucketOf(uint64_t hash) { return cache.buckets[hash & (kBucketCount - 1)]; }

int FindCopy(const CopyIdentity& identity, uint64_t hash) {
  for (int link = BucketOf(hash); link != 0; link = cache.copies[link - 1].nextInBucket) {
    const CachedCopy& copy = cache.copies[link - 1];
    if (copy.hash == hash && copy.identity == identity) return link - 1;
  }
  return -1;
}

void Unlink(int index) {
  CachedCopy& copy = cache.copies[index];
  copy.live = false;
  cache.wordsInUse -= copy.poolWords;
  for (int* link = &BucketOf(copy.hash); *link != 0; link = &cache.copies[*link - 1].nextInBucket) {
    if (*link == index + 1) {
      *link = copy.nextInBucket;
      return;
    }
  }
}

void DropOldest() {
  if (cache.copies[cache.oldest].live) {
    Unlink(cache.oldest);
    ++cache.use.evictions;
  }
  cache.oldest = (cache.oldest + 1) % kMaxCopies;
  --cache.count;
}

bool OverlapsPool(const CachedCopy& copy, int offset, int size) {
  return copy.poolOffset < offset + size && offset < copy.poolOffset + copy.poolWords;
}

// Room for size words at the ring's head, dropping the oldest copies in the way.
int AllocatePool(int size) {
  if (cache.count == kMaxCopies) DropOldest();
  if (cache.poolHead + size > kPoolWords) {
    // The words after the head are given up for this lap. Copies still there are from the
    // lap before, the oldest of all: they go first, else the check below would stop at
    // one of them and never reach the copies at the start of the pool.
    while (cache.count > 0 && cache.copies[cache.oldest].poolOffset >= cache.poolHead) DropOldest();
    cache.poolHead = 0;
  }
  while (cache.count > 0) {
    const CachedCopy& oldest = cache.copies[cache.oldest];
    if (oldest.live && !OverlapsPool(oldest, cache.poolHead, size)) break;
    DropOldest();
  }
  const int offset = cache.poolHead;
  cache.poolHead += size;
  cache.use.bytesTouched = std::max(cache.use.bytesTouched, int64_t(cache.poolHead) * int64_t(sizeof(uint32_t)));
  return offset;
}

// Makes a record at the ring's head for words already measured; the caller fills the pool.
int AddCopy(const CachedCopy& measured) {
  CachedCopy placed = measured;
  placed.poolOffset = AllocatePool(measured.poolWords);
  const int index = (cache.oldest + cache.count) % kMaxCopies;
  ++cache.count;
  CachedCopy& copy = cache.copies[index];
  copy = placed;
  copy.live = true;
  int& bucket = BucketOf(copy.hash);
  copy.nextInBucket = bucket;
  bucket = index + 1;
  cache.wordsInUse += copy.poolWords;
  return index;
}

// The exact box of covered relative pixels; rows 0 when nothing is covered.
struct Box {
  int64_t left, top, width, height;
};

Box MeasureBox(const RotationMap& map) {
  int64_t left = INT64_MAX, right = INT64_MIN, top = INT64_MAX, bottom = INT64_MIN;
  ForEachRun(map, Span{map.top, map.bottom}, Span{map.left, map.right},
             [&](int64_t j, int64_t i, int64_t count, int32_t, int32_t) {
               left = std::min(left, i);
               right = std::max(right, i + count);
               top = std::min(top, j);
               bottom = std::max(bottom, j + 1);
             });
  if (left >= right) return Box{0, 0, 0, 0};
  return Box{left, top, right - left, bottom - top};
}

// Renders the box into cache.box (cleared first, so alpha 0 stays exactly where a draw
// would skip), then keeps each row's run from its first to its last drawn pixel.
int RenderRuns(const ConstPixelView& source, const RotationMap& map, const Box& box,
               bool keyed, uint32_t* words) {
  uint32_t* pixels = cache.box;
  std::memset(pixels, 0, size_t(box.width * box.height) * sizeof(uint32_t));
  const RowBlender copier = raster::ChooseRowBlender(keyed, Blend{kBlendNone, 255});
  ForEachRun(map, Span{box.top, box.top + box.height}, Span{box.left, box.left + box.width},
             [&](int64_t j, int64_t i, int64_t count, int32_t u, int32_t v) {
               uint32_t* row = pixels + (j - box.top) * box.width + (i - box.left);
               raster::BlendWalk(copier, row, WalkOf(source, map, u, v), int(count));
             });
  uint32_t* table = words;
  int used = int(box.height) * kRowWords;
  for (int64_t r = 0; r < box.height; ++r) {
    const uint32_t* row = pixels + r * box.width;
    int first = 0, end = int(box.width);
    while (first < end && (row[first] >> 24) == 0) ++first;
    while (end > first && (row[end - 1] >> 24) == 0) --end;
    table[r * kRowWords] = uint32_t(first);
    table[r * kRowWords + 1] = uint32_t(end - first);
    table[r * kRowWords + 2] = uint32_t(used);
    std::memcpy(words + used, row + first, size_t(end - first) * sizeof(uint32_t));
    used += end - first;
  }
  return used;
}

// The cached copy for identity, made now if it has been asked for recently; -1 when the
// caller should draw directly.
int MakeCopy(const CopyIdentity& identity, uint64_t hash, const ConstPixelView& source,
             const RotationMap& map) {
  const Box box = MeasureBox(map);
  // An empty copy still takes one word, which keeps the pool in the order of the records.
  CachedCopy measured{identity, hash, true, 0, 0, 1, box.left, box.top, int(box.height)};
  if (box.height == 0) return AddCopy(measured);
  // Runs are found before the pool space is taken, so render into the spare words first.
  const int words = RenderRuns(source, map, box, identity.keyed, cache.staging);
  measured.poolWords = words;
  const int index = AddCopy(measured);
  std::memcpy(cache.pool + cache.copies[index].poolOffset, cache.staging,
              size_t(words) * sizeof(uint32_t));
  return index;
}

// The oldest quarter of the ring, by pool position or by record. A copy that is used moves
// out of it; one that is not stays until the ring comes round. (Moving from an older half
// would keep a working set larger than half the pool moving for ever: every move ages the
// rest.)
bool InOldestQuarter(int index) {
  const CachedCopy& copy = cache.copies[index];
  const int poolAge = (cache.poolHead - copy.poolOffset + kPoolWords) % kPoolWords;
  const int recordAge = (cache.oldest + cache.count - index + kMaxCopies) % kMaxCopies;
  return poolAge > kPoolWords / 4 * 3 || recordAge > kMaxCopies / 4 * 3;
}

// Moves a copy that is in use to the ring's head, so the ring keeps it longest.
int MoveToHead(int index) {
  const CachedCopy copy = cache.copies[index];
  std::memcpy(cache.staging, cache.pool + copy.poolOffset, size_t(copy.poolWords) * sizeof(uint32_t));
  Unlink(index);
  const int moved = AddCopy(copy);
  std::memcpy(cache.pool + cache.copies[moved].poolOffset, cache.staging,
              size_t(copy.poolWords) * sizeof(uint32_t));
  ++cache.use.moves;
  return moved;
}

int CopyFor(const CopyIdentity& identity, const ConstPixelView& source, const RotationMap& map) {
  const uint64_t hash = HashOf(identity);
  const int found = FindCopy(identity, hash);
  if (found >= 0) {
    ++cache.use.hits;
    return InOldestQuarter(found) ? MoveToHead(found) : found;
  }
  ++cache.use.misses;
  uint64_t& recent = cache.recentMisses[hash & (kRecentMissSlots - 1)];
  if (recent != hash) {
    recent = hash;
    return -1;
  }
  ++cache.use.made;
  return MakeCopy(identity, hash, source, map);
}

// Blends the copy's runs that land inside the target.
void DrawCopy(const PixelView& target, const CachedCopy& copy, int64_t centreX, int64_t centreY,
              const RowBlender& keyedBlender) {
  const uint32_t* words = cache.pool + copy.poolOffset;
  const int64_t firstRow = std::max<int64_t>(0, -(centreY + copy.top));
  const int64_t endRow = std::min<int64_t>(copy.rows, target.height - (centreY + copy.top));
  for (int64_t r = firstRow; r < endRow; ++r) {
    const uint32_t* entry = words + r * kRowWords;
    const int64_t x = centreX + copy.left + entry[0];
    const int64_t begin = std::max<int64_t>(x, 0);
    const int64_t end = std::min<int64_t>(x + entry[1], target.width);
    if (begin >= end) continue;
    uint32_t* row = target.pixels + (centreY + copy.top + r) * target.pitch;
    raster::BlendRow(keyedBlender, row + begin, words + entry[2] + (begin - x), int(end - begin));
  }
}

uint64_t BitsOf(double value) { return std::bit_cast<uint64_t>(value); }

}  // namespace

void RasterBlitRotated(PixelView target, ConstPixelView source, int centreX, int centreY,
                       double scale, double angle, bool keyed, bool flip, Blend blend,
                       uint64_t sourceKey) {
  if (target.pixels == nullptr || target.width <= 0 || target.height <= 0) return;
  if (!CanRotate(source, scale, angle)) return;
  const RowBlender blender = raster::ChooseRowBlender(keyed, blend);
  if (blender.kernel == nullptr) return;
  const RotationMap map = MapOf(source.width, source.height, scale, angle, flip);
  const Span rows = VisibleRows(map, target, centreY);
  const Span columns = VisibleColumns(map, target, centreX);
  if (rows.begin >= rows.end || columns.begin >= columns.end) return;

  const int64_t boxWidth = map.right - map.left;
  const int64_t boxHeight = map.bottom - map.top;
  const bool smallEnough = boxWidth <= kMaxCopyArea && boxHeight <= kMaxCopyArea &&
                           boxWidth * boxHeight <= kMaxCopyArea;
  if (sourceKey != 0 && smallEnough) {
    const CopyIdentity identity{sourceKey, BitsOf(angle), BitsOf(scale), source.width,
                                source.height, flip, keyed};
    const int index = CopyFor(identity, source, map);
    if (index >= 0) {
      DrawCopy(target, cache.copies[index], centreX, centreY, raster::ChooseRowBlender(true, blend));
      return;
    }
  }
  DrawRotatedDirect(target, source, map, centreX, centreY, blender);
}

void RasterForgetSource(uint64_t sourceKey) {
  if (sourceKey == 0) return;
  for (int n = 0; n < cache.count; ++n) {
    const int index = (cache.oldest + n) % kMaxCopies;
    if (cache.copies[index].live && cache.copies[index].identity.sourceKey == sourceKey) Unlink(index);
  }
}

RasterRotationCacheUse RasterRotationCacheFigures() {
  RasterRotationCacheUse use = cache.use;
  use.bytesInUse = cache.wordsInUse * int64_t(sizeof(uint32_t));
  use.byteBound = int64_t(kPoolWords) * int64_t(sizeof(uint32_t));
  use.copies = 0;
  for (int n = 0; n < cache.count; ++n) {
    if (cache.copies[(cache.oldest + n) % kMaxCopies].live) ++use.copies;
  }
  return use;
}
