#include "tools/common/icon_picture.h"

#include <algorithm>

namespace {

struct Box {
  int left, top, right, bottom;  // right and bottom one past the last drawn pixel
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

bool Drawn(const ConstPixelView& sprite, int x, int y) {
  return (sprite.pixels[static_cast<size_t>(y) * sprite.pitch + x] >> 24) != 0;
}

Box DrawnBox(const ConstPixelView& sprite) {
  Box box{sprite.width, sprite.height, 0, 0};
  for (int y = 0; y < sprite.height; ++y) {
    for (int x = 0; x < sprite.width; ++x) {
      if (!Drawn(sprite, x, y)) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    }
  }
  return box;
}

}  // namespace

std::vector<uint32_t> IconPicture(const ConstPixelView& sprite, int size) {
  std::vector<uint32_t> icon(static_cast<size_t>(size) * size, 0);
  const Box box = DrawnBox(sprite);
  if (box.Width() <= 0 || box.Height() <= 0) return icon;
  const int longest = std::max(box.Width(), box.Height());
  // Target size of the longest side: a whole multiple when growing, the square when shrinking.
  const int scaled = longest <= size ? longest * (size / longest) : size;
  const int width = box.Width() * scaled / longest;
  const int height = box.Height() * scaled / longest;
  const int left = (size - width) / 2;
  const int top = (size - height) / 2;
  for (int y = 0; y < height; ++y) {
    const int sourceY = box.top + y * longest / scaled;
    for (int x = 0; x < width; ++x) {
      const int sourceX = box.left + x * longest / scaled;
      const uint32_t pixel = sprite.pixels[static_cast<size_t>(sourceY) * sprite.pitch + sourceX];
      // A transparent pixel keeps no colour, which a desktop's smooth scaling would smear
      // into the edges (the key green, here).
      icon[static_cast<size_t>(top + y) * size + left + x] = (pixel >> 24) != 0 ? pixel : 0;
    }
  }
  return icon;
}
