/*
 * Places the 640x480 picture in the output and draws it there. PlacePicture picks the rectangle.
 * DrawPlacedPicture copies the picture straight into it when the rectangle is a whole multiple or
 * no sharp scaling is asked for. Otherwise DrawInTwoSteps renders the picture by nearest neighbour
 * into an intermediate texture at the multiple UpscaleMultipleFor gives, then copies that smoothly
 * into the rectangle. The intermediate texture lives in the caller's pointer and is remade only
 * when its size must change.
 */
#include "platform/picture_scaling.h"

#include <algorithm>
#include <cmath>

#include "platform/kit_internal.h"

namespace {

constexpr int kWidth = kit::kScreenWidth;
constexpr int kHeight = kit::kScreenHeight;

// Integer halving puts any odd leftover pixel on the right or bottom side.
SDL_Rect Centred(int width, int height, int outputWidth, int outputHeight) {
  return SDL_Rect{(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

// The intermediate texture at `multiple` times the picture, kept while the size holds.
SDL_Texture* UpscaledTexture(SDL_Renderer* renderer, SDL_Texture*& upscaled, int multiple) {
  int width = 0;
  int height = 0;
  // A texture that cannot be queried, or has another size, is destroyed and replaced.
  if (upscaled != nullptr && SDL_QueryTexture(upscaled, nullptr, nullptr, &width, &height) == 0 &&
      width == kWidth * multiple && height == kHeight * multiple) {
    return upscaled;
  }
  if (upscaled != nullptr) SDL_DestroyTexture(upscaled);
  // On failure `upscaled` stays null, so the next frame tries again and this frame falls back to a
  // smooth stretch.
  upscaled = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth * multiple,
                               kHeight * multiple);
  if (upscaled != nullptr) SDL_SetTextureScaleMode(upscaled, SDL_ScaleModeLinear);
  return upscaled;
}

bool DrawInTwoSteps(SDL_Renderer* renderer, SDL_Texture* picture, SDL_Texture*& upscaled, const SDL_Rect& rect) {
  SDL_Texture* target = UpscaledTexture(renderer, upscaled, UpscaleMultipleFor(rect));
  // A render target that cannot be set means no two-step draw; false sends the caller to the
  // smooth stretch.
  if (target == nullptr || SDL_SetRenderTarget(renderer, target) != 0) return false;
  SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
  const bool copied = SDL_RenderCopy(renderer, picture, nullptr, nullptr) == 0;
  // Drawing returns to the window before the second copy, whether or not the first copy worked.
  SDL_SetRenderTarget(renderer, nullptr);
  return copied && SDL_RenderCopy(renderer, target, nullptr, &rect) == 0;
}

}  // namespace

SDL_Rect PlacePicture(int outputWidth, int outputHeight, bool wholeMultiplesOnly) {
  // For a 1920x1080 output: 1920/640 = 3 and 1080/480 = 2, so the multiple is 2, giving 1280x960
  // at (320, 60).
  const int wholeMultiple = std::min(outputWidth / kWidth, outputHeight / kHeight);
  if (wholeMultiplesOnly && wholeMultiple >= 1) {
    return Centred(kWidth * wholeMultiple, kHeight * wholeMultiple, outputWidth, outputHeight);
  }
  // Whichever side is the shorter for the picture's shape sets the size.
  int width = outputWidth;
  // For 1920x1080 the height comes to 1440, more than 1080, so the height becomes 1080 and the
  // width 1440, at (240, 0).
  int height = static_cast<int>(std::lround(double(outputWidth) * kHeight / kWidth));
  if (height > outputHeight) {
    height = outputHeight;
    width = static_cast<int>(std::lround(double(outputHeight) * kWidth / kHeight));
  }
  return Centred(width, height, outputWidth, outputHeight);
}

int WholeMultipleOf(const SDL_Rect& rect) {
  const int multiple = rect.w / kWidth;
  return multiple >= 1 && rect.w == kWidth * multiple && rect.h == kHeight * multiple ? multiple : 0;
}

int UpscaleMultipleFor(const SDL_Rect& rect) {
  // Both sides round up: a 1440x1080 rectangle gives 3 across and 3 down, so the picture is
  // enlarged to 1920x1440 and then shrunk.
  const int across = (rect.w + kWidth - 1) / kWidth;
  const int down = (rect.h + kHeight - 1) / kHeight;
  return std::max({1, across, down});
}

void DrawPlacedPicture(SDL_Renderer* renderer, SDL_Texture* picture, SDL_Texture*& upscaled, const SDL_Rect& rect,
                       bool sharp) {
  if (sharp && WholeMultipleOf(rect) != 0) {
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
  } else if (sharp && DrawInTwoSteps(renderer, picture, upscaled, rect)) {
    return;
  } else {
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);  // or a renderer without target textures
  }
  SDL_RenderCopy(renderer, picture, nullptr, &rect);
}
