#include "services/kit_start.h"

#include "archive/archive_key.h"
#include "platform/kit.h"
#include "services/images.h"

namespace {

constexpr int kSmoothTextStyle = 2;

}  // namespace

void UseGameArchives() {
  EnableArchives(1);
  SetArchiveExtension(kArchiveExtension);
  SetArchiveKey(archive::ConfiguredKeyString());
}

void LoadPicturesAndTextStyle() {
  // Pure green is the colour-key every picture of the game is drawn with.
  SetTransparentColor(0, 255, 0);
  LoadAllImages();
  SetTextStyle(kSmoothTextStyle);
}
