#include <algorithm>
#include <vector>

#include "platform/pixel_buffer.h"

namespace kit {
namespace {

void MakePixels(PixelBuffer& buffer, const assets::AssetSource& source, const BitmapLayout& layout,
                const ColourKey& key) {
  buffer.pixels.resize(size_t(buffer.width) * buffer.height);
  // Not kept per thread: the first use of a per-thread buffer waits while another thread
  // loads a shared library, which the start-up thread does while the first frame is drawn.
  // Fresh memory then, from the pictures' allocator: 2 MB pages where the system has them.
  PictureBytes stored;
  PictureBytes content;
  const uint8_t* file = assets::ReadAssetContent(source, stored, content);
  if (file != nullptr) {
    ConvertBitmapPixels(file, layout, key, buffer.pixels.data());
  } else {
    // The file changed or its stream is damaged past its header: the picture draws nothing.
    std::fill(buffer.pixels.begin(), buffer.pixels.end(), 0u);
  }
}

}  // namespace

std::shared_ptr<PixelBuffer> DeferredPicture(const assets::AssetSource& source, const BitmapLayout& layout,
                                             const ColourKey& key) {
  auto buffer = std::make_shared<PixelBuffer>();
  buffer->width = layout.width;
  buffer->height = layout.height;
  PixelBuffer* pixels = buffer.get();
  Defer(buffer->load, [pixels, source, layout, key] { MakePixels(*pixels, source, layout, key); });
  QueueLoad(std::shared_ptr<DeferredLoad>(buffer, &buffer->load));
  return buffer;
}

}  // namespace kit
