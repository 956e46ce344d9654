#include "save/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// O_NONBLOCK makes the open itself return at once even for a FIFO without a writer; the
// descriptor is then checked, so a file swapped in between a check and the open is
// still caught. Regular files ignore O_NONBLOCK for reads and writes.
std::FILE* OpenRegular(const char* path, int accessFlags, const char* mode) {
  const int descriptor = ::open(path, accessFlags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) return nullptr;
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    return nullptr;
  }
  std::FILE* file = ::fdopen(descriptor, mode);
  if (file == nullptr) ::close(descriptor);
  return file;
}

}  // namespace

bool IsRegularFile(const char* path) {
  struct stat status {};
  return ::stat(path, &status) == 0 && S_ISREG(status.st_mode);
}

std::FILE* OpenRegularFileForRead(const char* path) { return OpenRegular(path, O_RDONLY, "rb"); }

std::FILE* OpenRegularFileForUpdate(const char* path) { return OpenRegular(path, O_RDWR, "r+b"); }
