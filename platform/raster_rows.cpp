// The row kernels: the inner loops every draw ends in. Each loop is branch-free per pixel so
// the compiler turns it into vector code. Blends run in byte lanes (16-bit arithmetic per
// channel), which vectorises to far fewer instructions than whole-pixel arithmetic; keyed
// blends first turn transparent source pixels into ones that change nothing, so the byte
// loops never need to know which byte belongs to which pixel.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "platform/raster_internal.h"

// The byte-lane loops are only vectorised under GCC's full vectoriser; at the project's -O2
// they stay scalar and the whole frame takes about four times as long. Clang vectorises them
// at -O2.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O3")
#endif

namespace raster {
namespace {

bool ProcessorHasAvx2() {
#if defined(__x86_64__) && defined(__GNUC__)
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
#else
  return false;
#endif
}

bool PortableAskedFor() {
  const char* kernels = std::getenv("VORTANE_RASTER_KERNELS");
  return kernels != nullptr && std::strcmp(kernels, "portable") == 0;
}

const bool processorHasAvx2 = ProcessorHasAvx2();
bool portableKernelsOnly = PortableAskedFor();

}  // namespace

bool WideKernelsInUse() { return processorHasAvx2 && !portableKernelsOnly; }

namespace {

#define VORTANE_INLINE __attribute__((always_inline)) inline
#define VORTANE_INLINE_LAMBDA __attribute__((always_inline))

// ---- Passes over one piece of at most kChunkPixels pixels --------------------------------

VORTANE_INLINE void ForceOpaque(uint32_t* __restrict target, int count) {
  for (int i = 0; i < count; ++i) target[i] |= kOpaque;
}

// Skipped pixels of a keyed draw stay exactly as they were, alpha included.
VORTANE_INLINE void ForceOpaqueWhereDrawn(uint32_t* __restrict target,
                                          const uint32_t* __restrict source, int count) {
  for (int i = 0; i < count; ++i) target[i] |= kOpaque & KeyMask(source[i]);
}

// Transparent pixels become 0, which adds nothing.
VORTANE_INLINE void ZeroTransparent(uint32_t* __restrict out, const uint32_t* __restrict source,
                                    int count) {
  for (int i = 0; i < count; ++i) out[i] = source[i] & KeyMask(source[i]);
}

// Transparent pixels become the target pixel, which mixing leaves exactly as it was.
VORTANE_INLINE void TargetWhereTransparent(uint32_t* __restrict out, const uint32_t* __restrict source,
                                           const uint32_t* __restrict target, int count) {
  for (int i = 0; i < count; ++i) {
    const uint32_t mask = KeyMask(source[i]);
    out[i] = (source[i] & mask) | (target[i] & ~mask);
  }
}

VORTANE_INLINE void MixBytes(uint8_t* __restrict target, const uint8_t* __restrict source, int bytes,
                             uint32_t amount) {
  const uint16_t weight = uint16_t(amount);
  const uint16_t rest = uint16_t(255 - amount);
  for (int i = 0; i < bytes; ++i) {
    target[i] = uint8_t(uint16_t(source[i] * weight + target[i] * rest + 255) >> 8);
  }
}

VORTANE_INLINE void AddScaledBytes(uint8_t* __restrict target, const uint8_t* __restrict source,
                                   int bytes, uint32_t amount) {
  const uint16_t weight = uint16_t(amount);
  for (int i = 0; i < bytes; ++i) {
    const uint8_t scaled = uint8_t(uint16_t(source[i] * weight + 255) >> 8);
    const uint8_t sum = uint8_t(target[i] + scaled);
    target[i] = sum < scaled ? 255 : sum;
  }
}

VORTANE_INLINE void AddBytes(uint8_t* __restrict target, const uint8_t* __restrict source, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    const uint8_t sum = uint8_t(target[i] + source[i]);
    target[i] = sum < source[i] ? 255 : sum;
  }
}

VORTANE_INLINE uint8_t* BytesOf(uint32_t* pixels) { return reinterpret_cast<uint8_t*>(pixels); }
VORTANE_INLINE const uint8_t* BytesOf(const uint32_t* pixels) {
  return reinterpret_cast<const uint8_t*>(pixels);
}

// Runs piece(offset, count) over a row in pieces that fit the stack buffers.
template <typename Piece>
VORTANE_INLINE void InPieces(int count, Piece&& piece) {
  for (int done = 0; done < count; done += kChunkPixels) piece(done, std::min(kChunkPixels, count - done));
}

// ---- Row kernels --------------------------------------------------------------------------

VORTANE_INLINE void CopyRowBody(uint32_t* __restrict target, const uint32_t* __restrict source, int count, uint32_t) {
  for (int i = 0; i < count; ++i) target[i] = source[i] | kOpaque;
}

VORTANE_INLINE void CopyKeyedRowBody(uint32_t* __restrict target, const uint32_t* __restrict source, int count,
                  uint32_t) {
  for (int i = 0; i < count; ++i) {
    const uint32_t mask = KeyMask(source[i]);
    target[i] = ((source[i] | kOpaque) & mask) | (target[i] & ~mask);
  }
}

VORTANE_INLINE void AlphaRowBody(uint32_t* __restrict target, const uint32_t* __restrict source, int count,
              uint32_t amount) {
  InPieces(count, [&](int done, int piece) VORTANE_INLINE_LAMBDA {
    MixBytes(BytesOf(target + done), BytesOf(source + done), piece * 4, amount);
    ForceOpaque(target + done, piece);
  });
}

VORTANE_INLINE void AlphaKeyedRowBody(uint32_t* __restrict target, const uint32_t* __restrict source, int count,
                   uint32_t amount) {
  uint32_t prepared[kChunkPixels];
  InPieces(count, [&](int done, int piece) VORTANE_INLINE_LAMBDA {
    TargetWhereTransparent(prepared, source + done, target + done, piece);
    MixBytes(BytesOf(target + done), BytesOf(prepared), piece * 4, amount);
    ForceOpaqueWhereDrawn(target + done, source + done, piece);
  });
}

VORTANE_INLINE void AddRowBody(uint32_t* __restrict target, const uint32_t* __restrict source, int count,
            uint32_t amount) {
  InPieces(count, [&](int done, int piece) VORTANE_INLINE_LAMBDA {
    AddScaledBytes(BytesOf(target + done), BytesOf(source + done), piece * 4, amount);
    ForceOpaque(target + done, piece);
  });
}

VORTANE_INLINE void AddKeyedRowBody(uint32_t* __restrict target, const uint32_t* __restrict source, int count,
                 uint32_t amount) {
  uint32_t prepared[kChunkPixels];
  InPieces(count, [&](int done, int piece) VORTANE_INLINE_LAMBDA {
    ZeroTransparent(prepared, source + done, piece);
    AddScaledBytes(BytesOf(target + done), BytesOf(prepared), piece * 4, amount);
    ForceOpaqueWhereDrawn(target + done, source + done, piece);
  });
}

// Amount 255 needs no scaling: a plain per-byte saturating add.
VORTANE_INLINE void AddFullRowBody(uint32_t* __restrict target, const uint32_t* __restrict source, int count, uint32_t) {
  InPieces(count, [&](int done, int piece) VORTANE_INLINE_LAMBDA {
    AddBytes(BytesOf(target + done), BytesOf(source + done), piece * 4);
    ForceOpaque(target + done, piece);
  });
}

VORTANE_INLINE void AddFullKeyedRowBody(uint32_t* __restrict target, const uint32_t* __restrict source, int count,
                     uint32_t) {
  uint32_t prepared[kChunkPixels];
  InPieces(count, [&](int done, int piece) VORTANE_INLINE_LAMBDA {
    ZeroTransparent(prepared, source + done, piece);
    AddBytes(BytesOf(target + done), BytesOf(prepared), piece * 4);
    ForceOpaqueWhereDrawn(target + done, source + done, piece);
  });
}

// Each row kernel is built twice from its body: for any x86-64 processor, and for one with
// AVX2, where the vectoriser works on twice the width.
#define VORTANE_ROW_KERNEL_PAIR(name)                                                              \
  void name(uint32_t* __restrict target, const uint32_t* __restrict source, int count,            \
            uint32_t amount) {                                                                     \
    name##Body(target, source, count, amount);                                                     \
  }                                                                                                \
  VORTANE_AVX2 void name##Avx2(uint32_t* __restrict target, const uint32_t* __restrict source,   \
                               int count, uint32_t amount) {                                       \
    name##Body(target, source, count, amount);                                                     \
  }

VORTANE_ROW_KERNEL_PAIR(CopyRow)
VORTANE_ROW_KERNEL_PAIR(CopyKeyedRow)
VORTANE_ROW_KERNEL_PAIR(AlphaRow)
VORTANE_ROW_KERNEL_PAIR(AlphaKeyedRow)
VORTANE_ROW_KERNEL_PAIR(AddRow)
VORTANE_ROW_KERNEL_PAIR(AddFullRow)

// The keyed additive kernels have hand-written wide forms (below).
void AddKeyedRow(uint32_t* __restrict target, const uint32_t* __restrict source, int count, uint32_t amount) {
  AddKeyedRowBody(target, source, count, amount);
}

void AddFullKeyedRow(uint32_t* __restrict target, const uint32_t* __restrict source, int count, uint32_t amount) {
  AddFullKeyedRowBody(target, source, count, amount);
}

void GatherWalkScalar(uint32_t* __restrict out, const uint32_t* __restrict source, int pitch,
                      int32_t u, int32_t v, int32_t uStep, int32_t vStep, int count) {
  for (int k = 0; k < count; ++k) {
    out[k] = source[(v >> 16) * pitch + (u >> 16)];
    u += uStep;
    v += vStep;
  }
}

#if defined(__x86_64__) && defined(__GNUC__)
// Eight pixels a step with the processor's gather: the positions of eight neighbouring
// pixels are computed side by side (the same 32-bit arithmetic as the scalar walk, so the
// same pixels are read) and fetched by one instruction.
__attribute__((target("avx2"))) void GatherWalkWide(uint32_t* __restrict out,
                                                    const uint32_t* __restrict source, int pitch,
                                                    int32_t u, int32_t v, int32_t uStep,
                                                    int32_t vStep, int count) {
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  __m256i us = _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(uStep)));
  __m256i vs = _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(vStep)));
  const __m256i uEight = _mm256_set1_epi32(int32_t(uint32_t(uStep) * 8u));
  const __m256i vEight = _mm256_set1_epi32(int32_t(uint32_t(vStep) * 8u));
  const __m256i pitches = _mm256_set1_epi32(pitch);
  int k = 0;
  for (; k + 8 <= count; k += 8) {
    const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(vs, 16), pitches),
                                           _mm256_srai_epi32(us, 16));
    const __m256i pixels = _mm256_i32gather_epi32(reinterpret_cast<const int*>(source), index, 4);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), pixels);
    us = _mm256_add_epi32(us, uEight);
    vs = _mm256_add_epi32(vs, vEight);
  }
  const int32_t uNext = int32_t(uint32_t(u) + uint32_t(uStep) * uint32_t(k));
  const int32_t vNext = int32_t(uint32_t(v) + uint32_t(vStep) * uint32_t(k));
  GatherWalkScalar(out + k, source, pitch, uNext, vNext, uStep, vStep, count - k);
}

#endif

void GatherWalk(uint32_t* __restrict out, const uint32_t* __restrict source, int pitch, int32_t u,
                int32_t v, int32_t uStep, int32_t vStep, int count) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (WideKernelsInUse()) {
    GatherWalkWide(out, source, pitch, u, v, uStep, vStep, count);
    return;
  }
#endif
  GatherWalkScalar(out, source, pitch, u, v, uStep, vStep, count);
}

#if defined(__x86_64__) && defined(__GNUC__)
// Keyed additive blends in one pass of eight pixels a step, for the effects that fill most of
// a heavy frame. Byte for byte the arithmetic of AddScaledBytes and AddBytes (a saturating
// byte add is one instruction here), with transparent pixels zeroed first and alpha forced
// opaque where drawn, so the result equals the portable kernels' exactly.
template <bool kScaled>
__attribute__((target("avx2"), always_inline)) inline __m256i AddKeyedEight(__m256i s, __m256i t,
                                                                            __m256i weight) {
  const __m256i alphaBits = _mm256_set1_epi32(int32_t(kOpaque));
  const __m256i zero = _mm256_setzero_si256();
  const __m256i transparent = _mm256_cmpeq_epi32(_mm256_and_si256(s, alphaBits), zero);
  __m256i add = _mm256_andnot_si256(transparent, s);
  if constexpr (kScaled) {
    const __m256i round = _mm256_set1_epi16(255);
    const __m256i low = _mm256_unpacklo_epi8(add, zero);
    const __m256i high = _mm256_unpackhi_epi8(add, zero);
    const __m256i lowScaled =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(low, weight), round), 8);
    const __m256i highScaled =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(high, weight), round), 8);
    add = _mm256_packus_epi16(lowScaled, highScaled);
  }
  const __m256i sum = _mm256_adds_epu8(t, add);
  return _mm256_or_si256(sum, _mm256_andnot_si256(transparent, alphaBits));
}

// The last one to seven pixels of a row go through the same step with masked loads and
// stores (masked-off lanes are neither read nor written): rows of effects are short, and
// a scalar tail on every row costs more than the row's vector steps.
template <bool kScaled>
__attribute__((target("avx2"), always_inline)) inline void AddKeyedWide(
    uint32_t* __restrict target, const uint32_t* __restrict source, int count, uint32_t amount) {
  const __m256i weight = _mm256_set1_epi16(int16_t(amount));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i));
    const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(target + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + i), AddKeyedEight<kScaled>(s, t, weight));
  }
  const int rest = count - i;
  if (rest == 0) return;
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(rest), lanes);
  const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(source + i), mask);
  const __m256i t = _mm256_maskload_epi32(reinterpret_cast<const int*>(target + i), mask);
  _mm256_maskstore_epi32(reinterpret_cast<int*>(target + i), mask, AddKeyedEight<kScaled>(s, t, weight));
}

__attribute__((target("avx2"))) void AddKeyedRowWide(uint32_t* __restrict target,
                                                     const uint32_t* __restrict source, int count,
                                                     uint32_t amount) {
  AddKeyedWide<true>(target, source, count, amount);
}

__attribute__((target("avx2"))) void AddFullKeyedRowWide(uint32_t* __restrict target,
                                                         const uint32_t* __restrict source,
                                                         int count, uint32_t) {
  AddKeyedWide<false>(target, source, count, 255);
}

#else
#define AddKeyedRowWide AddKeyedRow
#define AddFullKeyedRowWide AddFullKeyedRow
#endif

RowKernel WideOr(RowKernel wide, RowKernel portable) { return WideKernelsInUse() ? wide : portable; }

uint32_t ClampAmount(int amount) { return uint32_t(std::clamp(amount, 0, 255)); }

}  // namespace

RowBlender ChooseRowBlender(bool keyed, Blend blend) {
  const uint32_t amount = ClampAmount(blend.amount);
  if (blend.mode == kBlendAlpha && amount == 0) return RowBlender{nullptr, 0};
  if (blend.mode == kBlendAdd && amount == 0) return RowBlender{nullptr, 0};
  // Alpha at full strength is exactly a copy.
  if (blend.mode == kBlendAlpha && amount < 255) {
    return RowBlender{keyed ? WideOr(AlphaKeyedRowAvx2, AlphaKeyedRow) : WideOr(AlphaRowAvx2, AlphaRow), amount};
  }
  if (blend.mode == kBlendAdd && amount < 255) {
    return RowBlender{keyed ? WideOr(AddKeyedRowWide, AddKeyedRow) : WideOr(AddRowAvx2, AddRow), amount};
  }
  if (blend.mode == kBlendAdd) {
    return RowBlender{keyed ? WideOr(AddFullKeyedRowWide, AddFullKeyedRow) : WideOr(AddFullRowAvx2, AddFullRow), 255};
  }
  return RowBlender{keyed ? WideOr(CopyKeyedRowAvx2, CopyKeyedRow) : WideOr(CopyRowAvx2, CopyRow), 255};
}

void BlendWalk(const RowBlender& blender, uint32_t* target, const SourceWalk& walk, int count) {
  uint32_t gathered[kChunkPixels];
  InPieces(count, [&](int done, int piece) VORTANE_INLINE_LAMBDA {
    GatherWalk(gathered, walk.pixels, walk.pitch, walk.u0 + walk.uStep * done,
               walk.v0 + walk.vStep * done, walk.uStep, walk.vStep, piece);
    BlendRow(blender, target + done, gathered, piece);
  });
}

namespace {

VORTANE_INLINE void CoverageRowBody(uint32_t* __restrict target, const uint8_t* __restrict coverage, int count,
                                    uint32_t colour, Blend blend) {
  const bool weighted = blend.mode == kBlendAlpha || blend.mode == kBlendAdd;
  const uint32_t amount = weighted ? ClampAmount(blend.amount) : 255u;
  if (blend.mode == kBlendAdd) {
    for (int i = 0; i < count; ++i) {
      const uint32_t weight = (amount * coverage[i] + 255) >> 8;
      const uint32_t drawn = coverage[i] != 0 ? ~0u : 0u;  // coverage 0 leaves alpha alone too
      const uint32_t blended = AddSaturated(target[i], ScalePixel(colour, weight));
      target[i] = (blended & drawn) | (target[i] & ~drawn);
    }
  } else {
    for (int i = 0; i < count; ++i) {
      const uint32_t weight = (amount * coverage[i] + 255) >> 8;
      const uint32_t drawn = coverage[i] != 0 ? ~0u : 0u;
      const uint32_t blended = MixPixel(target[i], colour, weight);
      target[i] = (blended & drawn) | (target[i] & ~drawn);
    }
  }
}

void CoveragePortable(uint32_t* __restrict target, const uint8_t* __restrict coverage, int count,
                      uint32_t colour, Blend blend) {
  CoverageRowBody(target, coverage, count, colour, blend);
}

VORTANE_AVX2 void CoverageAvx2(uint32_t* __restrict target, const uint8_t* __restrict coverage, int count,
                               uint32_t colour, Blend blend) {
  CoverageRowBody(target, coverage, count, colour, blend);
}

VORTANE_INLINE void FillChunkBody(uint32_t* chunk, int count, uint32_t colour) {
  for (int i = 0; i < count; ++i) chunk[i] = colour;
}

void FillPortable(uint32_t* chunk, int count, uint32_t colour) { FillChunkBody(chunk, count, colour); }

VORTANE_AVX2 void FillAvx2(uint32_t* chunk, int count, uint32_t colour) { FillChunkBody(chunk, count, colour); }

}  // namespace

void CoverageRow(uint32_t* __restrict target, const uint8_t* __restrict coverage, int count,
                 uint32_t colour, Blend blend) {
  if (WideKernelsInUse()) {
    CoverageAvx2(target, coverage, count, colour, blend);
  } else {
    CoveragePortable(target, coverage, count, colour, blend);
  }
}

void FillChunk(uint32_t* chunk, int count, uint32_t colour) {
  if (WideKernelsInUse()) {
    FillAvx2(chunk, count, colour);
  } else {
    FillPortable(chunk, count, colour);
  }
}

}  // namespace raster

void RasterUsePortableKernels(bool portable) { raster::portableKernelsOnly = portable; }
