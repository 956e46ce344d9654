// Asset files. Every image and sound load opens its file here, so the data-archive
// lookup can stand in front of the plain file system without the loaders knowing.
#include <string>

#include "platform/kit.h"
#include "platform/kit_internal.h"

namespace {

struct ArchiveSettings {
  bool enabled = false;
  std::string extension = "dat";
  std::string key;
};

ArchiveSettings archiveSettings;

}  // namespace

int SetArchiveExtension(const char* extension) {
  kit::RecordCall("SetArchiveExtension", {}, extension);
  archiveSettings.extension = extension ? extension : "";
  return 0;
}

int SetArchiveKey(const char* key) {
  // The key itself is not recorded: it has no business in a log of calls.
  kit::RecordCall("SetArchiveKey", {});
  archiveSettings.key = key ? key : "";
  return 0;
}

int EnableArchives(int enabled) {
  kit::RecordCall("EnableArchives", {static_cast<double>(enabled)});
  archiveSettings.enabled = enabled != 0;
  return 0;
}

namespace kit {

SDL_RWops* OpenAssetStream(const char* path) {
  if (path == nullptr || *path == '\0') return nullptr;
  std::string plainPath(path);
  for (char& c : plainPath) {
    if (c == '\\') c = '/';
  }
  return SDL_RWFromFile(plainPath.c_str(), "rb");
}

}  // namespace kit
