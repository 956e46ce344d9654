/*
 * Tests the archive reader from its smallest parts up: key derivation and scrambling, double-byte
 * name rules and search names, the decompressor on good, damaged and cut-short streams, then whole
 * archives. Archives are built in memory by the archive_test builder for each version, key and
 * code page, opened through a memory stream, searched with FindMember and read with
 * ReadStoredMember or LoadCompressedMember. The damage cases edit one field of a plain,
 * unscrambled layout and scramble it afterwards, so that exactly the edited value reaches the
 * reader. Each damage case then checks whether the open, the lookup or the load is the step that
 * must fail.
 */
#include "archive/archive_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

#include "archive/test_archive_builder.h"
#include "test_support.h"

namespace {

using archive::Key;
using archive::Lookup;
using archive_test::Bytes;
using archive_test::ToBytes;

// An archive opened over bytes held in memory; the bytes must outlive it.
bool OpenInMemory(Bytes& bytes, const Key& key, archive::Archive& opened) {
  // fmemopen reads straight from the caller's buffer and does not copy it, which is why the bytes
  // must outlive the archive. The handle is moved into the archive, which then owns the stream.
  archive::FileHandle file(fmemopen(bytes.data(), bytes.size(), "rb"));
  return archive::OpenArchiveStream(std::move(file), key, opened);
}

// The member's whole content, or nothing when it cannot be found or read.
std::optional<Bytes> ReadWholeMember(const archive::Archive& opened, std::string_view path) {
  // The buffer is sized from the entry's uncompressed size, so an empty member gives an empty
  // buffer. A stored read of zero bytes then equals that size, and the result is an empty value,
  // not nothing.
  archive::MemberEntry entry;
  if (archive::FindMember(opened, path, entry) != Lookup::Found) return std::nullopt;
  Bytes content(entry.size);
  if (entry.compressed) {
    if (!archive::LoadCompressedMember(opened, entry, content)) return std::nullopt;
    return content;
  }
  // A stored member is read from offset 0, and a short read counts as a failure, just as a failed
  // load of a compressed member does.
  if (archive::ReadStoredMember(opened, entry, 0, content.data(), content.size()) != content.size()) {
    return std::nullopt;
  }
  return content;
}

// Cycles through the pattern until count bytes are made: Repeated("ab", 5) gives "ababa". The
// pattern must not be empty, because its size is the modulus.
Bytes Repeated(std::string_view pattern, size_t count) {
  Bytes bytes;
  while (bytes.size() < count) bytes.push_back(static_cast<uint8_t>(pattern[bytes.size() % pattern.size()]));
  return bytes;
}

// ---------------------------------------------------------------- keys and names

TEST(ArchiveKey, RepeatsTheKeyStringToTwelveBytes) {
  // A seven-letter key and its repetition out to twelve letters derive the same key. A change in
  // the twelfth letter still changes the result, so all twelve positions count.
  EXPECT_EQ(archive::DeriveKey("tqwdrpl"), archive::DeriveKey("tqwdrpltqwdr"));
  EXPECT_EQ(archive::DeriveKey("ab"), archive::DeriveKey("abababababab"));
  EXPECT_NE(archive::DeriveKey("tqwdrpl"), archive::DeriveKey("tqwdrpm"));
  EXPECT_NE(archive::DeriveKey("abcdefghijkl"), archive::DeriveKey("abcdefghijkm"));
}

TEST(ArchiveKey, TransformsDifferFromPositionToPosition) {
  // Twelve equal letters, and the empty string as well, still give bytes that are not all equal,
  // so each position is transformed in its own way.
  const Key same = archive::DeriveKey("aaaaaaaaaaaa");
  EXPECT_NE(std::count(same.begin(), same.end(), same[0]), archive::kKeyLength);
  const Key none = archive::DeriveKey("");
  EXPECT_NE(std::count(none.begin(), none.end(), none[0]), archive::kKeyLength);
}

// Only the fallback key has twelve equal bytes, which tells it apart from the key derived from the
// empty string.
TEST(ArchiveKey, FallbackKeyIsTwelveEqualBytesUnlikeTheDefault) {
  const Key fallback = archive::FallbackKey();
  EXPECT_EQ(std::count(fallback.begin(), fallback.end(), fallback[0]), archive::kKeyLength);
  EXPECT_NE(fallback, archive::DeriveKey(""));
}

TEST(ArchiveKey, ScrambleUsesEachBytesOwnFileOffset) {
  const Key key = archive::DeriveKey("key");
  // Scrambling zero bytes leaves the key's own bytes, repeating every 12 offsets.
  Bytes whole(40, 0);
  archive::Scramble(key, 0, whole.data(), whole.size());
  for (size_t i = 0; i < whole.size(); ++i) EXPECT_EQ(whole[i], key[i % 12]) << i;

  // A run that starts at file offset 23 begins with key byte 23 % 12 = 11, so it must match the
  // whole run from offset 23 onward.
  Bytes tail(17, 0);
  archive::Scramble(key, 23, tail.data(), tail.size());
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), whole.begin() + 23));
}

TEST(ArchiveNames, DoubleByteLeadBytes) {
  struct Case {
    uint8_t byte;
    uint16_t version;
    uint32_t codePage;
    bool leads;
  };
  // Before version 4, only 0x81–0x9F and 0xE0–0xFC lead a character, whatever the code page. From
  // version 4 on the code page decides: 932 keeps those ranges, 1252 has no lead bytes, and 936,
  // 949 and 950 take bytes up to 0xFF.
  const Case cases[] = {
      {0x80, 3, 0, false},   {0x81, 3, 0, true},    {0x9F, 3, 0, true},    {0xA0, 3, 0, false},
      {0xDF, 3, 0, false},   {0xE0, 3, 0, true},    {0xFC, 3, 0, true},    {0xFD, 3, 0, false},
      {0xA0, 3, 936, false},  // before version 4 the code page is not looked at
      {0xA0, 4, 932, false}, {0x81, 4, 932, true},  {0xA0, 4, 1252, false}, {0x80, 4, 936, true},
      {0xA0, 4, 949, true},  {0xFF, 4, 950, true},  {0x7F, 4, 950, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(archive::StartsDoubleByteCharacter(c.byte, c.version, c.codePage), c.leads)
        << std::hex << int(c.byte) << " v" << c.version << " cp" << std::dec << c.codePage;
  }
}

TEST(ArchiveNames, SearchNames) {
  struct Case {
    std::string name;
    uint16_t version;
    uint32_t codePage;
    std::string searchBytes;  // padding included
    uint16_t units;
  };
  // Names are upper-cased and padded with zero bytes to a multiple of four, with at least one
  // zero. "abc" gives 4 bytes and "Abcd" gives 8. The 13-letter "vtn_Title.bmp" gives 16 bytes,
  // which is 4 units.
  const Case cases[] = {
      {"abc", 3, 0, std::string("ABC\0", 4), 1},
      {"Abcd", 3, 0, std::string("ABCD\0\0\0\0", 8), 2},
      {"vtn_Title.bmp", 4, 932, std::string("VTN_TITLE.BMP\0\0\0", 16), 4},
      {"", 3, 0, std::string("\0\0\0\0", 4), 1},
      // A Shift-JIS character whose second byte is a letter keeps that letter as it is.
      {"\x83" "ab", 3, 0, std::string("\x83" "aB\0", 4), 1},
      {"\xA1" "ab", 3, 0, std::string("\xA1" "AB\0", 4), 1},
      {"\xA1" "ab", 4, 936, std::string("\xA1" "aB\0", 4), 1},
      {"\xA1" "ab", 4, 932, std::string("\xA1" "AB\0", 4), 1},
      // A lead byte at the very end has nothing to pair with.
      {"ab\x83", 3, 0, std::string("AB\x83\0", 4), 1},
  };
  for (const Case& c : cases) {
    const archive::SearchName search = archive::MakeSearchName(c.name, c.version, c.codePage);
    EXPECT_EQ(std::string(search.bytes.begin(), search.bytes.end()), c.searchBytes) << c.name;
    EXPECT_EQ(search.units, c.units) << c.name;
    uint16_t sum = 0;
    // The expected checksum is the 16-bit sum of every byte, padding included, wrapping at 65536.
    for (char b : c.searchBytes) sum = static_cast<uint16_t>(sum + static_cast<uint8_t>(b));
    EXPECT_EQ(search.checksum, sum) << c.name;
  }
}

// ---------------------------------------------------------------- decompression

Bytes Literals(std::string_view text) { return ToBytes(text); }

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The match token c for a length and index size under escape E, as a packer would write it.
Bytes MatchToken(uint8_t escape, size_t length, size_t distance, int indexBytes) {
  const size_t lengthField = length - 4;
  unsigned code = static_cast<unsigned>((lengthField & 31) << 3) | static_cast<unsigned>(indexBytes - 1);
  const bool extra = lengthField > 31;
  if (extra) code |= 4;
  // A code at or above the escape is written one higher, so it never equals the escape, since an
  // escape followed by the escape stands for one literal escape byte. Under escape 0x08, length 5
  // gives code 8, which is written as 9.
  Bytes token = {escape, static_cast<uint8_t>(code >= escape ? code + 1 : code)};
  if (extra) token.push_back(static_cast<uint8_t>(lengthField >> 5));
  // The distance is stored as distance − 1, low byte first. Under escape 0xFE, length 71 at
  // distance 2 gives the token FE 1C 02 01.
  for (int i = 0; i < indexBytes; ++i) token.push_back(static_cast<uint8_t>((distance - 1) >> (8 * i)));
  return token;
}

// Literal tokens for content under escape 0xFF, without the header.
Bytes LiteralStream(const Bytes& content) {
  // Drops the header of kCompressedHeaderSize bytes so these literal tokens can be joined with
  // other tokens inside one stream.
  const Bytes stream = archive_test::LiteralStream(content, 0xFF);
  return Bytes(stream.begin() + archive::kCompressedHeaderSize, stream.end());
}

struct StreamCase {
  const char* name;
  Bytes stream;  // header included
  // Nothing here means the stream must be refused.
  std::optional<Bytes> output;
};

std::vector<StreamCase> DecodableStreams() {
  using archive_test::CompressedStream;
  // The ramp i*7 + i/256 does not repeat over short runs, so a match copied from the wrong
  // distance shows up. At 70 000 bytes, distance − 1 no longer fits in two bytes and needs a
  // three-byte index, while 300 needs two.
  const Bytes ramp = [] {
    Bytes b(70000);
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 7 + i / 256);
    return b;
  }();
  return {
      {"literals only", CompressedStream(5, 0xFF, Literals("hello")), Literals("hello")},
      {"escape twice is one escape byte", CompressedStream(3, 0x10, Concat({Literals("a"), {0x10, 0x10}, Literals("b")})),
       Literals("a\x10" "b")},
      {"match longer than its distance", CompressedStream(11, 0xF0, Concat({Literals("x"), MatchToken(0xF0, 10, 1, 1)})),
       Repeated("x", 11)},
      {"match code above the escape", CompressedStream(11, 0x00, Concat({Literals("x"), MatchToken(0x00, 10, 1, 1)})),
       Repeated("x", 11)},
      {"match code equal to the escape is shifted", CompressedStream(7, 0x08, Concat({Literals("ab"), MatchToken(0x08, 5, 2, 1)})),
       Literals("abababa")},
      {"length with an extra byte", CompressedStream(73, 0xFE, Concat({Literals("ab"), MatchToken(0xFE, 71, 2, 1)})),
       Repeated("ab", 73)},
      {"longest match", CompressedStream(8196, 0xFE, Concat({Literals("z"), MatchToken(0xFE, archive::kMaxMatchLength, 1, 1)})),
       Repeated("z", 8196)},
      {"two-byte index", CompressedStream(304, 0xFF, Concat({LiteralStream(Bytes(ramp.begin(), ramp.begin() + 300)), MatchToken(0xFF, 4, 300, 2)})),
       Concat({Bytes(ramp.begin(), ramp.begin() + 300), Bytes(ramp.begin(), ramp.begin() + 4)})},
      {"three-byte index", CompressedStream(70004, 0xFF, Concat({LiteralStream(ramp), MatchToken(0xFF, 4, 70000, 3)})),
       Concat({ramp, Bytes(ramp.begin(), ramp.begin() + 4)})},
      {"empty", CompressedStream(0, 0x00, {}), Bytes{}},
  };
}

std::vector<StreamCase> DamagedStreams() {
  using archive_test::CompressedStream;
  // Offset 4 of the stream header holds the stream's stored size. These two cases put it beyond
  // the input and below the header's own size.
  Bytes storedSizeTooLarge = CompressedStream(1, 0xFF, Literals("a"));
  archive_test::Put32(storedSizeTooLarge, 4, 11);
  Bytes storedSizeBelowHeader = CompressedStream(0, 0xFF, {});
  archive_test::Put32(storedSizeBelowHeader, 4, 8);
  // Code byte 3 has both index-width bits set, which is the width the decoder refuses.
  Bytes indexSizeThree = CompressedStream(5, 0xFF, Concat({Literals("a"), {0xFF, 3, 0, 0, 0, 0}}));
  return {
      {"shorter than its header", Bytes(8, 0), std::nullopt},
      {"stored size beyond the input", storedSizeTooLarge, std::nullopt},
      {"stored size below the header", storedSizeBelowHeader, std::nullopt},
      {"match before the start", CompressedStream(4, 0xFF, MatchToken(0xFF, 4, 1, 1)), std::nullopt},
      {"distance beyond the output", CompressedStream(6, 0xFF, Concat({Literals("ab"), MatchToken(0xFF, 4, 3, 1)})), std::nullopt},
      {"match past the end", CompressedStream(5, 0xFF, Concat({Literals("ab"), MatchToken(0xFF, 4, 1, 1)})), std::nullopt},
      {"literal past the end", CompressedStream(1, 0xFF, Literals("ab")), std::nullopt},
      {"output shorter than announced", CompressedStream(3, 0xFF, Literals("ab")), std::nullopt},
      {"ends after the escape", CompressedStream(2, 0xFF, {'a', 0xFF}), std::nullopt},
      {"ends before the index", CompressedStream(5, 0xFF, Concat({Literals("a"), {0xFF, 0}})), std::nullopt},
      {"ends before the extra length byte", CompressedStream(40, 0xFF, Concat({Literals("a"), {0xFF, 4}})), std::nullopt},
      {"index size three is not used", indexSizeThree, std::nullopt},
      {"absurd uncompressed size", CompressedStream(0xFFFFFFFF, 0xFF, MatchToken(0xFF, 8195, 1, 1)), std::nullopt},
  };
}

// Every good stream decodes to exactly the expected bytes, from the empty one up to a three-byte
// index.
TEST(ArchiveDecompress, DecodesStreams) {
  for (const StreamCase& c : DecodableStreams()) {
    Bytes output;
    ASSERT_TRUE(archive::Decompress(c.stream.data(), c.stream.size(), output)) << c.name;
    EXPECT_EQ(output, *c.output) << c.name;
  }
}

TEST(ArchiveDecompress, MatchesRepeatTheirSourceAtEveryNearDistanceAndLengthAndPlace) {
  // The decoder copies near matches as a repeated pattern, far ones in 16-byte steps, and
  // the last bytes of a stream one at a time: a pattern period that is not a whole number
  // of distances, or a wide step that reads bytes not yet made, gives wrong bytes here.
  // Trailing literals move the match from the careful end into the wide part.
  const size_t lengths[] = {4, 5, 15, 16, 17, 31, 32, 33, 36, 100, 1000, 8195};
  const size_t trailing[] = {0, 7, 40};
  for (size_t distance = 1; distance <= 40; ++distance) {
    Bytes start;
    // The start bytes i*7+1 are all distinct for distances up to 40, so each distance gives its
    // own pattern.
    for (size_t i = 0; i < distance; ++i) start.push_back(static_cast<uint8_t>(i * 7 + 1));
    for (const size_t length : lengths) {
      for (const size_t tail : trailing) {
        Bytes expected = start;
        // The reference copies one byte at a time from distance bytes back, so a match longer than
        // its distance repeats the bytes it has just made.
        for (size_t i = 0; i < length; ++i) expected.push_back(expected[expected.size() - distance]);
        const Bytes after(tail, 'z');
        expected.insert(expected.end(), after.begin(), after.end());
        const Bytes stream = archive_test::CompressedStream(static_cast<uint32_t>(expected.size()), 0xFF,
                                              Concat({start, MatchToken(0xFF, length, distance, 1), after}));
        Bytes output;
        ASSERT_TRUE(archive::Decompress(stream.data(), stream.size(), output))
            << "distance " << distance << " length " << length << " tail " << tail;
        ASSERT_EQ(output, expected) << "distance " << distance << " length " << length << " tail " << tail;
      }
    }
  }
}

// Every damaged stream is refused: truncations, bad sizes, matches reaching before the start or
// past the end, and an announced output of 0xFFFFFFFF bytes.
TEST(ArchiveDecompress, RejectsDamagedStreams) {
  for (const StreamCase& c : DamagedStreams()) {
    Bytes output;
    EXPECT_FALSE(archive::Decompress(c.stream.data(), c.stream.size(), output)) << c.name;
  }
}

// A picture's size is read from the first bytes of its member before the rest is decoded:
// the prefix must be the start of the whole decode, a match cut at its end included, and
// nothing may be written past it.
TEST(ArchiveDecompress, PrefixesAreTheStartOfTheWholeDecode) {
  for (const StreamCase& c : DecodableStreams()) {
    const Bytes& whole = *c.output;
    // The lengths include 0 and lengths past the end of the decode. The expected count is the
    // smaller of the requested length and the whole output.
    for (const size_t length : {size_t{0}, size_t{1}, size_t{2}, size_t{5}, size_t{66}, whole.size(), whole.size() + 9}) {
      const size_t expected = std::min(length, whole.size());
      // Four guard bytes of 0xCC after the requested length show any write past the prefix.
      Bytes prefix(length + 4, 0xCC);
      ASSERT_EQ(archive::DecompressPrefix(c.stream.data(), c.stream.size(), prefix.data(), length), expected)
          << c.name << ", " << length << " bytes";
      EXPECT_TRUE(std::equal(whole.begin(), whole.begin() + expected, prefix.begin())) << c.name << ", " << length;
      EXPECT_EQ(Bytes(prefix.begin() + expected, prefix.end()), Bytes(length + 4 - expected, 0xCC))
          << c.name << ", " << length << " bytes: written past the prefix";
    }
  }
  // Only the start of the stream at hand: what it makes, and no more.
  const Bytes hello = archive_test::CompressedStream(5, 0xFF, Literals("hello"));
  Bytes prefix(5, 0);
  // An input cut to the header plus three bytes makes only the three literals "hel", even though 5
  // bytes were asked for.
  EXPECT_EQ(archive::DecompressPrefix(hello.data(), archive::kCompressedHeaderSize + 3, prefix.data(), 5), 3u);
  EXPECT_EQ(Bytes(prefix.begin(), prefix.begin() + 3), Literals("hel"));
  // An input shorter than its header makes nothing.
  EXPECT_EQ(archive::DecompressPrefix(hello.data(), archive::kCompressedHeaderSize - 1, prefix.data(), 5), 0u);
  // A damaged stream makes what comes before the damage.
  const Bytes before = archive_test::CompressedStream(6, 0xFF, Concat({Literals("ab"), MatchToken(0xFF, 4, 3, 1)}));
  // The match asks for distance 3 when only "ab" has been made, so the prefix stops at those 2
  // bytes.
  EXPECT_EQ(archive::DecompressPrefix(before.data(), before.size(), prefix.data(), 5), 2u);
}

// ---------------------------------------------------------------- archives

std::vector<archive_test::TestMember> SampleMembers(uint16_t version) {
  std::vector<archive_test::TestMember> members = {
      {"VTN_Title.bmp", ToBytes("title picture"), {}},
      {"abc", ToBytes("three"), {}},
      {"abcd", ToBytes("four"), {}},
      {"Sub/Deep/Shot.wav", ToBytes("deep sound"), {}},
      {"Sub/empty.txt", {}, {}},
  };
  // Only from version 2 on does the sample hold compressed members. Music.mp3 is "la" plus an
  // 80-byte match at distance 2, making 82 bytes. Plain.bin holds the escape byte 0xEE itself as a
  // literal.
  if (version >= 2) {
    const Bytes music = Repeated("la", 82);
    members.push_back({"Sub/Music.mp3", music,
                       archive_test::CompressedStream(41 * 2, 0x07, Concat({Literals("la"), MatchToken(0x07, 80, 2, 1)}))});
    members.push_back({"Sub/Deep/Plain.bin", ToBytes("e\xEE" "e"), archive_test::LiteralStream(ToBytes("e\xEE" "e"), 0xEE)});
  }
  return members;
}

TEST(ArchiveReader, ReadsEveryVersion) {
  struct PathCase {
    const char* path;
    std::string_view content;
  };
  // These lookups show that case, both kinds of slash, a leading slash, "." and ".." do not affect
  // the result.
  const PathCase lookups[] = {
      {"VTN_Title.bmp", "title picture"},
      {"vtn_title.BMP", "title picture"},
      {"ABC", "three"},
      {"abcd", "four"},
      {"sub/deep/shot.wav", "deep sound"},
      {"Sub\\Deep\\Shot.wav", "deep sound"},
      {"\\Sub/./Deep/Shot.wav", "deep sound"},
      {"/sub/deep/../../abc", "three"},
      {"sub/EMPTY.TXT", ""},
  };
  // Every version from 0 to kNewestVersion is built and opened under the same key.
  for (uint16_t version = 0; version <= archive::kNewestVersion; ++version) {
    Bytes bytes = archive_test::BuildArchive(SampleMembers(version), version, archive::DeriveKey("tqwdrpl"));
    archive::Archive opened;
    ASSERT_TRUE(OpenInMemory(bytes, archive::DeriveKey("tqwdrpl"), opened)) << "version " << version;
    EXPECT_EQ(opened.header.version, version);
    for (const PathCase& lookup : lookups) {
      EXPECT_EQ(ReadWholeMember(opened, lookup.path), ToBytes(lookup.content)) << lookup.path << " v" << version;
    }
    if (version >= 2) {
      EXPECT_EQ(ReadWholeMember(opened, "SUB/MUSIC.MP3"), Repeated("la", 82)) << version;
      EXPECT_EQ(ReadWholeMember(opened, "sub/deep/plain.bin"), ToBytes("e\xEE" "e")) << version;
    }
  }
}

TEST(ArchiveReader, LooksUpOnlyWhatIsThere) {
  Bytes bytes = archive_test::BuildArchive(SampleMembers(4), 4, archive::DeriveKey(""));
  archive::Archive opened;
  ASSERT_TRUE(OpenInMemory(bytes, archive::DeriveKey(""), opened));
  // Each path must come back Missing, not Damaged, since the archive itself is sound.
  const char* missing[] = {
      "Sub",             // a folder is not a file
      "Deep/Shot.wav",   // not from the root
      "../abc",          // ".." at the root
      "Sub/Deep",        // the folder again, one level down
      "abc/x",           // a file is not a folder
      "ab",              // a name shorter than a stored one
      "abcde",           // ... and longer
      "Sub/",            // no file name at all
      "Shot.wav",        // only found where it is
  };
  for (const char* path : missing) {
    archive::MemberEntry entry;
    EXPECT_EQ(archive::FindMember(opened, path, entry), Lookup::Missing) << path;
  }
}

TEST(ArchiveReader, TakesTheFirstMatchingEntryOfTheRightKind) {
  // A folder and a file of the same name; and two files of the same search name.
  Bytes bytes = archive_test::BuildArchive(
      {{"Same/inner.txt", ToBytes("inner"), {}}, {"SAME", ToBytes("file"), {}}, {"same", ToBytes("second"), {}}},
      3, archive::DeriveKey(""));
  archive::Archive opened;
  ASSERT_TRUE(OpenInMemory(bytes, archive::DeriveKey(""), opened));
  EXPECT_EQ(ReadWholeMember(opened, "same"), ToBytes("file"));
  EXPECT_EQ(ReadWholeMember(opened, "same/inner.txt"), ToBytes("inner"));
}

TEST(ArchiveReader, NamesFollowTheCodePageOfTheArchive) {
  const std::string name = "\xA1" "a.txt";
  for (uint32_t codePage : {932u, 936u}) {
    Bytes bytes = archive_test::BuildArchive({{name, ToBytes("x"), {}}}, 4, archive::DeriveKey(""), codePage);
    archive::Archive opened;
    ASSERT_TRUE(OpenInMemory(bytes, archive::DeriveKey(""), opened));
    EXPECT_EQ(opened.header.codePage, codePage);
    archive::MemberEntry entry;
    // Under 936 the 'a' is the second byte of a character and is never upper-cased.
    EXPECT_EQ(archive::FindMember(opened, "\xA1" "A.TXT", entry) == Lookup::Found, codePage == 932) << codePage;
    EXPECT_EQ(archive::FindMember(opened, name, entry), Lookup::Found) << codePage;
  }
}

TEST(ArchiveReader, OpensUnderTheGivenKeyOrTheFallbackKey) {
  struct Case {
    const char* name;
    Key builtWith;
    Key openedWith;
    bool opens;
  };
  // Opening tries the given key, then the fallback key, and nothing else. An archive built with
  // the default key therefore fails once another key is set.
  const Case cases[] = {
      {"default key, no key set", archive::DeriveKey(""), archive::DeriveKey(""), true},
      {"fallback key, no key set", archive::FallbackKey(), archive::DeriveKey(""), true},
      {"fallback key, a key set", archive::FallbackKey(), archive::DeriveKey("tqwdrpl"), true},
      {"the set key", archive::DeriveKey("tqwdrpl"), archive::DeriveKey("tqwdrpl"), true},
      {"another key", archive::DeriveKey("other"), archive::DeriveKey("tqwdrpl"), false},
      {"default key, a key set", archive::DeriveKey(""), archive::DeriveKey("tqwdrpl"), false},
  };
  for (const Case& c : cases) {
    Bytes bytes = archive_test::BuildArchive(SampleMembers(4), 4, c.builtWith);
    archive::Archive opened;
    ASSERT_EQ(OpenInMemory(bytes, c.openedWith, opened), c.opens) << c.name;
    if (c.opens) {
      EXPECT_EQ(ReadWholeMember(opened, "Sub/Music.mp3"), Repeated("la", 82)) << c.name;
    }
  }
}

TEST(ArchiveReader, ReadsOfAStoredMemberAreCutAtItsSize) {
  Bytes bytes = archive_test::BuildArchive({{"a.bin", ToBytes("0123456789"), {}}, {"b.bin", ToBytes("next"), {}}},
                                           1, archive::DeriveKey(""));
  archive::Archive opened;
  ASSERT_TRUE(OpenInMemory(bytes, archive::DeriveKey(""), opened));
  archive::MemberEntry entry;
  ASSERT_EQ(archive::FindMember(opened, "a.bin", entry), Lookup::Found);
  char buffer[16] = {};
  // The read from offset 7 is cut to the member's 3 remaining bytes and never runs on into b.bin.
  // A read from offset 10, the member's size, gives 0.
  ASSERT_EQ(archive::ReadStoredMember(opened, entry, 7, reinterpret_cast<uint8_t*>(buffer), 16), 3u);
  EXPECT_EQ(std::string(buffer, 3), "789");
  EXPECT_EQ(archive::ReadStoredMember(opened, entry, 10, reinterpret_cast<uint8_t*>(buffer), 16), 0u);
}

TEST(ArchiveReader, MissingFileIsNoArchive) {
  const ScratchDir scratch("missing");
  archive::Archive opened;
  // A file that does not exist is reported as a failed open.
  EXPECT_FALSE(archive::OpenArchive(scratch.File("nothing.dat"), archive::DeriveKey(""), opened));
  archive_test::WriteBinaryFile(scratch.File("real.dat"),
                                archive_test::BuildArchive(SampleMembers(2), 2, archive::DeriveKey("")));
  ASSERT_TRUE(archive::OpenArchive(scratch.File("real.dat"), archive::DeriveKey(""), opened));
  EXPECT_EQ(ReadWholeMember(opened, "abc"), ToBytes("three"));
}

// ---------------------------------------------------------------- damaged archives

enum class Outcome { OpenFails, LookupDamaged, LookupMissing, LoadFails };

struct DamageCase {
  const char* name;
  std::function<void(archive_test::TestArchive&)> damage;
  const char* path;  // the member looked up once the archive opens
  Outcome outcome;
};

// Reads a field from the plain layout, before any scrambling.
uint32_t Get32(const Bytes& bytes, size_t offset) { return archive::Read32(bytes.data() + offset); }

std::vector<DamageCase> DamageCases() {
  using archive_test::Put32;
  using archive_test::TestArchive;
  // Close to the 32-bit limit, beyond any real file, block or count.
  constexpr uint32_t kHuge = 0xFFFFFFF0;
  // Each case names the field it changes at its offset: header fields at 4–20, directory records
  // at +4 (parent), +8 (entry count) and +12 (first entry), and file entries at +32 (data offset),
  // +36 (size) and +40 (compressed size).
  return {
      {"wrong signature", [](TestArchive& a) { a.bytes[1] = 'Y'; }, "abc", Outcome::OpenFails},
      {"version above the newest", [](TestArchive& a) { a.bytes[2] = 5; }, "abc", Outcome::OpenFails},
      {"cut inside the header", [](TestArchive& a) { a.bytes.resize(20); }, "abc", Outcome::OpenFails},
      {"cut inside the table block", [](TestArchive& a) { a.bytes.pop_back(); }, "abc", Outcome::OpenFails},
      {"table block larger than the file", [](TestArchive& a) { Put32(a.bytes, 4, kHuge); }, "abc", Outcome::OpenFails},
      {"table block beyond the file", [](TestArchive& a) { Put32(a.bytes, 12, kHuge); }, "abc", Outcome::OpenFails},
      {"data area beyond the file", [](TestArchive& a) { Put32(a.bytes, 8, kHuge); }, "abc", Outcome::OpenFails},
      {"file table beyond the block", [](TestArchive& a) { Put32(a.bytes, 16, kHuge); }, "abc", Outcome::OpenFails},
      {"no room for the root record", [](TestArchive& a) { Put32(a.bytes, 20, Get32(a.bytes, 4) - 8); }, "abc",
       Outcome::OpenFails},
      {"root entries running past the block", [](TestArchive& a) { Put32(a.bytes, a.recordAt[""] + 8, 1000); }, "abc",
       Outcome::LookupDamaged},
      {"root entries with an absurd count", [](TestArchive& a) { Put32(a.bytes, a.recordAt[""] + 8, kHuge); }, "abc",
       Outcome::LookupDamaged},
      {"root entries starting past the block", [](TestArchive& a) { Put32(a.bytes, a.recordAt[""] + 12, kHuge); }, "abc",
       Outcome::LookupDamaged},
      {"name record beyond the block", [](TestArchive& a) { Put32(a.bytes, a.entryAt["VTN_Title.bmp"], kHuge); }, "abc",
       Outcome::LookupDamaged},
      {"name running past the block", [](TestArchive& a) { archive::Write16(&a.bytes[a.nameAt["VTN_Title.bmp"]], 0xFFFF); },
       "abc", Outcome::LookupDamaged},
      {"folder record beyond the table", [](TestArchive& a) { Put32(a.bytes, a.entryAt["Sub"] + 32, kHuge); },
       "Sub/empty.txt", Outcome::LookupDamaged},
      {"parent record beyond the table", [](TestArchive& a) { Put32(a.bytes, a.recordAt["Sub"] + 4, kHuge); },
       "Sub/../abc", Outcome::LookupDamaged},
      {"folder that contains itself",
       [](TestArchive& a) {
         // Sub lists only its own entry and is its own parent: every walk still ends.
         Put32(a.bytes, a.recordAt["Sub"] + 4, a.recordAt["Sub"] - a.tableOffset - a.directoryTableOffset);
         // Sub's parent, its single entry and its first entry all point back to Sub, relative to
         // the table and to its sub-tables.
         Put32(a.bytes, a.recordAt["Sub"] + 8, 1);
         Put32(a.bytes, a.recordAt["Sub"] + 12, a.entryAt["Sub"] - a.tableOffset - a.fileTableOffset);
       },
       "Sub/Sub/Sub/Sub/../../Sub/Sub/Music.mp3", Outcome::LookupMissing},
      {"member data beyond the file", [](TestArchive& a) { Put32(a.bytes, a.entryAt["abc"] + 32, kHuge); }, "abc",
       Outcome::LookupDamaged},
      {"member size beyond the file", [](TestArchive& a) { Put32(a.bytes, a.entryAt["abc"] + 36, kHuge); }, "abc",
       Outcome::LookupDamaged},
      {"compressed size beyond the file", [](TestArchive& a) { Put32(a.bytes, a.entryAt["Sub/Music.mp3"] + 40, kHuge); },
       "Sub/Music.mp3", Outcome::LookupDamaged},
      {"compressed size cutting the stream",
       [](TestArchive& a) { Put32(a.bytes, a.entryAt["Sub/Music.mp3"] + 40, 10); }, "Sub/Music.mp3",
       Outcome::LoadFails},
      {"uncompressed size unlike the stream's",
       [](TestArchive& a) { Put32(a.bytes, a.entryAt["Sub/Music.mp3"] + 36, 81); }, "Sub/Music.mp3",
       Outcome::LoadFails},
      {"stream copying from before its start",
       [](TestArchive& a) {
         // The match that follows "la" now reaches three bytes back.
         const size_t stream = a.headerSize + Get32(a.bytes, a.entryAt["Sub/Music.mp3"] + 32);
         // The stream holds 'l' and 'a', then the escape, the code, the extra length byte and the
         // index, so the byte at header offset 5 is the index. Setting it to 2 gives distance 3
         // when only 2 bytes exist.
         a.bytes[stream + archive::kCompressedHeaderSize + 5] = 2;
       },
       "Sub/Music.mp3", Outcome::LoadFails},
  };
}

TEST(ArchiveReader, DamagedArchivesFailCleanly) {
  for (const DamageCase& c : DamageCases()) {
    // Each case starts from a fresh layout, so no damage carries over from one case to the next.
    archive_test::TestArchive laidOut = archive_test::LayOutArchive(SampleMembers(4), 4);
    c.damage(laidOut);
    // Scrambling after the edit means the reader unscrambles each edited field back to exactly the
    // value the case wrote.
    Bytes bytes = archive_test::Scrambled(laidOut.bytes, archive::DeriveKey(""));
    archive::Archive opened;
    const bool opens = OpenInMemory(bytes, archive::DeriveKey(""), opened);
    // Only the OpenFails cases may fail to open. For the rest the outcome decides whether the
    // lookup or the load must fail.
    ASSERT_EQ(opens, c.outcome != Outcome::OpenFails) << c.name;
    if (!opens) continue;
    archive::MemberEntry entry;
    const Lookup lookup = archive::FindMember(opened, c.path, entry);
    if (c.outcome == Outcome::LookupDamaged) {
      EXPECT_EQ(lookup, Lookup::Damaged) << c.name;
    } else if (c.outcome == Outcome::LookupMissing) {
      EXPECT_EQ(lookup, Lookup::Missing) << c.name;
    } else {
      ASSERT_EQ(lookup, Lookup::Found) << c.name;
      Bytes content;
      // The entry was found, so this load is the step that must refuse the damaged stream.
      EXPECT_FALSE(archive::LoadCompressedMember(opened, entry, content)) << c.name;
    }
  }
}

}  // namespace
