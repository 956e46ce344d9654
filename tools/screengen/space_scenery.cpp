/*
 * Paints deep-space layers into a Canvas from seeded noise and hashes, so the same seeds always
 * give the same picture. PaintSky shades its whole rect. The nebula, stars, glints and flare add
 * light through AddLight or AddGlow, so they build on what is already there. PaintPlanet assigns
 * its interior pixels directly, which replaces any stars or nebula painted there, and adds light
 * only for the atmosphere outside the limb.
 */
#include "tools/screengen/space_scenery.h"

#include <cmath>

namespace screens {

namespace {

// Each octave halves the amplitude, multiplies the frequency by 2.03 and offsets the seed by 101,
// so every octave samples its own noise pattern.
float Fbm(float x, float y, uint32_t seed, int octaves) {
  float sum = 0.0f, amplitude = 0.5f, frequency = 1.0f;
  for (int octave = 0; octave < octaves; ++octave) {
    sum += amplitude * content::ValueNoise(x * frequency, y * frequency, seed + octave * 101u);
    amplitude *= 0.5f;
    frequency *= 2.03f;
  }
  return sum;
}

void PaintGlint(Canvas& canvas, int x, int y, Rgb colour, int arm) {
  for (int i = 1; i <= arm; ++i) {
    // The fade falls linearly along the arm. For arm 3 the pixels get 0.75, 0.5 and 0.25, so even
    // the tip gets some light.
    const float fade = 1.0f - static_cast<float>(i) / (arm + 1);
    AddLight(canvas, x + i, y, colour, 0.6f * fade);
    AddLight(canvas, x - i, y, colour, 0.6f * fade);
    AddLight(canvas, x, y + i, colour, 0.6f * fade);
    AddLight(canvas, x, y - i, colour, 0.6f * fade);
  }
}

}  // namespace

void PaintSky(Canvas& canvas, Rect rect, SkyColours colours) {
  ShadeRect(canvas, rect, [&](int, int y) {
    // max(1, ...) stops a one-row rect from dividing by zero. t runs from 0 on the first row to 1
    // on the last.
    const float t = static_cast<float>(y - rect.y) / std::max(1, rect.height - 1);
    // Squaring t holds the top colour longer: halfway down the mix is only a quarter towards the
    // bottom colour.
    return content::Mix(colours.top, colours.bottom, t * t);
  });
}

void PaintNebula(Canvas& canvas, Rect rect, const NebulaLook& look) {
  for (int y = rect.y; y < rect.Bottom(); ++y) {
    for (int x = rect.x; x < rect.Right(); ++x) {
      const float u = static_cast<float>(x - rect.x) / rect.width;
      const float v = static_cast<float>(y - rect.y) / rect.height;
      // A diagonal band from the upper left to the middle right.
      const float band = std::exp(-std::pow((v - 0.15f - 0.45f * u) / 0.28f, 2.0f));
      const float cloud = Fbm(x / 90.0f, y / 90.0f, look.seed, 5);
      const float wisps = Fbm(x / 30.0f, y / 30.0f, look.seed + 7u, 4);
      // Cloud values at or below 0.3 give no density, and values from 0.8 up saturate. The wisps
      // then scale the density by 0.5 to 1.3.
      const float density = Clamp01((cloud - 0.3f) * 2.0f) * band * (0.5f + 0.8f * wisps);
      const float hue = Clamp01(Fbm(x / 160.0f, y / 160.0f, look.seed + 13u, 3) * 1.6f - 0.3f);
      const Rgb colour = content::Mix(look.cool, look.warm, hue);
      AddLight(canvas, x, y, colour, density * look.strength);
    }
  }
}

void PaintStars(Canvas& canvas, Rect rect, uint32_t seed, float density) {
  for (int y = rect.y; y < rect.Bottom(); ++y) {
    for (int x = rect.x; x < rect.Right(); ++x) {
      const float chance = content::Hash01(x, y, seed);
      // The threshold is 1 - 0.012 * density. For the title's 0.6 it is 0.9928, so only the
      // highest hash values place a star.
      if (chance > 1.0f - 0.012f * density) {
        const float brightness = content::Hash01(x, y, seed + 1u);
        const float tint = content::Hash01(x, y, seed + 2u);
        const Rgb colour = tint < 0.3f ? Rgb{255, 220, 190} : (tint < 0.7f ? Rgb{210, 230, 255} : Rgb{255, 255, 255});
        // Squaring keeps most stars dim. Brightness ranges from 0.25 up to 1.0.
        AddLight(canvas, x, y, colour, 0.25f + 0.75f * brightness * brightness);
        // Only the brightest stars get a glint, with an arm of 2 to 5 pixels chosen by their tint.
        if (brightness > 0.985f) PaintGlint(canvas, x, y, colour, 2 + static_cast<int>(tint * 4.0f));
      }
    }
  }
}

void PaintPlanet(Canvas& canvas, const PlanetLook& look) {
  // Rows more than 80 pixels above the planet's top are skipped, because the wider shell term has
  // fallen to about 0.02 there. For the title planet (cy 1185, radius 900) this starts at row 205.
  const int top = std::max(0, static_cast<int>(look.cy - look.radius - 80.0f));
  for (int y = top; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.width; ++x) {
      const float distance = std::hypot(x + 0.5f - look.cx, y + 0.5f - look.cy);
      const float altitude = distance - look.radius;  // negative inside the planet
      // sunSide is 1 directly at sunX and about 0.37 at 260 pixels to either side.
      const float sunSide = std::exp(-std::pow((x - look.sunX) / 260.0f, 2.0f));
      if (altitude > 0.0f) {
        // Atmosphere: a thin bright shell fading into space, brighter towards the sun.
        const float shell = std::exp(-altitude / 5.0f) * 0.9f + std::exp(-altitude / 28.0f) * 0.35f;
        AddLight(canvas, x, y, look.atmosphere, shell * (0.45f + 0.75f * sunSide));
        continue;
      }
      const float depth = -altitude;
      const float cloud = Fbm(x / 70.0f, y / 9.0f + x / 300.0f, 404u, 5);
      // The crescent's falloff length grows from 6 pixels far from the sun to 26 pixels under it.
      const float crescent = std::exp(-depth / (6.0f + 20.0f * sunSide)) * (0.5f + 0.6f * sunSide);
      Rgb colour = content::Scale(look.surfaceNight, 0.8f + 0.5f * cloud);
      colour = content::Mix(colour, look.surfaceLit, Clamp01(crescent * (0.7f + 0.5f * cloud)));
      // A faint atmospheric haze close to the limb, all around.
      colour = content::Mix(colour, look.atmosphere, 0.35f * std::exp(-depth / 3.0f));
      canvas.At(x, y) = content::SafeColour(colour);
    }
  }
}

void PaintSunFlare(Canvas& canvas, float cx, float cy, float size, Rgb colour) {
  AddGlow(canvas, cx, cy, size * 5.0f, colour, 0.35f, 2.5f);
  AddGlow(canvas, cx, cy, size * 1.6f, colour, 0.9f, 1.5f);
  AddGlow(canvas, cx, cy, size * 0.6f, Rgb{255, 255, 255}, 1.0f, 0.8f);
  // The streak's half-length is 14 times the size. Size 7 gives 98 pixels to each side.
  const int streak = static_cast<int>(size * 14.0f);
  for (int dx = -streak; dx <= streak; ++dx) {
    // The fade is quadratic, dropping from 1 at the centre to 0 at the ends. The middle row gets
    // 0.8 of it and the rows above and below get 0.25.
    const float fade = std::pow(1.0f - std::abs(static_cast<float>(dx)) / streak, 2.0f);
    for (int dy = -1; dy <= 1; ++dy) {
      AddLight(canvas, static_cast<int>(cx) + dx, static_cast<int>(cy) + dy, colour, fade * (dy == 0 ? 0.8f : 0.25f));
    }
  }
}

}  // namespace screens
