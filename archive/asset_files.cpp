#include "archive/asset_files.h"

#include <sys/types.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "archive/archive_reader.h"

namespace assets {

namespace {

namespace fs = std::filesystem;

struct Settings {
  bool archivesEnabled = false;
  std::string extension = kDefaultExtension;
  std::string keyText;  // empty: the default key
};

struct ArchiveSlot {
  bool open = false;
  std::string name;  // the upper-cased candidate path; empty once retired by a settings change
  std::string filePath;  // the archive file as found on disk
  archive::Archive archive;
  int references = 0;  // open members
};

// The archive the previous lookup found, with the folder it stands for (upper-cased
// components), so that further paths under that folder skip the search.
struct RememberedArchive {
  int slot = -1;
  std::vector<std::string> folder;
};

struct OpenFile {
  bool used = false;
  int archiveSlot = -1;  // -1: a plain file
  archive::MemberEntry member;
  ByteBuffer content;  // a compressed member, decompressed; its size is kept from member to member
  archive::FileHandle plainFile;
  uint64_t size = 0;
  uint64_t position = 0;
  bool atEnd = false;
};

struct FileLayer {
  Settings settings;
  std::vector<ArchiveSlot> archives = std::vector<ArchiveSlot>(kMaxOpenArchives);
  RememberedArchive remembered;
  std::vector<OpenFile> files = std::vector<OpenFile>(kMaxOpenFiles);
  std::string lastError;
};

FileLayer& Layer() {
  static FileLayer layer;
  return layer;
}

bool Fail(std::string text) {
  Layer().lastError = std::move(text);
  return false;
}

// --- Paths ---

std::vector<std::string> SplitPath(std::string_view path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '/' || c == '\\') {
      if (!part.empty()) parts.push_back(std::move(part));
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  return parts;
}

// The components of the absolute path, with "." and ".." resolved; the case is kept so
// that the file system can still be asked for them.
std::vector<std::string> AbsoluteComponents(std::string_view path) {
  std::vector<std::string> components;
  const bool absolute = !path.empty() && (path[0] == '/' || path[0] == '\\');
  if (!absolute) {
    std::error_code error;
    const fs::path current = fs::current_path(error);
    if (!error) components = SplitPath(current.string());
  }
  for (std::string& part : SplitPath(path)) {
    if (part == ".") continue;
    if (part == "..") {
      if (!components.empty()) components.pop_back();
      continue;
    }
    components.push_back(std::move(part));
  }
  return components;
}

std::string UpperCased(std::string_view text) {
  std::string upper(text);
  for (size_t i = 0; i < upper.size(); ++i) {
    const auto b = static_cast<uint8_t>(upper[i]);
    if (archive::StartsDoubleByteCharacter(b, 0, archive::kCodePageShiftJis)) {
      ++i;  // the second byte of a double-byte character is never a letter
    } else if (b >= 'a' && b <= 'z') {
      upper[i] = static_cast<char>(b - 'a' + 'A');
    }
  }
  return upper;
}

std::string JoinWithBackslashes(const std::vector<std::string>& parts, size_t from, size_t to) {
  std::string joined;
  for (size_t i = from; i < to; ++i) {
    if (i > from) joined += '\\';
    joined += parts[i];
  }
  return joined;
}

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

// The entry of `folder` named `name` regardless of case; an exact match first, else the
// first matching name in sorted order, so the choice does not depend on listing order.
std::optional<fs::path> FindEntryIgnoringCase(const fs::path& folder, const std::string& name) {
  std::error_code error;
  if (fs::exists(folder / name, error)) return folder / name;
  std::optional<std::string> best;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string entryName = it->path().filename().string();
    if (SameIgnoringCase(entryName, name) && (!best || entryName < *best)) best = entryName;
  }
  if (!best) return std::nullopt;
  return folder / *best;
}

// The archive file for a candidate, found without regard to case as a case-blind file
// system would find it: folders[0..count) and then fileName.
std::optional<std::string> FindArchiveFile(const std::vector<std::string>& folders, size_t count,
                                           const std::string& fileName) {
  fs::path found = "/";
  for (size_t i = 0; i < count; ++i) {
    std::optional<fs::path> next = FindEntryIgnoringCase(found, folders[i]);
    if (!next) return std::nullopt;
    found = *next;
  }
  std::optional<fs::path> file = FindEntryIgnoringCase(found, fileName);
  std::error_code error;
  if (!file || !fs::is_regular_file(*file, error)) return std::nullopt;
  return file->string();
}

// --- The archive table ---

void CloseArchiveSlot(ArchiveSlot& slot) {
  FileLayer& layer = Layer();
  if (layer.remembered.slot == &slot - layer.archives.data()) layer.remembered = RememberedArchive{};
  slot = ArchiveSlot{};
}

void CloseIdleArchives() {
  for (ArchiveSlot& slot : Layer().archives) {
    if (slot.open && slot.references == 0) CloseArchiveSlot(slot);
  }
}

// After a settings change: archives still in use are kept for their open members but no
// longer found by name; the others are closed.
void RetireArchives() {
  FileLayer& layer = Layer();
  layer.remembered = RememberedArchive{};
  for (ArchiveSlot& slot : layer.archives) slot.name.clear();
  CloseIdleArchives();
}

int FindOpenArchive(const std::string& name) {
  const std::vector<ArchiveSlot>& archives = Layer().archives;
  for (size_t i = 0; i < archives.size(); ++i) {
    if (archives[i].open && archives[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int FreeArchiveSlot() {
  std::vector<ArchiveSlot>& archives = Layer().archives;
  auto isFree = [](const ArchiveSlot& slot) { return !slot.open; };
  auto free = std::find_if(archives.begin(), archives.end(), isFree);
  if (free == archives.end()) {
    CloseIdleArchives();
    free = std::find_if(archives.begin(), archives.end(), isFree);
  }
  return free == archives.end() ? -1 : static_cast<int>(free - archives.begin());
}

archive::Key ConfiguredKey() { return archive::DeriveKey(Layer().settings.keyText); }

// The candidate made of the first count + 1 components: an archive slot, or -1.
int OpenCandidate(const std::vector<std::string>& components, size_t lastFolder) {
  const std::string& extension = Layer().settings.extension;
  const std::string name =
      "\\" + UpperCased(JoinWithBackslashes(components, 0, lastFolder + 1) + "." + extension);
  const int known = FindOpenArchive(name);
  if (known >= 0) return known;

  const std::optional<std::string> file =
      FindArchiveFile(components, lastFolder, components[lastFolder] + "." + extension);
  if (!file) return -1;
  const int slotIndex = FreeArchiveSlot();
  if (slotIndex < 0) return -1;
  ArchiveSlot& slot = Layer().archives[slotIndex];
  if (!archive::OpenArchive(*file, ConfiguredKey(), slot.archive)) return -1;
  slot.open = true;
  slot.name = name;
  slot.filePath = *file;
  return slotIndex;
}

std::vector<std::string> UpperCasedAll(const std::vector<std::string>& components) {
  std::vector<std::string> upper;
  for (const std::string& component : components) upper.push_back(UpperCased(component));
  return upper;
}

struct ArchiveLocation {
  int slot = -1;
  std::string memberPath;
};

std::optional<ArchiveLocation> LocateInRememberedArchive(const std::vector<std::string>& upper) {
  const RememberedArchive& remembered = Layer().remembered;
  const size_t folderSize = remembered.folder.size();
  if (remembered.slot < 0 || upper.size() <= folderSize) return std::nullopt;
  if (!std::equal(remembered.folder.begin(), remembered.folder.end(), upper.begin())) return std::nullopt;
  return ArchiveLocation{remembered.slot, JoinWithBackslashes(upper, folderSize, upper.size())};
}

// Tries the folders of the path from the left, never the final file name; the first
// candidate that opens as an archive holds the rest of the path.
std::optional<ArchiveLocation> LocateArchive(const std::vector<std::string>& components) {
  const std::vector<std::string> upper = UpperCasedAll(components);
  if (std::optional<ArchiveLocation> location = LocateInRememberedArchive(upper)) return location;
  for (size_t folder = 0; folder + 1 < components.size(); ++folder) {
    const int slot = OpenCandidate(components, folder);
    if (slot < 0) continue;
    Layer().remembered = RememberedArchive{slot, std::vector<std::string>(upper.begin(), upper.begin() + folder + 1)};
    return ArchiveLocation{slot, JoinWithBackslashes(upper, folder + 1, upper.size())};
  }
  return std::nullopt;
}

// --- Open files ---

int HandleOfSlot(size_t slot) { return static_cast<int>(slot) + 1; }

OpenFile* FileOf(int handle) {
  std::vector<OpenFile>& files = Layer().files;
  if (handle < 1 || handle > static_cast<int>(files.size())) return nullptr;
  OpenFile& file = files[handle - 1];
  return file.used ? &file : nullptr;
}

bool OpenMember(const ArchiveLocation& location, std::string_view path, OpenFile& file) {
  ArchiveSlot& slot = Layer().archives[location.slot];
  const archive::Lookup lookup = archive::FindMember(slot.archive, location.memberPath, file.member);
  if (lookup == archive::Lookup::Missing) return Fail(kMemberNotFoundText);
  const std::string damaged = "damaged archive member: " + std::string(path);
  if (lookup == archive::Lookup::Damaged) return Fail(damaged);
  if (file.member.compressed && !archive::LoadCompressedMember(slot.archive, file.member, file.content)) {
    return Fail(damaged);
  }
  file.archiveSlot = location.slot;
  file.size = file.member.size;
  ++slot.references;
  return true;
}

bool OpenPlainFile(std::string_view path, OpenFile& file) {
  std::string plainPath(path);
  std::replace(plainPath.begin(), plainPath.end(), '\\', '/');
  const std::string failure = "cannot open file: " + plainPath;
  file.plainFile.reset(std::fopen(plainPath.c_str(), "rb"));
  if (!file.plainFile) return Fail(failure);
  std::FILE* stream = file.plainFile.get();
  const off_t end = fseeko(stream, 0, SEEK_END) == 0 ? ftello(stream) : -1;
  if (end < 0) return Fail(failure);
  file.size = static_cast<uint64_t>(end);
  return true;
}

bool OpenInto(std::string_view path, OpenFile& file) {
  if (Layer().settings.archivesEnabled) {
    const std::vector<std::string> components = AbsoluteComponents(path);
    if (std::optional<ArchiveLocation> location = LocateArchive(components)) {
      return OpenMember(*location, path, file);  // the member or nothing: no loose file
    }
  }
  return OpenPlainFile(path, file);
}

size_t ReadPlainFile(OpenFile& file, uint8_t* bytes, size_t length) {
  if (fseeko(file.plainFile.get(), static_cast<off_t>(file.position), SEEK_SET) != 0) return 0;
  return std::fread(bytes, 1, length, file.plainFile.get());
}

size_t ReadFrom(OpenFile& file, uint8_t* bytes, size_t length) {
  if (file.position >= file.size) return 0;
  const size_t wanted = static_cast<size_t>(std::min<uint64_t>(length, file.size - file.position));
  if (file.archiveSlot < 0) return ReadPlainFile(file, bytes, wanted);
  if (!file.member.compressed) {
    return archive::ReadStoredMember(Layer().archives[file.archiveSlot].archive, file.member, file.position,
                                     bytes, wanted);
  }
  std::memcpy(bytes, file.content.data() + file.position, wanted);
  return wanted;
}

void ReleaseArchive(int slotIndex) {
  ArchiveSlot& slot = Layer().archives[slotIndex];
  --slot.references;
  // An archive retired by a settings change goes as soon as nothing uses it.
  if (slot.references == 0 && slot.name.empty()) CloseArchiveSlot(slot);
}

}  // namespace

void UseArchives(bool enabled) {
  Layer().settings.archivesEnabled = enabled;
  RetireArchives();
}

void SetArchiveFileExtension(std::string_view extension) {
  const bool usable = !extension.empty() && extension.size() <= kMaxExtensionLength;
  Layer().settings.extension = usable ? std::string(extension) : std::string(kDefaultExtension);
  RetireArchives();
}

void SetArchiveKeyText(std::string_view keyText) {
  Layer().settings.keyText = std::string(keyText.substr(0, archive::kKeyLength));
  RetireArchives();
}

int OpenAssetFile(std::string_view path) {
  std::vector<OpenFile>& files = Layer().files;
  auto free = std::find_if(files.begin(), files.end(), [](const OpenFile& file) { return !file.used; });
  if (free == files.end()) {
    Fail(kTooManyFilesText);
    return -1;
  }
  if (path.empty()) {
    Fail("cannot open file: empty path");
    return -1;
  }
  OpenFile file;
  if (!OpenInto(path, file)) return -1;
  file.used = true;
  *free = std::move(file);
  return HandleOfSlot(free - files.begin());
}

size_t ReadAssetFile(int handle, void* buffer, size_t length) {
  OpenFile* file = FileOf(handle);
  if (file == nullptr || buffer == nullptr) return 0;
  const size_t count = ReadFrom(*file, static_cast<uint8_t*>(buffer), length);
  file->position += count;
  if (count < length) file->atEnd = true;
  return count;
}

int64_t SeekAssetFile(int handle, int64_t offset, SeekOrigin origin) {
  OpenFile* file = FileOf(handle);
  if (file == nullptr) return -1;
  const auto size = static_cast<int64_t>(file->size);
  int64_t base = 0;
  if (origin == SeekOrigin::Current) base = static_cast<int64_t>(file->position);
  if (origin == SeekOrigin::End) base = size;
  // base is in 0..size, so clamping the offset first keeps the sum from overflowing.
  const int64_t target = base + std::clamp(offset, -size, size);
  file->position = static_cast<uint64_t>(std::clamp<int64_t>(target, 0, size));
  file->atEnd = false;
  return static_cast<int64_t>(file->position);
}

int64_t TellAssetFile(int handle) {
  const OpenFile* file = FileOf(handle);
  return file == nullptr ? -1 : static_cast<int64_t>(file->position);
}

bool AssetFileAtEnd(int handle) {
  const OpenFile* file = FileOf(handle);
  return file != nullptr && file->atEnd;
}

int64_t AssetFileSize(int handle) {
  const OpenFile* file = FileOf(handle);
  return file == nullptr ? -1 : static_cast<int64_t>(file->size);
}

bool CloseAssetFile(int handle) {
  OpenFile* file = FileOf(handle);
  if (file == nullptr) return false;
  if (file->archiveSlot >= 0) ReleaseArchive(file->archiveSlot);
  // The decoded content's memory stays with the slot for the next member opened in it, so
  // pictures loaded one after another reuse one buffer instead of mapping fresh pages.
  ByteBuffer content = std::move(file->content);
  *file = OpenFile{};
  file->content = std::move(content);
  return true;
}

const std::string& LastAssetError() { return Layer().lastError; }

namespace {

constexpr size_t kPrefixReadFrom = 4096;  // stored bytes read for a prefix before trying all

bool LocateMember(const ArchiveLocation& location, std::string_view path, AssetSource& source) {
  const ArchiveSlot& slot = Layer().archives[location.slot];
  archive::MemberEntry member;
  const archive::Lookup lookup = archive::FindMember(slot.archive, location.memberPath, member);
  if (lookup == archive::Lookup::Missing) return Fail(kMemberNotFoundText);
  if (lookup == archive::Lookup::Damaged) return Fail("damaged archive member: " + std::string(path));
  source.filePath = slot.filePath;
  source.offset = member.storedOffset;
  source.storedSize = member.storedSize;
  source.size = member.size;
  source.compressed = member.compressed;
  source.scrambled = true;
  source.key = slot.archive.key;
  return true;
}

bool LocatePlainFile(std::string_view path, AssetSource& source) {
  OpenFile file;
  if (!OpenPlainFile(path, file)) return false;
  source.filePath = std::string(path);
  std::replace(source.filePath.begin(), source.filePath.end(), '\\', '/');
  source.storedSize = source.size = file.size;
  return true;
}

size_t DecodePrefix(const AssetSource& source, size_t storedBytes, uint8_t* output, size_t length) {
  ByteBuffer stored(storedBytes);
  if (!ReadAssetStoredBytes(source, 0, stored.data(), storedBytes)) return 0;
  return archive::DecompressPrefix(stored.data(), stored.size(), output, length);
}

}  // namespace

bool LocateAsset(std::string_view path, AssetSource& source) {
  source = AssetSource{};
  if (path.empty()) return Fail("cannot open file: empty path");
  if (Layer().settings.archivesEnabled) {
    if (std::optional<ArchiveLocation> location = LocateArchive(AbsoluteComponents(path))) {
      return LocateMember(*location, path, source);  // the member or nothing: no loose file
    }
  }
  return LocatePlainFile(path, source);
}

size_t ReadAssetPrefix(const AssetSource& source, uint8_t* output, size_t length) {
  length = static_cast<size_t>(std::min<uint64_t>(length, source.size));
  if (!source.compressed) return ReadAssetStoredBytes(source, 0, output, length) ? length : 0;
  // A few stored bytes make the first bytes of content unless the stream starts with long
  // runs of escapes; then it is read whole.
  const size_t some = static_cast<size_t>(std::min<uint64_t>(kPrefixReadFrom, source.storedSize));
  const size_t made = DecodePrefix(source, some, output, length);
  if (made == length || some == source.storedSize) return made;
  return DecodePrefix(source, static_cast<size_t>(source.storedSize), output, length);
}

bool ReadAssetStoredBytes(const AssetSource& source, uint64_t from, uint8_t* bytes, size_t length) {
  if (length == 0) return true;
  archive::FileHandle file(std::fopen(source.filePath.c_str(), "rb"));
  const uint64_t at = source.offset + from;
  if (!file || fseeko(file.get(), static_cast<off_t>(at), SEEK_SET) != 0 ||
      std::fread(bytes, 1, length, file.get()) != length) {
    return false;
  }
  if (source.scrambled) archive::Scramble(source.key, at, bytes, length);
  return true;
}

void ResetAssetFiles() {
  FileLayer& layer = Layer();
  for (OpenFile& file : layer.files) file = OpenFile{};
  for (ArchiveSlot& slot : layer.archives) slot = ArchiveSlot{};
  layer.remembered = RememberedArchive{};
  layer.settings = Settings{};
  layer.lastError.clear();
}

}  // namespace assets
