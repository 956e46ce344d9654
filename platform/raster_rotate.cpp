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
#include <mutex>

#include "platform/raster.h"
#include "platform/raster_internal.h"

// The per-row span arithmetic gains about a sixth from the heavier loop optimisations.
#pragma GCC optimize("O3")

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
// A copy holds the picture's bounding box with alpha 0 wherever nothing is drawn (outside the
// picture, or a transparent pixel of a keyed draw) and the opaque source colour elsewhere,
// so drawing it is one keyed blit. Copies live in a fixed pool used as a ring: new copies go
// after the newest, and the oldest are dropped when the ring comes round to them. A picture
// is only copied the second time it is asked for, so pictures drawn once (effects at ever new
// angles) never push out the ones drawn by the hundred.

constexpr int kPoolPixels = 1 << 20;  // 4 MB
constexpr int kMaxCopies = 2048;
constexpr int kBucketCount = 4096;
constexpr int kRecentMissSlots = 1024;
constexpr int64_t kMaxCopyArea = 160 * 160;  // any 96x96 picture at any angle; more costs memory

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
  int64_t left, top;  // relative position of the copy's top-left pixel
  int width, height;
};

struct RotationCache {
  std::mutex lock;
  uint32_t pool[kPoolPixels];
  int poolHead;
  CachedCopy copies[kMaxCopies];  // a ring in the order the copies were made
  int oldest;
  int count;
  int buckets[kBucketCount];  // index + 1 of the first copy, 0 for none
  uint64_t recentMisses[kRecentMissSlots];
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

CachedCopy* FindCopy(const CopyIdentity& identity, uint64_t hash) {
  for (int link = BucketOf(hash); link != 0; link = cache.copies[link - 1].nextInBucket) {
    CachedCopy& copy = cache.copies[link - 1];
    if (copy.hash == hash && copy.identity == identity) return &copy;
  }
  return nullptr;
}

void Unlink(int index) {
  CachedCopy& copy = cache.copies[index];
  copy.live = false;
  for (int* link = &BucketOf(copy.hash); *link != 0; link = &cache.copies[*link - 1].nextInBucket) {
    if (*link == index + 1) {
      *link = copy.nextInBucket;
      return;
    }
  }
}

void DropOldest() {
  if (cache.copies[cache.oldest].live) Unlink(cache.oldest);
  cache.oldest = (cache.oldest + 1) % kMaxCopies;
  --cache.count;
}

bool OverlapsPool(const CachedCopy& copy, int offset, int size) {
  const int copySize = std::max(1, copy.width * copy.height);
  return copy.poolOffset < offset + size && offset < copy.poolOffset + copySize;
}

// Room for size pixels at the ring's head, dropping the oldest copies in the way.
int AllocatePool(int size) {
  if (cache.count == kMaxCopies) DropOldest();
  if (cache.poolHead + size > kPoolPixels) cache.poolHead = 0;
  while (cache.count > 0) {
    const CachedCopy& oldest = cache.copies[cache.oldest];
    if (oldest.live && !OverlapsPool(oldest, cache.poolHead, size)) break;
    DropOldest();
  }
  const int offset = cache.poolHead;
  cache.poolHead += size;
  return offset;
}

// The exact box of covered relative pixels; width 0 when nothing is covered.
void MeasureCopy(const RotationMap& map, CachedCopy* copy) {
  int64_t left = INT64_MAX, right = INT64_MIN, top = INT64_MAX, bottom = INT64_MIN;
  ForEachRun(map, Span{map.top, map.bottom}, Span{map.left, map.right},
             [&](int64_t j, int64_t i, int64_t count, int32_t, int32_t) {
               left = std::min(left, i);
               right = std::max(right, i + count);
               top = std::min(top, j);
               bottom = std::max(bottom, j + 1);
             });
  if (left >= right) {
    *copy = CachedCopy{copy->identity, copy->hash, true, 0, 0, 0, 0, 0, 0};
    return;
  }
  copy->left = left;
  copy->top = top;
  copy->width = int(right - left);
  copy->height = int(bottom - top);
}

// Copying into a cleared buffer leaves alpha 0 exactly where a draw would skip.
void RenderCopy(const ConstPixelView& source, const RotationMap& map, const CachedCopy& copy) {
  uint32_t* pixels = cache.pool + copy.poolOffset;
  std::memset(pixels, 0, size_t(copy.width) * copy.height * sizeof(uint32_t));
  const RowBlender copier = raster::ChooseRowBlender(copy.identity.keyed, Blend{kBlendNone, 255});
  ForEachRun(map, Span{copy.top, copy.top + copy.height}, Span{copy.left, copy.left + copy.width},
             [&](int64_t j, int64_t i, int64_t count, int32_t u, int32_t v) {
               uint32_t* row = pixels + (j - copy.top) * copy.width + (i - copy.left);
               raster::BlendWalk(copier, row, WalkOf(source, map, u, v), int(count));
             });
}

// The cached copy for identity, made now if it has been asked for recently; nullptr when the
// caller should draw directly.
const CachedCopy* CopyFor(const CopyIdentity& identity, const ConstPixelView& source,
                          const RotationMap& map) {
  const uint64_t hash = HashOf(identity);
  if (const CachedCopy* found = FindCopy(identity, hash)) return found;
  uint64_t& recent = cache.recentMisses[hash & (kRecentMissSlots - 1)];
  if (recent != hash) {
    recent = hash;
    return nullptr;
  }
  CachedCopy measured{identity, hash, true, 0, 0, 0, 0, 0, 0};
  MeasureCopy(map, &measured);
  // An empty copy still takes one pool pixel, which keeps the ring's order simple.
  measured.poolOffset = AllocatePool(std::max(1, measured.width * measured.height));
  const int index = (cache.oldest + cache.count) % kMaxCopies;
  ++cache.count;
  CachedCopy& copy = cache.copies[index];
  copy = measured;
  int& bucket = BucketOf(hash);
  copy.nextInBucket = bucket;
  bucket = index + 1;
  if (copy.width > 0) RenderCopy(source, map, copy);
  return &copy;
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
    std::lock_guard<std::mutex> guard(cache.lock);
    if (const CachedCopy* copy = CopyFor(identity, source, map)) {
      if (copy->width > 0) {
        const ConstPixelView view{cache.pool + copy->poolOffset, copy->width, copy->height,
                                  copy->width};
        RasterBlit(target, view, int(centreX + copy->left), int(centreY + copy->top), true, blend);
      }
      return;
    }
  }
  DrawRotatedDirect(target, source, map, centreX, centreY, blender);
}

void RasterForgetSource(uint64_t sourceKey) {
  if (sourceKey == 0) return;
  std::lock_guard<std::mutex> guard(cache.lock);
  for (int n = 0; n < cache.count; ++n) {
    const int index = (cache.oldest + n) % kMaxCopies;
    if (cache.copies[index].live && cache.copies[index].identity.sourceKey == sourceKey) Unlink(index);
  }
}
