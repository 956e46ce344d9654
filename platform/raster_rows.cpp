// The row kernels: the inner loops every draw ends in. Each is branch-free per pixel so the
// compiler turns it into vector code.
#include <algorithm>

#include "platform/raster_internal.h"

#pragma GCC optimize("O3")

namespace raster {
namespace {

// What each blend does to one pixel; target alpha always comes out opaque.
struct CopyPixel {
  static uint32_t Apply(uint32_t, uint32_t source, uint32_t) { return source | kOpaque; }
};
struct CopyKeyedPixel {
  static uint32_t Apply(uint32_t target, uint32_t source, uint32_t) {
    const uint32_t mask = KeyMask(source);
    return ((source | kOpaque) & mask) | (target & ~mask);
  }
};
struct AlphaPixel {
  static uint32_t Apply(uint32_t target, uint32_t source, uint32_t amount) {
    return MixPixel(target, source, amount);
  }
};
struct AlphaKeyedPixel {
  static uint32_t Apply(uint32_t target, uint32_t source, uint32_t amount) {
    return MixPixel(target, source, amount & KeyMask(source));
  }
};
struct AddPixel {
  static uint32_t Apply(uint32_t target, uint32_t source, uint32_t amount) {
    return AddSaturated(target, ScalePixel(source, amount));
  }
};
struct AddKeyedPixel {
  static uint32_t Apply(uint32_t target, uint32_t source, uint32_t amount) {
    return AddSaturated(target, ScalePixel(source, amount) & KeyMask(source));
  }
};
// Amount 255 needs no scaling: a plain per-byte saturating add.
struct AddFullPixel {
  static uint32_t Apply(uint32_t target, uint32_t source, uint32_t) {
    return AddSaturated(target, source);
  }
};
struct AddFullKeyedPixel {
  static uint32_t Apply(uint32_t target, uint32_t source, uint32_t) {
    return AddSaturated(target, source & KeyMask(source));
  }
};

template <typename Pixel>
__attribute__((always_inline)) inline void BlendRowWith(uint32_t* __restrict target,
                                                        const uint32_t* __restrict source,
                                                        int count, uint32_t amount) {
  for (int i = 0; i < count; ++i) target[i] = Pixel::Apply(target[i], source[i], amount);
}

template <typename Pixel>
__attribute__((always_inline)) inline void BlendWalkWith(uint32_t* __restrict target,
                                                         SourceWalk walk, int count,
                                                         uint32_t amount) {
  const uint32_t* __restrict source = walk.pixels;
  int32_t u = walk.u0;
  int32_t v = walk.v0;
  for (int k = 0; k < count; ++k) {
    target[k] = Pixel::Apply(target[k], source[(v >> 16) * walk.pitch + (u >> 16)], amount);
    u += walk.uStep;
    v += walk.vStep;
  }
}

// One row kernel and one walk kernel per blend, each built for AVX2 and for any x86-64.
#define VORTANE_KERNELS(Pixel)                                                                 \
  VORTANE_VECTOR_CLONES void Pixel##Row(uint32_t* __restrict target,                           \
                                        const uint32_t* __restrict source, int count,          \
                                        uint32_t amount) {                                     \
    BlendRowWith<Pixel>(target, source, count, amount);                                        \
  }                                                                                            \
  VORTANE_VECTOR_CLONES void Pixel##Walk(uint32_t* __restrict target, SourceWalk walk,         \
                                         int count, uint32_t amount) {                         \
    BlendWalkWith<Pixel>(target, walk, count, amount);                                         \
  }

VORTANE_KERNELS(CopyPixel)
VORTANE_KERNELS(CopyKeyedPixel)
VORTANE_KERNELS(AlphaPixel)
VORTANE_KERNELS(AlphaKeyedPixel)
VORTANE_KERNELS(AddPixel)
VORTANE_KERNELS(AddKeyedPixel)
VORTANE_KERNELS(AddFullPixel)
VORTANE_KERNELS(AddFullKeyedPixel)

#undef VORTANE_KERNELS

#define VORTANE_BLENDER(Pixel, amount) RowBlender{Pixel##Row, Pixel##Walk, amount}

uint32_t ClampAmount(int amount) { return uint32_t(std::clamp(amount, 0, 255)); }

}  // namespace

RowBlender ChooseRowBlender(bool keyed, Blend blend) {
  const uint32_t amount = ClampAmount(blend.amount);
  if (blend.mode == kBlendAlpha && amount == 0) return RowBlender{nullptr, nullptr, 0};
  if (blend.mode == kBlendAdd && amount == 0) return RowBlender{nullptr, nullptr, 0};
  // Alpha at full strength is exactly a copy.
  if (blend.mode == kBlendAlpha && amount < 255) {
    return keyed ? VORTANE_BLENDER(AlphaKeyedPixel, amount) : VORTANE_BLENDER(AlphaPixel, amount);
  }
  if (blend.mode == kBlendAdd && amount < 255) {
    return keyed ? VORTANE_BLENDER(AddKeyedPixel, amount) : VORTANE_BLENDER(AddPixel, amount);
  }
  if (blend.mode == kBlendAdd) {
    return keyed ? VORTANE_BLENDER(AddFullKeyedPixel, 255) : VORTANE_BLENDER(AddFullPixel, 255);
  }
  return keyed ? VORTANE_BLENDER(CopyKeyedPixel, 255) : VORTANE_BLENDER(CopyPixel, 255);
}

#undef VORTANE_BLENDER

VORTANE_VECTOR_CLONES
void CoverageRow(uint32_t* __restrict target, const uint8_t* __restrict coverage, int count,
                 uint32_t colour, Blend blend) {
  const uint32_t amount = blend.mode == kBlendNone ? 255u : ClampAmount(blend.amount);
  if (blend.mode == kBlendAdd) {
    for (int i = 0; i < count; ++i) {
      const uint32_t weight = (amount * coverage[i] * 257u + 32896u) >> 16;  // round(a * c / 255)
      target[i] = AddSaturated(target[i], ScalePixel(colour, weight));
    }
  } else {
    for (int i = 0; i < count; ++i) {
      const uint32_t weight = (amount * coverage[i] * 257u + 32896u) >> 16;
      target[i] = MixPixel(target[i], colour, weight);
    }
  }
}

VORTANE_VECTOR_CLONES
void FillChunk(uint32_t* chunk, int count, uint32_t colour) {
  for (int i = 0; i < count; ++i) chunk[i] = colour;
}

}  // namespace raster
