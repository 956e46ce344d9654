#include "archive/archive_listing.h"

#include <iconv.h>

#include <set>

namespace archive {

namespace {

// The table block fields, every read checked against the block's size.
struct TableView {
  const Archive& archive;
  size_t entrySize;

  bool Fits(uint64_t offset, uint64_t length) const {
    return offset <= archive.table.size() && length <= archive.table.size() - offset;
  }
  bool Read32At(uint64_t offset, uint32_t& value) const {
    if (!Fits(offset, 4)) return false;
    value = Read32(archive.table.data() + offset);
    return true;
  }
};

// The name as written: the bytes after the search name, up to the terminating zero.
bool ReadWrittenName(const TableView& table, uint32_t recordOffset, std::string& name) {
  if (!table.Fits(recordOffset, 4)) return false;
  const uint16_t units = Read16(table.archive.table.data() + recordOffset);
  uint64_t at = uint64_t(recordOffset) + 4 + 4 * uint64_t(units);
  name.clear();
  for (; table.Fits(at, 1); ++at) {
    char c = char(table.archive.table[at]);
    if (c == '\0') return true;
    name.push_back(c);
  }
  return false;
}

// A written name that names one file in one folder: not empty, not "." or "..", and no
// single-byte '/' or '\'. The second byte of a double-byte character is part of that
// character and may be that of '\', but never that of '/': no code page the archives use
// has such a character, so a '/' there is a separator behind a stray lead byte.
bool NameIsPlain(const std::string& name, const ArchiveHeader& header) {
  if (name.empty() || name == "." || name == "..") return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto b = static_cast<uint8_t>(name[i]);
    if (StartsDoubleByteCharacter(b, header.version, header.codePage) && i + 1 < name.size()) {
      if (name[++i] == '/') return false;
    } else if (b == '/' || b == '\\') {
      return false;
    }
  }
  return true;
}

// The converted name checked again before it becomes a path: the format counts 0x80 as a
// lead byte in code pages 936 and 950, but the converter reads it as a character of its
// own, so the byte after it stands alone in the UTF-8 name.
bool Utf8NameIsPlain(const std::string& utf8) {
  return !utf8.empty() && utf8 != "." && utf8 != ".." &&
         utf8.find_first_of("/\\") == std::string::npos;
}

// Each directory record and each file entry is listed at most once, and never more
// entries than the table has room for: records that lead back to a folder already listed
// would walk without end, and folders sharing one block of entries (or blocks laid over
// each other) would list far more than the archive holds.
struct Walk {
  const TableView& table;
  std::set<uint32_t> visited;         // directory records
  std::set<uint64_t> listedEntries;   // file entries, by offset in the table block
  uint64_t mostEntries;               // the table's size over the size of one entry
  std::vector<ListedEntry>& listed;
  std::string& error;

  bool Fail(const std::string& message) {
    error = message;
    return false;
  }

  bool ReadEntry(uint64_t entry, const std::string& prefix, ListedEntry& item, uint32_t& dataOffset) {
    const ArchiveHeader& header = table.archive.header;
    uint32_t nameOffset = 0, attributes = 0, size = 0;
    uint32_t storedSize = kNotCompressed;
    std::string name;
    if (!table.Fits(entry, table.entrySize) || !table.Read32At(entry, nameOffset) ||
        !ReadWrittenName(table, nameOffset, name) || !NameIsPlain(name, header))
      return Fail("damaged file entry in folder \"" + prefix + "\"");
    const std::string utf8 = EscapedUtf8Name(name, header);
    if (!Utf8NameIsPlain(utf8))
      return Fail("a name in folder \"" + prefix + "\" reads as \"" + utf8 + "\" in code page " +
                  std::to_string(header.codePage) + ", which is not one plain file name");
    table.Read32At(entry + 4, attributes);
    table.Read32At(entry + 32, dataOffset);
    table.Read32At(entry + 36, size);
    if (header.version >= 2) table.Read32At(entry + 40, storedSize);
    item.path = prefix + utf8;
    item.isFolder = (attributes & kDirectoryAttribute) != 0;
    if (!item.isFolder) {
      item.member.storedOffset = uint64_t(header.dataOffset) + dataOffset;
      item.member.size = size;
      item.member.compressed = storedSize != kNotCompressed;
      item.member.storedSize = item.member.compressed ? storedSize : size;
    }
    return true;
  }

  // Appends the entries under one directory record, folders followed by their contents.
  bool Directory(uint32_t recordOffset, const std::string& prefix, int depth) {
    const ArchiveHeader& header = table.archive.header;
    if (depth > kMaxFolderDepth)
      return Fail("folders nest deeper than " + std::to_string(kMaxFolderDepth) + " levels");
    uint32_t count = 0, first = 0;
    const uint64_t record = uint64_t(header.directoryTableOffset) + recordOffset;
    if (!visited.insert(recordOffset).second || !table.Read32At(record + 8, count) ||
        !table.Read32At(record + 12, first))
      return Fail("damaged directory record at " + std::to_string(recordOffset));
    for (uint32_t i = 0; i < count; ++i) {
      const uint64_t entry = uint64_t(header.fileTableOffset) + first + uint64_t(i) * table.entrySize;
      if (listedEntries.size() >= mostEntries)
        return Fail("the table lists more entries than its " + std::to_string(table.archive.table.size()) +
                    " bytes can hold");
      if (!listedEntries.insert(entry).second)
        return Fail("file entry at " + std::to_string(entry) + " is listed in two folders");
      ListedEntry item;
      uint32_t dataOffset = 0;
      if (!ReadEntry(entry, prefix, item, dataOffset)) return false;
      listed.push_back(item);
      if (item.isFolder && !Directory(dataOffset, item.path + "/", depth + 1)) return false;
    }
    return true;
  }
};

const char* IconvNameOf(uint32_t codePage) {
  switch (codePage) {
    case kCodePageShiftJis:
      return "CP932";
    case 936:
      return "CP936";
    case 949:
      return "CP949";
    case 950:
      return "CP950";
    default:
      return nullptr;
  }
}

// A converter from one code page to UTF-8, or none when the code page is unknown here or
// the system has no tables for it; then only ASCII converts.
class NameConverter {
 public:
  explicit NameConverter(uint32_t codePage) {
    if (const char* from = IconvNameOf(codePage)) converter_ = iconv_open("UTF-8", from);
  }
  ~NameConverter() {
    if (Usable()) iconv_close(converter_);
  }
  NameConverter(const NameConverter&) = delete;
  NameConverter& operator=(const NameConverter&) = delete;

  // Converts bytes from `from` on until the first character without a mapping (or the
  // end) into text; returns how many bytes were converted. ASCII is taken as it is.
  size_t ConvertRun(const std::string& name, size_t from, std::string& text) {
    const size_t ascii = AsciiRun(name, from, text);
    if (!Usable() || from + ascii == name.size()) return ascii;
    std::string input = name.substr(from + ascii);
    std::string converted(input.size() * 4, '\0');  // a character grows to at most four bytes
    char* in = input.data();
    char* out = converted.data();
    size_t inLeft = input.size(), outLeft = converted.size();
    iconv(converter_, &in, &inLeft, &out, &outLeft);  // stops short at a bad character
    iconv(converter_, nullptr, nullptr, nullptr, nullptr);
    text.append(converted.data(), converted.size() - outLeft);
    return ascii + input.size() - inLeft;
  }

 private:
  bool Usable() const { return converter_ != reinterpret_cast<iconv_t>(-1); }

  static size_t AsciiRun(const std::string& name, size_t from, std::string& text) {
    size_t end = from;
    while (end < name.size() && static_cast<uint8_t>(name[end]) < 0x80) ++end;
    text = name.substr(from, end - from);
    return end - from;
  }

  iconv_t converter_ = reinterpret_cast<iconv_t>(-1);
};

constexpr char kEscapeMark = '%';

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

void AppendEscapedByte(std::string& out, uint8_t b) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += kEscapeMark;
  out += kDigits[b >> 4];
  out += kDigits[b & 0xF];
}

// Converted text, with a '%' that would read as an escape (one followed by two hex digits)
// escaped itself. A '%' at the end stays as it is: what follows a run is an escape, and
// an escape never starts with a hex digit.
void AppendConverted(std::string& out, const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == kEscapeMark && i + 2 < text.size() && IsHexDigit(text[i + 1]) &&
        IsHexDigit(text[i + 2])) {
      AppendEscapedByte(out, static_cast<uint8_t>(kEscapeMark));
    } else {
      out += text[i];
    }
  }
}

// Bytes in the character that starts at `at`, by the archive's double-byte rule.
size_t CharacterLength(const std::string& name, size_t at, const ArchiveHeader& header) {
  const auto b = static_cast<uint8_t>(name[at]);
  return StartsDoubleByteCharacter(b, header.version, header.codePage) && at + 1 < name.size() ? 2 : 1;
}

}  // namespace

std::string EscapedUtf8Name(const std::string& name, const ArchiveHeader& header) {
  NameConverter converter(header.codePage);
  std::string utf8, run;
  size_t at = 0;
  while (at < name.size()) {
    at += converter.ConvertRun(name, at, run);
    AppendConverted(utf8, run);
    if (at == name.size()) break;
    const size_t length = CharacterLength(name, at, header);
    for (size_t i = 0; i < length; ++i) AppendEscapedByte(utf8, static_cast<uint8_t>(name[at + i]));
    at += length;
  }
  return utf8;
}

bool ListArchive(const Archive& archive, std::vector<ListedEntry>& listed, std::string& error) {
  const size_t entrySize = archive.header.version >= 2 ? kFileEntrySizeV2up : kFileEntrySizeV0V1;
  const TableView table{archive, entrySize};
  Walk walk{table, {}, {}, archive.table.size() / entrySize, listed, error};
  return walk.Directory(0, "", 0);
}

}  // namespace archive
