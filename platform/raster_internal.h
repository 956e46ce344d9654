// Pieces shared by the rasteriser's files: per-pixel blend arithmetic and the row kernels.
// Only platform/raster*.cpp include this.
#pragma once

#include <cstdint>

#include "platform/raster.h"

namespace raster {

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kLowLanes = 0x00FF00FFu;  // blue and red; (pixel >> 8) & kLowLanes is green and alpha

// Hot loops are built twice, for any x86-64 and for AVX2, and every draw picks one:
// WideKernelsInUse() says which (see RasterUsePortableKernels).
#if defined(__x86_64__) && defined(__GNUC__)
#define VORTANE_AVX2 __attribute__((target("avx2")))
#else
#define VORTANE_AVX2
#endif

bool WideKernelsInUse();

// Rows longer than this are drawn in pieces through stack buffers of this many pixels.
constexpr int kChunkPixels = 1024;

// All-ones for a drawn pixel of a keyed source, zero for a transparent (alpha 0) one.
inline uint32_t KeyMask(uint32_t source) { return (source >> 24) != 0 ? ~0u : 0u; }

// The blend arithmetic, per channel, with amount a in 0..255:
//   mix:   (s * a + d * (255 - a) + 255) >> 8   exact d at a = 0 and exact s at a = 255
//   scale: (s * a + 255) >> 8                   exact 0 at a = 0 and exact s at a = 255
// The row kernels compute exactly this in byte lanes; the per-pixel helpers below do it
// for two channels at a time in the 16-bit halves of a 32-bit word.

inline uint32_t MixPixel(uint32_t target, uint32_t source, uint32_t amount) {
  const uint32_t rest = 255 - amount;
  const uint32_t blueRed = (source & kLowLanes) * amount + (target & kLowLanes) * rest + kLowLanes;
  const uint32_t green = ((source >> 8) & kLowLanes) * amount + ((target >> 8) & kLowLanes) * rest +
                         kLowLanes;
  return ((blueRed >> 8) & kLowLanes) | (green & ~kLowLanes) | kOpaque;
}

// Scales every channel (alpha included) by amount.
inline uint32_t ScalePixel(uint32_t source, uint32_t amount) {
  const uint32_t blueRed = (source & kLowLanes) * amount + kLowLanes;
  const uint32_t green = ((source >> 8) & kLowLanes) * amount + kLowLanes;
  return ((blueRed >> 8) & kLowLanes) | (green & ~kLowLanes);
}

// min(255, target + source) in every byte, alpha forced opaque.
inline uint32_t AddSaturated(uint32_t target, uint32_t source) {
  const uint32_t lowSevenBits = (target & 0x7F7F7F7Fu) + (source & 0x7F7F7F7Fu);
  const uint32_t carryOut = ((target & source) | (lowSevenBits & (target | source))) & 0x80808080u;
  const uint32_t wrappedSum = lowSevenBits ^ ((target ^ source) & 0x80808080u);
  return wrappedSum | ((carryOut >> 7) * 255u) | kOpaque;
}

// One pixel through a blend; for scattered pixels (lines). Unkeyed.
inline uint32_t BlendPixel(uint32_t target, uint32_t source, Blend blend) {
  const uint32_t amount = blend.amount < 0 ? 0u : blend.amount > 255 ? 255u : uint32_t(blend.amount);
  switch (blend.mode) {
    case kBlendAlpha: return MixPixel(target, source, amount);
    case kBlendAdd: return AddSaturated(target, ScalePixel(source, amount));
    default: return source | kOpaque;
  }
}

// Blends count source pixels onto count target pixels. The two rows must not overlap.
using RowKernel = void (*)(uint32_t* __restrict target, const uint32_t* __restrict source,
                           int count, uint32_t amount);

// count source pixels sampled along a line of the source: pixel k is
// pixels[(v >> 16) * pitch + (u >> 16)] with u = u0 + k * uStep and v = v0 + k * vStep
// (16.16 fixed point). Every sampled position must lie inside the source.
struct SourceWalk {
  const uint32_t* pixels;
  int pitch;
  int32_t u0, v0, uStep, vStep;
};

struct RowBlender {
  RowKernel kernel;  // nullptr when the draw cannot change any pixel (amount 0)
  uint32_t amount;
};

// The kernel for one draw, chosen once so that rows run without further decisions.
RowBlender ChooseRowBlender(bool keyed, Blend blend);

inline void BlendRow(const RowBlender& blender, uint32_t* target, const uint32_t* source, int count) {
  blender.kernel(target, source, count, blender.amount);
}

// Blends the pixels of a source walk onto count target pixels.
void BlendWalk(const RowBlender& blender, uint32_t* target, const SourceWalk& walk, int count);

// Coverage-weighted colour onto a row (text): per pixel the blend amount is scaled by coverage.
void CoverageRow(uint32_t* __restrict target, const uint8_t* __restrict coverage, int count,
                 uint32_t colour, Blend blend);

// A chunk of pixels all of one colour, to feed the row kernels for fills.
void FillChunk(uint32_t* chunk, int count, uint32_t colour);

}  // namespace raster
