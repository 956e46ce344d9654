// Axis-aligned drawing: clears, blits (plain and stretched), rectangles, lines and text
// coverage. Every coordinate is clipped in 64-bit arithmetic first, so any int position,
// however far outside the target, is safe.
#include "platform/raster.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/raster_internal.h"

namespace {

using raster::BlendRow;
using raster::ChooseRowBlender;
using raster::kChunkPixels;
using raster::RowBlender;

bool IsDrawable(const PixelView& view) {
  return view.pixels != nullptr && view.width > 0 && view.height > 0 && view.pitch >= view.width;
}

bool IsReadable(const ConstPixelView& view) {
  return view.pixels != nullptr && view.width > 0 && view.height > 0 && view.pitch >= view.width;
}

// A half-open interval [begin, end) cut down to [0, limit); empty when begin >= end.
struct Range {
  int64_t begin;
  int64_t end;
  bool Empty() const { return begin >= end; }
};

Range Clip(int64_t begin, int64_t end, int limit) {
  return Range{std::max<int64_t>(begin, 0), std::min<int64_t>(end, limit)};
}

uint32_t* RowOf(const PixelView& view, int64_t y) { return view.pixels + y * view.pitch; }
const uint32_t* RowOf(const ConstPixelView& view, int64_t y) { return view.pixels + y * view.pitch; }

bool Overlaps(const PixelView& target, const ConstPixelView& source) {
  const uintptr_t targetBegin = reinterpret_cast<uintptr_t>(target.pixels);
  const uintptr_t targetEnd = reinterpret_cast<uintptr_t>(RowOf(target, target.height - 1) + target.width);
  const uintptr_t sourceBegin = reinterpret_cast<uintptr_t>(source.pixels);
  const uintptr_t sourceEnd = reinterpret_cast<uintptr_t>(RowOf(source, source.height - 1) + source.width);
  return sourceBegin < targetEnd && targetBegin < sourceEnd;
}

// Blit of a source that shares memory with the target: pieces go through a stack copy, and
// run backwards (bottom row first, right end first) when the target lies after the source
// in memory, so every source pixel is read before anything overwrites it.
void BlitOverlapping(const PixelView& target, const ConstPixelView& source, Range columns,
                     Range rows, int64_t x, int64_t y, const RowBlender& blender) {
  const uintptr_t firstTarget = reinterpret_cast<uintptr_t>(RowOf(target, rows.begin) + columns.begin);
  const uintptr_t firstSource =
      reinterpret_cast<uintptr_t>(RowOf(source, rows.begin - y) + (columns.begin - x));
  const bool backwards = firstTarget > firstSource;
  const int64_t width = columns.end - columns.begin;
  uint32_t chunk[kChunkPixels];
  for (int64_t step = 0; step < rows.end - rows.begin; ++step) {
    const int64_t row = backwards ? rows.end - 1 - step : rows.begin + step;
    uint32_t* targetRow = RowOf(target, row);
    const uint32_t* sourceRow = RowOf(source, row - y);
    for (int64_t done = 0; done < width; done += kChunkPixels) {
      const int count = int(std::min<int64_t>(kChunkPixels, width - done));
      const int64_t start = backwards ? columns.end - done - count : columns.begin + done;
      std::memcpy(chunk, sourceRow + (start - x), size_t(count) * sizeof(uint32_t));
      BlendRow(blender, targetRow + start, chunk, count);
    }
  }
}

void FillClipped(const PixelView& target, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                 uint32_t colour, Blend blend) {
  const Range columns = Clip(std::min(x1, x2), std::max(x1, x2), target.width);
  const Range rows = Clip(std::min(y1, y2), std::max(y1, y2), target.height);
  if (columns.Empty() || rows.Empty()) return;
  const RowBlender blender = ChooseRowBlender(false, blend);
  if (blender.kernel == nullptr) return;
  const int64_t width = columns.end - columns.begin;
  uint32_t chunk[kChunkPixels];
  raster::FillChunk(chunk, int(std::min<int64_t>(width, kChunkPixels)), colour);
  for (int64_t row = rows.begin; row < rows.end; ++row) {
    uint32_t* targetRow = RowOf(target, row);
    for (int64_t done = 0; done < width; done += kChunkPixels) {
      const int count = int(std::min<int64_t>(kChunkPixels, width - done));
      BlendRow(blender, targetRow + columns.begin + done, chunk, count);
    }
  }
}

// Which source pixel each destination pixel of a stretched draw reads, along one axis:
// pixel i of a run of `destination` pixels reads floor((i + 0.5) * source / destination),
// counted from the far end when mirrored. Steps without division after the first pixel.
class StretchSampler {
 public:
  StretchSampler(int64_t firstPixel, int64_t destination, int64_t source, bool mirrored)
      : denominator_(2 * destination), source_(source), mirrored_(mirrored) {
    const __int128 numerator = __int128(2 * firstPixel + 1) * source;
    quotient_ = int64_t(numerator / denominator_);
    remainder_ = int64_t(numerator % denominator_);
    quotientStep_ = (2 * source) / denominator_;
    remainderStep_ = (2 * source) % denominator_;
  }

  int64_t Current() const { return mirrored_ ? source_ - 1 - quotient_ : quotient_; }

  void Advance() {
    quotient_ += quotientStep_;
    remainder_ += remainderStep_;
    if (remainder_ >= denominator_) {
      remainder_ -= denominator_;
      ++quotient_;
    }
  }

 private:
  int64_t denominator_;
  int64_t source_;
  bool mirrored_;
  int64_t quotient_ = 0;
  int64_t remainder_ = 0;
  int64_t quotientStep_ = 0;
  int64_t remainderStep_ = 0;
};

// The pixels (x, y) for k in [0, count) of a line stepping one pixel per step along its major
// axis; the minor coordinate is the nearest pixel to the ideal line.
struct LineWalk {
  bool xMajor;
  int64_t majorStart, minorStart;
  int64_t majorSign, minorSign;
  int64_t majorLength, minorLength;  // absolute deltas, majorLength >= minorLength
};

LineWalk WalkOf(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  const int64_t dx = x2 - x1;
  const int64_t dy = y2 - y1;
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const int64_t major = xMajor ? dx : dy;
  const int64_t minor = xMajor ? dy : dx;
  return LineWalk{xMajor,
                  xMajor ? x1 : y1,
                  xMajor ? y1 : x1,
                  major < 0 ? -1 : 1,
                  minor < 0 ? -1 : 1,
                  major < 0 ? -major : major,
                  minor < 0 ? -minor : minor};
}

// The steps k of the walk whose major coordinate lies inside [0, extent).
Range VisibleSteps(const LineWalk& walk, int extent) {
  if (walk.majorSign > 0) {
    return Range{std::max<int64_t>(0, -walk.majorStart),
                 std::min<int64_t>(walk.majorLength, extent - walk.majorStart)};
  }
  return Range{std::max<int64_t>(0, walk.majorStart - extent + 1),
               std::min<int64_t>(walk.majorLength, walk.majorStart + 1)};
}

}  // namespace

// Writes the colour exactly as given, alpha included; draw targets are cleared with opaque colours.
void RasterClear(PixelView target, uint32_t colour) {
  if (!IsDrawable(target)) return;
  for (int row = 0; row < target.height; ++row) {
    raster::FillChunk(RowOf(target, row), target.width, colour);
  }
}

void RasterBlit(PixelView target, ConstPixelView source, int x, int y, bool keyed, Blend blend) {
  if (!IsDrawable(target) || !IsReadable(source)) return;
  const Range columns = Clip(x, int64_t(x) + source.width, target.width);
  const Range rows = Clip(y, int64_t(y) + source.height, target.height);
  if (columns.Empty() || rows.Empty()) return;
  const RowBlender blender = ChooseRowBlender(keyed, blend);
  if (blender.kernel == nullptr) return;
  if (Overlaps(target, source)) {
    BlitOverlapping(target, source, columns, rows, x, y, blender);
    return;
  }
  const int count = int(columns.end - columns.begin);
  for (int64_t row = rows.begin; row < rows.end; ++row) {
    BlendRow(blender, RowOf(target, row) + columns.begin, RowOf(source, row - y) + (columns.begin - x),
             count);
  }
}

void RasterBlitStretched(PixelView target, ConstPixelView source, int x1, int y1, int x2, int y2,
                         bool keyed, Blend blend) {
  if (!IsDrawable(target) || !IsReadable(source)) return;
  const int64_t left = std::min(x1, x2);
  const int64_t top = std::min(y1, y2);
  const int64_t width = std::max<int64_t>(x1, x2) - left;
  const int64_t height = std::max<int64_t>(y1, y2) - top;
  if (width == 0 || height == 0) return;
  const bool mirrorX = x2 < x1;
  const bool mirrorY = y2 < y1;
  if (!mirrorX && !mirrorY && width == source.width && height == source.height) {
    RasterBlit(target, source, x1, y1, keyed, blend);
    return;
  }
  const Range columns = Clip(left, left + width, target.width);
  const Range rows = Clip(top, top + height, target.height);
  if (columns.Empty() || rows.Empty()) return;
  const RowBlender blender = ChooseRowBlender(keyed, blend);
  if (blender.kernel == nullptr) return;

  // Sampled pixels gather into a stack row that the row kernels then draw.
  int32_t sourceColumn[kChunkPixels];
  uint32_t chunk[kChunkPixels];
  for (int64_t done = columns.begin; done < columns.end; done += kChunkPixels) {
    const int count = int(std::min<int64_t>(kChunkPixels, columns.end - done));
    StretchSampler columnSampler(done - left, width, source.width, mirrorX);
    for (int i = 0; i < count; ++i, columnSampler.Advance()) {
      sourceColumn[i] = int32_t(columnSampler.Current());
    }
    StretchSampler rowSampler(rows.begin - top, height, source.height, mirrorY);
    for (int64_t row = rows.begin; row < rows.end; ++row, rowSampler.Advance()) {
      const uint32_t* sourceRow = RowOf(source, rowSampler.Current());
      for (int i = 0; i < count; ++i) chunk[i] = sourceRow[sourceColumn[i]];
      BlendRow(blender, RowOf(target, row) + done, chunk, count);
    }
  }
}

void RasterFillRect(PixelView target, int x1, int y1, int x2, int y2, uint32_t colour, Blend blend) {
  if (!IsDrawable(target)) return;
  FillClipped(target, x1, y1, x2, y2, colour, blend);
}

void RasterOutlineRect(PixelView target, int x1, int y1, int x2, int y2, uint32_t colour,
                       Blend blend) {
  if (!IsDrawable(target)) return;
  const int64_t left = std::min(x1, x2);
  const int64_t right = std::max(x1, x2);
  const int64_t top = std::min(y1, y2);
  const int64_t bottom = std::max(y1, y2);
  if (left == right || top == bottom) return;
  // Four pieces that never share a pixel, so a blended outline is even all round.
  FillClipped(target, left, top, right, top + 1, colour, blend);
  if (bottom - top > 1) FillClipped(target, left, bottom - 1, right, bottom, colour, blend);
  if (bottom - top <= 2) return;
  FillClipped(target, left, top + 1, left + 1, bottom - 1, colour, blend);
  if (right - left > 1) FillClipped(target, right - 1, top + 1, right, bottom - 1, colour, blend);
}

// Thick lines are runs of `thickness` pixels across the major axis (vertical runs for a
// mostly horizontal line), centred on the one-pixel line with the extra pixel of an even
// thickness below or to the right. Runs of neighbouring steps never share a pixel, so a
// blended line is even along its length.
void RasterLine(PixelView target, int x1, int y1, int x2, int y2, uint32_t colour, int thickness,
                Blend blend) {
  if (!IsDrawable(target)) return;
  if (ChooseRowBlender(false, blend).kernel == nullptr) return;  // amount 0 changes nothing
  const LineWalk walk = WalkOf(x1, y1, x2, y2);
  if (walk.majorLength == 0) return;
  const int majorExtent = walk.xMajor ? target.width : target.height;
  const int minorExtent = walk.xMajor ? target.height : target.width;
  const Range steps = VisibleSteps(walk, majorExtent);
  if (steps.Empty()) return;
  const int64_t width = std::max(thickness, 1);
  const int64_t runBefore = (width - 1) / 2;

  // Minor offset of step k is floor((2 k minorLength + majorLength) / (2 majorLength)).
  const int64_t denominator = 2 * walk.majorLength;
  const __int128 numerator = __int128(2) * steps.begin * walk.minorLength + walk.majorLength;
  int64_t offset = int64_t(numerator / denominator);
  int64_t remainder = int64_t(numerator % denominator);
  for (int64_t k = steps.begin; k < steps.end; ++k) {
    const int64_t major = walk.majorStart + walk.majorSign * k;
    const int64_t minor = walk.minorStart + walk.minorSign * offset;
    const Range run = Clip(minor - runBefore, minor - runBefore + width, minorExtent);
    for (int64_t m = run.begin; m < run.end; ++m) {
      uint32_t& pixel = walk.xMajor ? RowOf(target, m)[major] : RowOf(target, major)[m];
      pixel = raster::BlendPixel(pixel, colour, blend);
    }
    remainder += 2 * walk.minorLength;
    if (remainder >= denominator) {
      remainder -= denominator;
      ++offset;
    }
  }
}

void RasterBlitCoverage(PixelView target, const uint8_t* coverage, int width, int height,
                        int pitch, int x, int y, uint32_t colour, Blend blend) {
  if (!IsDrawable(target) || coverage == nullptr || width <= 0 || height <= 0 || pitch < width) {
    return;
  }
  const Range columns = Clip(x, int64_t(x) + width, target.width);
  const Range rows = Clip(y, int64_t(y) + height, target.height);
  if (columns.Empty() || rows.Empty()) return;
  const int count = int(columns.end - columns.begin);
  for (int64_t row = rows.begin; row < rows.end; ++row) {
    raster::CoverageRow(RowOf(target, row) + columns.begin,
                        coverage + (row - y) * pitch + (columns.begin - x), count, colour, blend);
  }
}
