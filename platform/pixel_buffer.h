// The pixels behind image handles. Only platform/ includes this.
#pragma once

#include "archive/asset_files.h"
#include "platform/bitmap_reader.h"

namespace kit {

// A loaded picture keeps where its file is until it is first drawn: the title shows two of
// the twenty pictures of the first archive, so reading the rest at load time would only keep
// the first frame waiting.
struct PendingPicture {
  assets::AssetSource source;
  BitmapLayout layout;
  ColourKey key;
};

struct PixelBuffer {
  PixelStore pixels;
  int width = 0;
  int height = 0;
  bool pending = false;  // the pixels are still to be read from `picture`
  PendingPicture picture;
  // An off-screen image nothing has drawn on or from yet: its pixels, all opaque black, are
  // made at first use. The title never uses the screen-sized one, and filling it would cost
  // the first frame several milliseconds of fresh pages.
  bool blank = false;
};

// Reads a pending picture's pixels; a file that changed or whose stream is damaged past its
// header gives a picture that draws nothing.
void DecodePendingPicture(PixelBuffer& buffer);

void FillBlankImage(PixelBuffer& buffer);

// Every path to a buffer's pixels comes through here first.
inline void EnsurePixels(PixelBuffer& buffer) {
  if (buffer.pending) DecodePendingPicture(buffer);
  if (buffer.blank) FillBlankImage(buffer);
}

}  // namespace kit
