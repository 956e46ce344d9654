// Walking every entry of an opened archive, for the packer's list and extract: the
// reader only ever looks members up by path, so the whole tree is walked here.
#pragma once

#include <string>
#include <vector>

#include "archive/archive_reader.h"

namespace archive {

// The game's archives hold their files at most two folders deep. Deeper nesting is
// refused, so a damaged or hostile archive cannot make the walk run without end, and
// every listed path stays short enough to be made on disk.
constexpr int kMaxFolderDepth = 64;

struct ListedEntry {
  std::string path;  // UTF-8 names joined with '/'
  bool isFolder = false;
  MemberEntry member;  // files only
};

// Every entry from the root down, each folder followed by its contents. Names are read
// as written in the archive's code page (a double-byte character may end in the byte of
// '\', never of '/') and given as EscapedUtf8Name spells them. False, with error set, for a
// damaged table, a name that could leave the folder it is extracted into (as written or
// once converted), folders nested past kMaxFolderDepth, or a table whose folders list one
// entry twice or more entries than it has room for: the list never outgrows the table
// that describes it.
bool ListArchive(const Archive& archive, std::vector<ListedEntry>& listed, std::string& error);

// The UTF-8 spelling of a name written in the archive's code page. A character with no
// mapping there (by the archive's double-byte rule, one or two bytes) is written byte by
// byte as '%' and two upper-case hex digits, and a '%' of the name that is followed by two
// hex digits is written "%25": an escape never reads the same as text the name holds, and
// an archive is never refused for a name that it cannot show.
std::string EscapedUtf8Name(const std::string& name, const ArchiveHeader& header);

}  // namespace archive
