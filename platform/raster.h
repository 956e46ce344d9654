// The software rasteriser behind every draw call. Pure pixel work on 32-bit buffers:
// no SDL, no global state besides the rotation cache, so it can be tested and measured alone.
//
// Pixels are 0xAARRGGBB. In loaded images alpha 0 marks a pixel of the transparent colour
// and every other pixel has alpha 0xFF; a "keyed" draw skips the alpha-0 pixels, an
// unkeyed one draws them like any other. Draw targets keep alpha 0xFF.
#pragma once

#include <cstdint>

struct PixelView {
  uint32_t* pixels;
  int width;
  int height;
  int pitch;  // pixels from one row to the next
};

struct ConstPixelView {
  const uint32_t* pixels;
  int width;
  int height;
  int pitch;
};

enum BlendMode : int { kBlendNone = 0, kBlendAlpha = 1, kBlendAdd = 2 };

struct Blend {
  int mode;    // BlendMode
  int amount;  // 0..255; ignored by kBlendNone
};

// Fills the whole view with one colour.
void RasterClear(PixelView target, uint32_t colour);

// Draws source with its top-left corner at (x, y), clipped to the target.
void RasterBlit(PixelView target, ConstPixelView source, int x, int y, bool keyed, Blend blend);

// Draws source scaled into the rectangle from (x1, y1) inclusive to (x2, y2) exclusive,
// nearest-neighbour. x2 < x1 or y2 < y1 mirrors the picture along that axis.
void RasterBlitStretched(PixelView target, ConstPixelView source, int x1, int y1, int x2, int y2,
                         bool keyed, Blend blend);

// Draws source rotated by angle (radians, clockwise on screen since y grows downwards) and
// scaled by scale about (centreX, centreY), nearest-neighbour. flip mirrors the source
// horizontally before rotating. sourceKey identifies the source picture for the cache of
// rotated copies (0 = do not cache); it must change whenever the source pixels may have.
void RasterBlitRotated(PixelView target, ConstPixelView source, int centreX, int centreY,
                       double scale, double angle, bool keyed, bool flip, Blend blend,
                       uint64_t sourceKey);

// Forgets every cached rotated copy made from sourceKey.
void RasterForgetSource(uint64_t sourceKey);

// What the cache of rotated copies holds and has done since the program started.
struct RasterRotationCacheUse {
  int64_t bytesInUse;  // row tables and pixels of the copies held
  int64_t byteBound;   // the fixed pool: bytesInUse never exceeds it
  int64_t bytesTouched;  // how far into the pool copies have ever reached (resident pages)
  int copies;          // copies held
  uint64_t hits;       // draws served from a copy
  uint64_t misses;     // draws that found no copy
  uint64_t made;       // copies made
  uint64_t moves;      // copies moved to the front of the ring because they were in use
  uint64_t evictions;  // copies dropped to make room
};
RasterRotationCacheUse RasterRotationCacheFigures();

// Fills the rectangle from (x1, y1) inclusive to (x2, y2) exclusive; corners may come in any order.
void RasterFillRect(PixelView target, int x1, int y1, int x2, int y2, uint32_t colour, Blend blend);

// The one-pixel border of the same rectangle.
void RasterOutlineRect(PixelView target, int x1, int y1, int x2, int y2, uint32_t colour,
                       Blend blend);

// A line from (x1, y1) to (x2, y2), end point excluded, thickness pixels wide.
void RasterLine(PixelView target, int x1, int y1, int x2, int y2, uint32_t colour, int thickness,
                Blend blend);

// Draws colour through an 8-bit coverage mask (text glyphs): coverage 255 is the colour
// at full strength, 0 leaves the target alone, values between mix by coverage.
void RasterBlitCoverage(PixelView target, const uint8_t* coverage, int width, int height,
                        int pitch, int x, int y, uint32_t colour, Blend blend);

// The row kernels come twice, portable and for processors with AVX2, and give the same
// pixels. The wide ones are used where the processor has AVX2 unless the environment says
// VORTANE_RASTER_KERNELS=portable or this asks for the portable ones.
void RasterUsePortableKernels(bool portable);
