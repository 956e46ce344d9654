// The pixels behind image handles. Only platform/ includes this.
#pragma once

#include <memory>

#include "archive/asset_files.h"
#include "platform/bitmap_reader.h"
#include "platform/deferred_loading.h"

namespace kit {

struct PixelBuffer {
  PixelStore pixels;
  int width = 0;
  int height = 0;
  DeferredLoad load;  // a loaded picture's pixels are made when first drawn (see there)
};

// A picture whose layout is known and whose pixels are made later from the source, with the
// transparent colour given now.
std::shared_ptr<PixelBuffer> DeferredPicture(const assets::AssetSource& source, const BitmapLayout& layout,
                                             const ColourKey& key);

inline void EnsureDecoded(PixelBuffer& buffer) { EnsureLoaded(buffer.load); }

}  // namespace kit
