#include "save/save_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "save/regular_file.h"

namespace {

constexpr size_t kLargestSaveFile = size_t{16} << 20;  // far above any real save file
constexpr size_t kChunkSize = 64;

// A temporary file is named after the file it replaces: NAME + mark + six letters or digits.
constexpr const char* kTemporaryMark = ".saving-";
constexpr const char* kTemporaryPlaceholder = "XXXXXX";  // filled in by mkostemp
constexpr size_t kTemporaryLetterCount = 6;
// Earlier versions wrote the options file through this one fixed name.
constexpr const char* kOldTemporarySuffix = ".saving";

constexpr mode_t kNewFileMode = 0666;  // less the umask, as for any newly created file
constexpr mode_t kUsualUmask = 022;
constexpr mode_t kPermissionBits = 07777;

size_t WriteChunk(const void* data, size_t size, std::FILE* file) { return std::fwrite(data, 1, size, file); }

SaveChunkWriter chunkWriter = WriteChunk;

enum class Replacement { Done, NoTemporaryFile, Failed };

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file the path names in the end, so that a save through a link replaces the file
// the link points to and keeps the link.
std::string FinalTarget(const char* path) {
  char resolved[PATH_MAX];
  return ::realpath(path, resolved) != nullptr ? std::string(resolved) : std::string(path);
}

bool NothingIsNamed(const char* path) {
  struct stat status {};
  return ::lstat(path, &status) != 0 && errno == ENOENT;
}

// The umask is read from the process's status rather than set and put back, which would
// open a moment in which files other threads create get no umask at all.
mode_t NewFileMode() {
  mode_t mask = kUsualUmask;
  std::FILE* status = std::fopen("/proc/self/status", "re");
  if (status != nullptr) {
    char line[256];
    unsigned value = 0;
    while (std::fgets(line, sizeof line, status) != nullptr) {
      if (std::sscanf(line, "Umask: %o", &value) == 1) {
        mask = static_cast<mode_t>(value) & 0777;
        break;
      }
    }
    std::fclose(status);
  }
  return kNewFileMode & ~mask;
}

bool IsTemporaryLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool IsTemporaryNameOf(const std::string& entry, const std::string& fileName) {
  if (entry == fileName + kOldTemporarySuffix) return true;
  const std::string prefix = fileName + kTemporaryMark;
  return entry.size() == prefix.size() + kTemporaryLetterCount && entry.compare(0, prefix.size(), prefix) == 0 &&
         std::all_of(entry.begin() + static_cast<long>(prefix.size()), entry.end(), IsTemporaryLetter);
}

// A save holds its temporary file locked until the rename, so a locked one is still being
// written by another copy of the game and stays.
void RemoveIfAbandoned(int folder, const char* name) {
  const int descriptor = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return;
  struct stat status {};
  if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
    ::unlinkat(folder, name, 0);
  }
  ::close(descriptor);
}

void RemoveLeftoversBeside(const std::string& target) {
  const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  DIR* listing = ::fdopendir(folder);
  if (listing == nullptr) {
    ::close(folder);
    return;
  }
  const std::string fileName = NameOf(target);
  while (const dirent* entry = ::readdir(listing)) {
    if (IsTemporaryNameOf(entry->d_name, fileName)) RemoveIfAbandoned(folder, entry->d_name);
  }
  ::closedir(listing);
}

// Flushing the folder makes the rename itself last through a power cut.
void SyncFolderOf(const std::string& path) {
  const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  ::fsync(folder);
  ::close(folder);
}

bool WriteAll(const std::vector<unsigned char>& bytes, std::FILE* file) {
  for (size_t done = 0; done < bytes.size(); done += kChunkSize) {
    const size_t size = std::min(kChunkSize, bytes.size() - done);
    if (chunkWriter(bytes.data() + done, size, file) != size) return false;
  }
  return std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
}

// The temporary file stays open, and so locked, until it has been renamed.
Replacement ReplaceWith(const std::string& target, const std::vector<unsigned char>& bytes, mode_t mode) {
  RemoveLeftoversBeside(target);
  std::string temporary = target + kTemporaryMark + kTemporaryPlaceholder;
  const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) return Replacement::NoTemporaryFile;
  ::flock(descriptor, LOCK_EX);
  ::fchmod(descriptor, mode);
  std::FILE* file = ::fdopen(descriptor, "wb");
  if (file == nullptr) {
    ::close(descriptor);
    ::unlink(temporary.c_str());
    return Replacement::Failed;
  }
  const bool replaced = WriteAll(bytes, file) && std::rename(temporary.c_str(), target.c_str()) == 0;
  if (!replaced) ::unlink(temporary.c_str());
  std::fclose(file);
  if (!replaced) return Replacement::Failed;
  SyncFolderOf(target);
  return Replacement::Done;
}

// The file is opened for update although it may only be read here: a save may change only
// a file it could have written in place, and replacing a read-only file through its folder
// would get round that.
bool ReadWhole(std::FILE* file, std::vector<unsigned char>* bytes, mode_t* mode) {
  struct stat status {};
  if (::fstat(::fileno(file), &status) != 0 || static_cast<size_t>(status.st_size) > kLargestSaveFile) return false;
  bytes->resize(static_cast<size_t>(status.st_size));
  *mode = status.st_mode & kPermissionBits;
  return std::fread(bytes->data(), 1, bytes->size(), file) == bytes->size();
}

void EncodeInt32(int32_t value, unsigned char* bytes) {
  const auto bits = static_cast<uint32_t>(value);
  for (int k = 0; k < 4; ++k) bytes[k] = static_cast<unsigned char>(bits >> (8 * k));
}

void ApplyPatches(std::vector<unsigned char>& bytes, const Int32Patch* patches, int count) {
  for (int i = 0; i < count; ++i) {
    const size_t offset = static_cast<size_t>(patches[i].offset);
    if (bytes.size() < offset + 4) bytes.resize(offset + 4, 0);
    EncodeInt32(patches[i].value, &bytes[offset]);
  }
}

bool WriteAt(int descriptor, const unsigned char* data, size_t size, off_t offset) {
  for (size_t done = 0; done < size;) {
    const ssize_t written = ::pwrite(descriptor, data + done, size - done, offset + static_cast<off_t>(done));
    if (written <= 0) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

// Without a temporary file the save goes straight into the file, value by value at its
// offset: saved, but a save cut off part way may leave some values old and some new.
bool PatchInPlace(std::FILE* file, const Int32Patch* patches, int count) {
  const int descriptor = ::fileno(file);
  for (int i = 0; i < count; ++i) {
    unsigned char bytes[4];
    EncodeInt32(patches[i].value, bytes);
    if (!WriteAt(descriptor, bytes, 4, patches[i].offset)) return false;
  }
  return ::fsync(descriptor) == 0;
}

bool RewriteInPlace(std::FILE* file, const std::vector<unsigned char>& bytes) {
  const int descriptor = ::fileno(file);
  return WriteAt(descriptor, bytes.data(), bytes.size(), 0) &&
         ::ftruncate(descriptor, static_cast<off_t>(bytes.size())) == 0 && ::fsync(descriptor) == 0;
}

// Links the finished temporary file in under the final name, which fails rather than
// replace whatever got there first. A file system without hard links gets a rename after
// one more look.
SaveFileCopy PutInPlaceUnlessTaken(const std::string& temporary, const char* path) {
  if (::link(temporary.c_str(), path) == 0) {
    ::unlink(temporary.c_str());
    return SaveFileCopy::Copied;
  }
  const bool taken = errno == EEXIST || !NothingIsNamed(path);
  if (!taken && std::rename(temporary.c_str(), path) == 0) return SaveFileCopy::Copied;
  ::unlink(temporary.c_str());
  return taken ? SaveFileCopy::AlreadyThere : SaveFileCopy::Failed;
}

}  // namespace

bool PatchSaveFile(const char* path, const Int32Patch* patches, int count) {
  std::FILE* file = OpenRegularFileForUpdate(path);
  if (file == nullptr) return false;
  std::vector<unsigned char> bytes;
  mode_t mode = 0;
  bool saved = false;
  if (ReadWhole(file, &bytes, &mode)) {
    ApplyPatches(bytes, patches, count);
    const Replacement replacement = ReplaceWith(FinalTarget(path), bytes, mode);
    saved = replacement == Replacement::Done ||
            (replacement == Replacement::NoTemporaryFile && PatchInPlace(file, patches, count));
  }
  std::fclose(file);
  return saved;
}

bool WriteWholeSaveFile(const char* path, const char* text, size_t size) {
  const std::vector<unsigned char> bytes(text, text + size);
  std::FILE* file = OpenRegularFileForUpdate(path);
  if (file == nullptr) return NothingIsNamed(path) && ReplaceWith(path, bytes, NewFileMode()) == Replacement::Done;
  struct stat status {};
  bool saved = false;
  if (::fstat(::fileno(file), &status) == 0) {
    const Replacement replacement = ReplaceWith(FinalTarget(path), bytes, status.st_mode & kPermissionBits);
    saved = replacement == Replacement::Done ||
            (replacement == Replacement::NoTemporaryFile && RewriteInPlace(file, bytes));
  }
  std::fclose(file);
  return saved;
}

SaveFileCopy CopySaveFileIfMissing(const char* from, const char* path) {
  if (!NothingIsNamed(path)) return SaveFileCopy::AlreadyThere;
  std::FILE* source = OpenRegularFileForRead(from);
  if (source == nullptr) return SaveFileCopy::Failed;
  std::vector<unsigned char> bytes;
  mode_t ignored = 0;
  const bool read = ReadWhole(source, &bytes, &ignored);
  std::fclose(source);
  if (!read) return SaveFileCopy::Failed;

  std::string temporary = std::string(path) + kTemporaryMark + kTemporaryPlaceholder;
  const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) return SaveFileCopy::Failed;
  ::flock(descriptor, LOCK_EX);  // held until the file is in place, as a save holds it
  ::fchmod(descriptor, NewFileMode());
  std::FILE* file = ::fdopen(descriptor, "wb");
  if (file == nullptr) {
    ::close(descriptor);
    ::unlink(temporary.c_str());
    return SaveFileCopy::Failed;
  }
  SaveFileCopy result = SaveFileCopy::Failed;
  if (WriteAll(bytes, file)) {
    result = PutInPlaceUnlessTaken(temporary, path);
  } else {
    ::unlink(temporary.c_str());
  }
  std::fclose(file);
  if (result == SaveFileCopy::Copied) SyncFolderOf(path);
  return result;
}

void RemoveLeftoverSaveTemporaries(const char* path) { RemoveLeftoversBeside(FinalTarget(path)); }

void SetSaveChunkWriter(SaveChunkWriter writer) { chunkWriter = writer != nullptr ? writer : WriteChunk; }
