// The kit's archive settings. Every image and sound load finds its file through the file
// layer (archive/asset_files.h), so the data-archive lookup stands in front of the plain
// file system without the loaders knowing.
#include <cstdint>

#include "archive/asset_files.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"

int SetArchiveExtension(const char* extension) {
  kit::RecordCall("SetArchiveExtension", {}, extension);
  assets::SetArchiveFileExtension(extension ? extension : "");
  return 0;
}

int SetArchiveKey(const char* key) {
  // The key itself is not recorded: it has no business in a log of calls.
  kit::RecordCall("SetArchiveKey", {});
  assets::SetArchiveKeyText(key ? key : "");
  return 0;
}

int EnableArchives(int enabled) {
  kit::RecordCall("EnableArchives", {static_cast<double>(enabled)});
  assets::UseArchives(enabled != 0);
  return 0;
}
