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
};

// Reads a pending picture's pixels; a file that changed or whose stream is damaged past its
// header gives a picture that draws nothing.
void DecodePendingPicture(PixelBuffer& buffer);

inline void EnsureDecoded(PixelBuffer& buffer) {
  if (buffer.pending) DecodePendingPicture(buffer);
}

}  // namespace kit
