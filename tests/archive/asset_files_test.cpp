/*
 * Tests the asset file layer that turns a game path into an open file handle. Each leading folder
 * of the path is tried, left to right and regardless of case, as an archive file with the
 * configured extension. The first archive that opens must hold the rest of the path as a member;
 * only when no candidate opens does a plain file get used. Handles are small positive numbers
 * capped at kMaxOpenFiles, and seeking, telling and end-of-file behave the same for stored
 * members, compressed members and plain files. Located sources can be read later on another
 * thread, and the kit loads images and sounds from members, with picture decoding deferred until
 * first use.
 */
#include "archive/asset_files.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <thread>
#include <utility>

#include "archive/test_archive_builder.h"
#include "platform/harness.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "platform/test_hooks.h"
#include "test_support.h"
#include "wav_bytes.h"

namespace {

namespace fs = std::filesystem;
using archive_test::Bytes;
using archive_test::TestMember;
using archive_test::ToBytes;

// Built once and shared by every test. Music.mp3 is given a literal compressed stream with 'u' as
// its escape byte, and that stream unpacks to the 11 bytes of its content.
const std::vector<TestMember>& Data01Members() {
  static const std::vector<TestMember> members = {
      {"VTN_Title.bmp", ToBytes("title"), {}},
      {"Sub/Deep.wav", ToBytes("deep"), {}},
      {"Music.mp3", ToBytes("music music"), archive_test::LiteralStream(ToBytes("music music"), 'u')},
  };
  return members;
}

// Runs inside a scratch folder that is the current directory, with archives enabled under
// the extension "dat" and no key set.
class AssetFilesTest : public ::testing::Test {
 protected:
  // Each test runs in its own scratch folder named "assets".
  AssetFilesTest() : scratch_("assets") {}

  void SetUp() override {
    // The working folder is changed because the tests use relative paths, which must resolve
    // inside the scratch folder.
    previous_ = fs::current_path();
    fs::current_path(scratch_.path());
    StartAfresh();
  }
  void TearDown() override {
    // Reset happens before the working folder is restored, so archives opened from the scratch
    // folder are let go first.
    assets::ResetAssetFiles();
    fs::current_path(previous_);
  }

  // Static so that a test can call it mid-way, dropping any remembered archives and settings as
  // well as the key text.
  static void StartAfresh() {
    assets::ResetAssetFiles();
    assets::UseArchives(true);
    assets::SetArchiveFileExtension("dat");
  }

  // Archives are written at version 4. The default key, derived from empty text, matches the "no
  // key set" state that StartAfresh leaves.
  void PutArchive(const std::string& path, const std::vector<TestMember>& members,
                  const archive::Key& key = archive::DeriveKey("")) {
    PutFile(path, archive_test::BuildArchive(members, 4, key));
  }
  void PutFile(const std::string& path, const Bytes& bytes) {
    const fs::path file = scratch_.path() / path;
    fs::create_directories(file.parent_path());
    archive_test::WriteBinaryFile(file.string(), bytes);
  }

  const ScratchDir scratch_;
  fs::path previous_;
};

// The whole content of an asset, or nothing when it does not open.
std::optional<std::string> ReadAsset(const std::string& path) {
  // Any negative handle counts as failure to open.
  const int handle = assets::OpenAssetFile(path);
  if (handle < 0) return std::nullopt;
  // The size is known before reading, so a short read is treated as failure just like a failed
  // open; the handle is closed in either case.
  std::string content(static_cast<size_t>(assets::AssetFileSize(handle)), '\0');
  const size_t read = assets::ReadAssetFile(handle, content.data(), content.size());
  assets::CloseAssetFile(handle);
  if (read != content.size()) return std::nullopt;
  return content;
}

TEST_F(AssetFilesTest, MapsPathsOntoTheFolderArchive) {
  PutArchive("Data01.dat", Data01Members());
  // The cases cover: any case in folder or member names, backslashes as separators, dot and
  // dot-dot segments that must be resolved before candidates are formed, an absolute path inside
  // the scratch folder, and a compressed member.
  const std::pair<std::string, std::string> cases[] = {
      {"Data01/VTN_Title.bmp", "title"},
      {"data01/vtn_title.BMP", "title"},
      {"Data01\\VTN_Title.bmp", "title"},
      {"DATA01/Sub/Deep.wav", "deep"},
      {"./Elsewhere/../Data01/./Sub/Deep.wav", "deep"},
      {scratch_.File("Data01/VTN_Title.bmp"), "title"},
      {"Data01/Music.mp3", "music music"},
  };
  for (const auto& [path, content] : cases) EXPECT_EQ(ReadAsset(path), content) << path;
}

TEST_F(AssetFilesTest, FindsArchiveFilesWithoutRegardToCase) {
  PutArchive("data01.DAT", Data01Members());
  // A candidate archive may itself sit below ordinary folders; here the Assets folder is plain and
  // Data02 is the archive.
  PutArchive("Assets/Data02.Dat", {{"Shot.wav", ToBytes("shot"), {}}});
  EXPECT_EQ(ReadAsset("Data01/VTN_Title.bmp"), "title");
  EXPECT_EQ(ReadAsset("ASSETS/data02/shot.wav"), "shot");
}

TEST_F(AssetFilesTest, TheFirstCandidateFromTheLeftThatOpensWins) {
  PutArchive("A.dat", {{"B/C.bmp", ToBytes("outer"), {}}});
  PutArchive("A/B.dat", {{"C.bmp", ToBytes("inner"), {}}, {"D.bmp", ToBytes("inner only"), {}}});
  PutFile("X.dat", ToBytes("not an archive at all"));
  PutArchive("X/Y.dat", {{"z.bmp", ToBytes("after a bad candidate"), {}}});

  // The candidates for A/B/C.bmp are A.dat and then A/B.dat. A.dat opens first and holds B/C.bmp,
  // so its copy wins.
  EXPECT_EQ(ReadAsset("A/B/C.bmp"), "outer");
  StartAfresh();  // without the remembered archive the search itself must decide
  // A.dat opens and so ends the search, even though it lacks B/D.bmp and A/B.dat holds D.bmp.
  EXPECT_EQ(ReadAsset("A/B/D.bmp"), std::nullopt);
  EXPECT_EQ(assets::LastAssetError(), assets::kMemberNotFoundText);
  // X.dat exists but does not open as an archive, so the search moves on to X/Y.dat.
  EXPECT_EQ(ReadAsset("X/Y/z.bmp"), "after a bad candidate");
}

TEST_F(AssetFilesTest, AFoundArchiveMustHoldTheMember) {
  PutArchive("Data01.dat", Data01Members());
  PutFile("Data01/Extra.bmp", ToBytes("loose"));
  // The archive opened, so a loose file at the same path is not used in its place.
  EXPECT_EQ(ReadAsset("Data01/Extra.bmp"), std::nullopt);
  // The report is the kit's own sentence, which callers may show as it stands.
  EXPECT_EQ(assets::LastAssetError(), "アーカイブの中に指定のファイルは見つかりませんでした");
}

TEST_F(AssetFilesTest, PlainFilesWhenNoCandidateOpens) {
  PutFile("Data02/Shot.wav", ToBytes("loose shot"));
  PutFile("Pic.bmp", ToBytes("loose picture"));
  // The final name is never a candidate, even when an archive by that name exists.
  PutArchive("Pic.bmp.dat", {{"x", ToBytes("x"), {}}});
  // No Data02 archive exists, so the loose file is opened, whichever separator the path uses.
  EXPECT_EQ(ReadAsset("Data02/Shot.wav"), "loose shot");
  EXPECT_EQ(ReadAsset("Data02\\Shot.wav"), "loose shot");
  EXPECT_EQ(ReadAsset("Pic.bmp"), "loose picture");

  // A missing plain file fails with its own non-empty report, not the member-not-found text.
  EXPECT_EQ(ReadAsset("Data02/Absent.wav"), std::nullopt);
  EXPECT_NE(assets::LastAssetError(), assets::kMemberNotFoundText);
  EXPECT_NE(assets::LastAssetError(), "");
}

TEST_F(AssetFilesTest, DisabledArchivesMeanPlainFilesOnly) {
  PutArchive("Data01.dat", Data01Members());
  PutFile("Data01/VTN_Title.bmp", ToBytes("loose title"));
  assets::UseArchives(false);
  // With archives off, the loose copy is read even though the archive holds the same path, and a
  // member that exists only in the archive cannot be found.
  EXPECT_EQ(ReadAsset("Data01/VTN_Title.bmp"), "loose title");
  EXPECT_EQ(ReadAsset("Data01/Music.mp3"), std::nullopt);
}

TEST_F(AssetFilesTest, ReadsArchivesUnderTheKeySetting) {
  struct Case {
    const char* name;
    std::optional<std::string> keyText;  // nothing: SetArchiveKeyText is not called
    archive::Key builtWith;
    bool opens;
  };
  // The fallback key opens an archive under any key setting. Empty key text counts as no key. Only
  // the first 12 characters of the text are used: "tqwdrplABCDE" is 7 + 5 characters. An archive
  // built with an unrelated key does not open.
  const Case cases[] = {
      {"no key, default key", std::nullopt, archive::DeriveKey(""), true},
      {"no key, fallback key", std::nullopt, archive::FallbackKey(), true},
      {"empty key text is no key", "", archive::DeriveKey(""), true},
      {"the key text", "tqwdrpl", archive::DeriveKey("tqwdrpl"), true},
      {"only the first twelve characters", "tqwdrplABCDEFGH", archive::DeriveKey("tqwdrplABCDE"), true},
      {"fallback key under a key text", "tqwdrpl", archive::FallbackKey(), true},
      {"another key", "tqwdrpl", archive::DeriveKey("other"), false},
  };
  for (const Case& c : cases) {
    // Starting afresh in each case matters because an opened archive stays remembered, and the
    // next case rewrites the same file under a new key.
    StartAfresh();
    if (c.keyText) assets::SetArchiveKeyText(*c.keyText);
    PutArchive("Data01.dat", Data01Members(), c.builtWith);
    EXPECT_EQ(ReadAsset("Data01/Music.mp3").has_value(), c.opens) << c.name;
  }
}

TEST_F(AssetFilesTest, ArchiveExtensionSetting) {
  struct Case {
    std::string extension;
    std::string archiveFile;
  };
  const Case cases[] = {
      {"pak", "Data01.pak"},
      // Out of range restores the default, found in either case as names are upper-cased.
      {"", "Data01.arc"},
      {std::string(63, 'e'), "Data01." + std::string(63, 'e')},
      {std::string(64, 'e'), "Data01.ARC"},
  };
  for (const Case& c : cases) {
    StartAfresh();
    assets::SetArchiveFileExtension(c.extension);
    PutArchive(c.archiveFile, Data01Members());
    EXPECT_EQ(ReadAsset("Data01/VTN_Title.bmp"), "title") << c.archiveFile;
    // Removed so that the next case cannot find this case's archive instead of its own.
    fs::remove(scratch_.path() / c.archiveFile);
  }
}

TEST_F(AssetFilesTest, OpenedArchivesStayOpenUntilASettingChanges) {
  PutArchive("Data01.dat", Data01Members());
  ASSERT_EQ(ReadAsset("Data01/VTN_Title.bmp"), "title");
  // The archive is removed once it has been opened. Reads still succeed because the opened archive
  // is kept in memory, and this holds for both stored and compressed members.
  fs::remove(scratch_.path() / "Data01.dat");
  EXPECT_EQ(ReadAsset("Data01/Sub/Deep.wav"), "deep");
  EXPECT_EQ(ReadAsset("data01/music.mp3"), "music music");

  // Changing the key forgets the opened archive. With the file gone, the same path can then no
  // longer be read.
  assets::SetArchiveKeyText("tqwdrpl");
  EXPECT_EQ(ReadAsset("Data01/VTN_Title.bmp"), std::nullopt);
}

TEST_F(AssetFilesTest, AtMost512FilesAreOpenAtOnce) {
  PutArchive("Data01.dat", Data01Members());
  PutFile("loose.txt", ToBytes("loose"));
  std::vector<int> handles;
  // One plain file plus kMaxOpenFiles minus 1 members, alternating between a compressed one and a
  // stored one, fills every slot. The same member may be open under several handles at once.
  handles.push_back(assets::OpenAssetFile("loose.txt"));
  for (int i = 1; i < assets::kMaxOpenFiles; ++i) {
    handles.push_back(assets::OpenAssetFile(i % 2 ? "Data01/Music.mp3" : "Data01/VTN_Title.bmp"));
  }
  for (int handle : handles) ASSERT_GT(handle, 0);

  // With all slots taken, both members and plain files are refused.
  EXPECT_EQ(assets::OpenAssetFile("Data01/VTN_Title.bmp"), -1);
  EXPECT_EQ(assets::LastAssetError(), assets::kTooManyFilesText);
  EXPECT_EQ(assets::OpenAssetFile("loose.txt"), -1);

  // Closing any one handle frees a slot for the next open.
  ASSERT_TRUE(assets::CloseAssetFile(handles[100]));
  EXPECT_EQ(ReadAsset("Data01/VTN_Title.bmp"), "title");
  for (int handle : handles) assets::CloseAssetFile(handle);
}

TEST_F(AssetFilesTest, SeekTellAndEndOfFileOnEveryKindOfFile) {
  const Bytes digits = ToBytes("0123456789");
  // The same ten digits appear three ways: as a stored member, as a compressed member with '5' as
  // its escape, and as a plain file. Every step must behave the same for each.
  PutArchive("Data01.dat", {{"stored.bin", digits, {}}, {"packed.bin", digits, archive_test::LiteralStream(digits, '5')}});
  PutFile("plain.bin", digits);
  using assets::SeekOrigin;
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  struct Step {
    SeekOrigin origin;
    int64_t offset;
    int64_t position;     // after the seek
    size_t readLength;    // then read this much
    const char* read;     // and get this
    bool atEnd;           // and the end-of-file flag
  };
  // A seek clamps to the range 0 to 10. For example, after reading 4 bytes, seeking Current by -10
  // reaches -6 and lands on 0. Reading past the end sets the end flag, and the next seek clears
  // it. The int64 extremes clamp as well, so they must not overflow along the way.
  const Step steps[] = {
      {SeekOrigin::Start, 0, 0, 4, "0123", false},
      {SeekOrigin::Current, -10, 0, 0, "", false},
      {SeekOrigin::End, 5, 10, 1, "", true},
      {SeekOrigin::Start, 6, 6, 4, "6789", false},  // reading exactly to the end is no overrun
      {SeekOrigin::Current, 0, 10, 1, "", true},
      {SeekOrigin::Start, -3, 0, 2, "01", false},
      {SeekOrigin::Current, 100, 10, 0, "", false},
      {SeekOrigin::End, -4, 6, 10, "6789", true},
      {SeekOrigin::Start, kMax, 10, 0, "", false},
      {SeekOrigin::End, kMin, 0, 3, "012", false},
      {SeekOrigin::Current, kMax, 10, 0, "", false},
  };
  for (const char* path : {"Data01/stored.bin", "Data01/packed.bin", "plain.bin"}) {
    const int handle = assets::OpenAssetFile(path);
    ASSERT_GT(handle, 0) << path;
    EXPECT_EQ(assets::AssetFileSize(handle), 10) << path;
    for (size_t i = 0; i < std::size(steps); ++i) {
      const Step& step = steps[i];
      EXPECT_EQ(assets::SeekAssetFile(handle, step.offset, step.origin), step.position) << path << " step " << i;
      // The end flag is checked after each seek, so a flag left set by an earlier read must be
      // cleared by the seek.
      EXPECT_FALSE(assets::AssetFileAtEnd(handle)) << path << " step " << i;
      char buffer[16] = {};
      const size_t read = assets::ReadAssetFile(handle, buffer, step.readLength);
      EXPECT_EQ(std::string(buffer, read), step.read) << path << " step " << i;
      EXPECT_EQ(assets::TellAssetFile(handle), step.position + static_cast<int64_t>(read)) << path << " step " << i;
      EXPECT_EQ(assets::AssetFileAtEnd(handle), step.atEnd) << path << " step " << i;
    }
    EXPECT_TRUE(assets::CloseAssetFile(handle));
  }
}

TEST_F(AssetFilesTest, UnknownHandlesDoNothing) {
  PutFile("plain.bin", ToBytes("abc"));
  const int closed = assets::OpenAssetFile("plain.bin");
  ASSERT_TRUE(assets::CloseAssetFile(closed));
  // The handles tried are: one already closed, 0, -1, and one past the last slot. Each call must
  // return its failure value and do nothing else.
  for (int handle : {closed, 0, -1, assets::kMaxOpenFiles + 1}) {
    char buffer[4];
    EXPECT_EQ(assets::ReadAssetFile(handle, buffer, sizeof buffer), 0u) << handle;
    EXPECT_EQ(assets::SeekAssetFile(handle, 0, assets::SeekOrigin::Start), -1) << handle;
    EXPECT_EQ(assets::TellAssetFile(handle), -1) << handle;
    EXPECT_EQ(assets::AssetFileSize(handle), -1) << handle;
    EXPECT_FALSE(assets::AssetFileAtEnd(handle)) << handle;
    EXPECT_FALSE(assets::CloseAssetFile(handle)) << handle;
  }
}

TEST_F(AssetFilesTest, DamagedMemberFailsToOpen) {
  archive_test::TestArchive laidOut = archive_test::LayOutArchive(Data01Members(), 4);
  // The entry's size field, 36 bytes into the entry, is set one byte larger than the stream
  // unpacks to.
  archive_test::Put32(laidOut.bytes, laidOut.entryAt["Music.mp3"] + 36, 12);  // the stream makes 11
  PutFile("Data01.dat", archive_test::Scrambled(laidOut.bytes, archive::DeriveKey("")));
  // The loose copy must not be used when the member fails, and other members of the same archive
  // must still read.
  PutFile("Data01/Music.mp3", ToBytes("loose"));
  EXPECT_EQ(ReadAsset("Data01/Music.mp3"), std::nullopt);
  EXPECT_EQ(ReadAsset("Data01/VTN_Title.bmp"), "title");
}

// A located file is read later, on another thread and after the file layer has moved on, as
// opening it reads it now; so are its first bytes, also past what the first stored bytes of
// a compressed member make.
TEST_F(AssetFilesTest, LocatedFilesReadLaterAsOpenedFilesRead) {
  Bytes big(6000);
  // 251 keeps every byte at 250 or below, so the 0xFF escape never appears in the literal stream.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i % 251);  // never the escape
  std::vector<TestMember> members = Data01Members();
  members.push_back({"Big.bin", big, archive_test::LiteralStream(big, 0xFF)});
  PutArchive("Data01.dat", members, archive::DeriveKey("qz"));
  assets::SetArchiveKeyText("qz");
  PutFile("Loose.txt", ToBytes("a loose file"));
  std::vector<std::pair<assets::AssetSource, std::string>> located;
  for (const char* path : {"Data01/VTN_Title.bmp", "Data01/Sub/Deep.wav", "Data01/Music.mp3", "Data01/Big.bin", "Loose.txt"}) {
    const std::optional<std::string> opened = ReadAsset(path);
    ASSERT_TRUE(opened) << path;
    assets::AssetSource source;
    // Locating must report the same size that opening read.
    ASSERT_TRUE(assets::LocateAsset(path, source)) << path;
    EXPECT_EQ(source.size, opened->size()) << path;
    located.emplace_back(source, *opened);
  }
  // Everything is reset before the reader thread starts, so each source must carry all it needs to
  // be read without the file layer's open state.
  assets::ResetAssetFiles();
  std::thread reader([&located] {
    for (const auto& [source, content] : located) {
      ByteBuffer stored;
      ByteBuffer decoded;
      const uint8_t* bytes = assets::ReadAssetContent(source, stored, decoded);
      ASSERT_NE(bytes, nullptr) << source.filePath;
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), source.size), content);
      // A 5000-byte prefix is longer than every member except Big.bin, so the bytes made must stop
      // at the content size. For Big.bin the prefix still ends short of its full length.
      for (const size_t length : {size_t{4}, size_t{5000}}) {
        std::string prefix(length, '\0');
        const size_t made = assets::ReadAssetPrefix(source, reinterpret_cast<uint8_t*>(prefix.data()), length);
        EXPECT_EQ(made, std::min(length, content.size())) << content.substr(0, 12);
        EXPECT_EQ(prefix.substr(0, made), content.substr(0, length));
      }
    }
  });
  reader.join();
}

TEST_F(AssetFilesTest, LocatingSaysWhyAFileCannotBeReadAndAStreamShortOfItsEntryIsRefusedLater) {
  PutArchive("Data01.dat", Data01Members());
  archive_test::TestArchive laidOut = archive_test::LayOutArchive(Data01Members(), 4);
  archive_test::Put32(laidOut.bytes, laidOut.entryAt["Music.mp3"] + 36, 12);  // the stream makes 11
  // Data01 is intact, while Data02 holds the damaged Music.mp3 whose entry promises 12 bytes
  // against a stream that makes 11.
  PutFile("Data02.dat", archive_test::Scrambled(laidOut.bytes, archive::DeriveKey("")));
  assets::AssetSource source;
  EXPECT_FALSE(assets::LocateAsset("Data01/Absent.bmp", source));
  EXPECT_EQ(assets::LastAssetError(), assets::kMemberNotFoundText);
  EXPECT_FALSE(assets::LocateAsset("Nowhere.txt", source));
  // When no archive is involved, the report names the path that failed.
  EXPECT_NE(assets::LastAssetError().find("Nowhere.txt"), std::string::npos) << assets::LastAssetError();
  // Locating succeeds on the entry alone; the short stream shows up only when the content is read.
  ASSERT_TRUE(assets::LocateAsset("Data02/Music.mp3", source));
  ByteBuffer stored;
  ByteBuffer decoded;
  EXPECT_EQ(assets::ReadAssetContent(source, stored, decoded), nullptr);
}

// ---------------------------------------------------------------- through the kit

// The surface as a bitmap file; the surface is freed.
Bytes SavedBitmap(SDL_Surface* surface) {
  // 4096 bytes caps the file size, which is enough for the tiny pictures used here. The buffer is
  // then cut to the length actually written, as reported by SDL_RWtell.
  Bytes bytes(4096);
  SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_SaveBMP_RW(surface, out, 0);
  bytes.resize(static_cast<size_t>(SDL_RWtell(out)));
  SDL_RWclose(out);
  SDL_FreeSurface(surface);
  return bytes;
}

Bytes BitmapBytes(int width, int height) {
  return SavedBitmap(SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24));
}

// Mono at 22.05 kHz, every sample different from its neighbours.
Bytes WaveBytes(int frames) {
  std::vector<int16_t> samples;
  // 300 frames times 97 stays below the int16 limit, so no sample wraps.
  for (int i = 0; i < frames; ++i) samples.push_back(static_cast<int16_t>(i * 97));
  return PcmWav(1, 22050, samples);
}

class KitArchiveTest : public HeadlessKitTest {
 protected:
  KitArchiveTest() : scratch_("kit") {}
  void SetUp() override {
    // The kit comes up before the folder changes. TearDown reverses that order.
    HeadlessKitTest::SetUp();
    previous_ = fs::current_path();
    fs::current_path(scratch_.path());
    assets::ResetAssetFiles();
  }
  void TearDown() override {
    assets::ResetAssetFiles();
    fs::current_path(previous_);
    HeadlessKitTest::TearDown();
  }
  const ScratchDir scratch_;
  fs::path previous_;
};

TEST_F(KitArchiveTest, ImagesAndSoundsLoadStraightFromMembers) {
  const Bytes picture = BitmapBytes(3, 2);
  const Bytes sound = WaveBytes(300);
  archive_test::WriteBinaryFile(
      scratch_.File("Data01.dat"),
      archive_test::BuildArchive({{"Pic.bmp", picture, archive_test::LiteralStream(picture, 0xAB)}, {"Shot.wav", sound, {}}},
                                 4, archive::DeriveKey("tqwdrpl")));
  EnableArchives(1);
  SetArchiveExtension("dat");
  SetArchiveKey("tqwdrpl");

  const int image = LoadImage("Data01/Pic.bmp", 0);
  ASSERT_GT(image, 0) << KitLastError();
  int width = 0;
  int height = 0;
  GetImageSize(image, &width, &height);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  EXPECT_GT(LoadSound("Data01/Shot.wav", 3, -1), 0) << KitLastError();

  EXPECT_EQ(LoadImage("Data01/Absent.bmp", 0), -1);
  // The kit's own last error passes on the archive layer's member-not-found text unchanged.
  EXPECT_STREQ(KitLastError(), assets::kMemberNotFoundText);
}

// A 3x2 picture whose top-left pixel is pure green; the others are 0xRRGGBB = 0x0A*x, 0x14*y, 0x1E.
Bytes KeyedBitmapBytes() {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 24, SDL_PIXELFORMAT_RGB24);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      // Each row starts at the surface pitch and holds three bytes per pixel, in red, green, blue
      // order.
      uint8_t* pixel = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 3;
      const bool key = x == 0 && y == 0;
      pixel[0] = key ? 0 : static_cast<uint8_t>(0x0A * x);
      pixel[1] = key ? 255 : static_cast<uint8_t>(0x14 * y);
      pixel[2] = key ? 0 : 0x1E;
    }
  }
  return SavedBitmap(surface);
}

// When the image has no pixels to view, the value returned matches no pixel the tests expect. The
// pitch counts elements of pixels, not bytes.
uint32_t PixelAt(int handle, int x, int y) {
  ConstPixelView view{};
  if (!KitImagePixels(handle, &view)) return 0xDEADBEEFu;
  return view.pixels[y * view.pitch + x];
}

class DeferredPictureTest : public KitArchiveTest {
 protected:
  void SetUp() override {
    KitArchiveTest::SetUp();
    picture_ = KeyedBitmapBytes();
    // CutShort's header promises the whole picture, but its body keeps only the first 70 bytes
    // that follow the compressed header of Packed's stream.
    const Bytes body = archive_test::LiteralStream(picture_, 0xAB);
    const Bytes cutShort = archive_test::CompressedStream(
        static_cast<uint32_t>(picture_.size()), 0xAB,
        Bytes(body.begin() + archive::kCompressedHeaderSize, body.begin() + archive::kCompressedHeaderSize + 70));
    archive_test::WriteBinaryFile(scratch_.File("Data01.dat"),
                                  archive_test::BuildArchive({{"Packed.bmp", picture_, body},
                                                              {"Plain.bmp", picture_, {}},
                                                              {"CutShort.bmp", picture_, cutShort}},
                                                             4, archive::DeriveKey("")));
    EnableArchives(1);
    SetArchiveExtension("dat");
    // The green key is in force when the pictures load.
    SetTransparentColor(0, 255, 0);
  }
  Bytes picture_;
};

TEST_F(DeferredPictureTest, APictureIsMadeWhenFirstUsedWithTheTransparentColourOfItsLoading) {
  const int packed = LoadImage("Data01/Packed.bmp", 0);
  const int plain = LoadImage("Data01/Plain.bmp", 0);
  // Changed after loading. Pixels decoded later must still use the green key that was set when
  // each picture was loaded.
  SetTransparentColor(255, 0, 255);
  ASSERT_GT(packed, 0) << KitLastError();
  ASSERT_GT(plain, 0) << KitLastError();
  EXPECT_EQ(KitPicturesStillDecoding(), 2);
  int width = 0;
  int height = 0;
  ASSERT_EQ(GetImageSize(packed, &width, &height), 0);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  const int cut = CutSubImage(1, 0, 2, 2, packed);
  ASSERT_GT(cut, 0);
  // The cut starts at x = 1, so its pixel (1,1) is the original (2,1): red 0x14, green 0x14, blue
  // 0x1E, fully opaque.
  EXPECT_EQ(PixelAt(cut, 1, 1), 0xFF14141Eu);
  EXPECT_EQ(KitPicturesStillDecoding(), 1);
  // The green key pixel becomes fully transparent, with alpha 0.
  EXPECT_EQ(PixelAt(packed, 0, 0), 0x0000FF00u) << "keyed with the colour set when it was loaded";
  EXPECT_EQ(PixelAt(packed, 1, 0), 0xFF0A001Eu);
  EXPECT_EQ(FreeImage(plain), 0);  // never used: never read
  // Freeing a picture that was never used also removes it from the count of pictures still
  // decoding.
  EXPECT_EQ(KitPicturesStillDecoding(), 0);
}

TEST_F(DeferredPictureTest, PresentingFramesReadsNoPictureThatWasNotDrawn) {
  const int packed = LoadImage("Data01/Packed.bmp", 0);
  const int plain = LoadImage("Data01/Plain.bmp", 0);
  ASSERT_GT(packed, 0);
  ASSERT_GT(plain, 0);
  // Presenting frames and pumping messages decode nothing, since neither picture was drawn.
  PresentFrame();
  PumpMessages();
  PresentFrame();
  EXPECT_EQ(KitPicturesStillDecoding(), 2);
  for (const int handle : {packed, plain}) {
    // Reading pixels decodes each picture, and both come out keyed with green.
    EXPECT_EQ(PixelAt(handle, 0, 0), 0x0000FF00u);
    EXPECT_EQ(PixelAt(handle, 2, 1), 0xFF14141Eu);
  }
}

TEST_F(DeferredPictureTest, APictureWhoseStreamIsDamagedPastItsHeaderLoadsButDrawsNothing) {
  const int damaged = LoadImage("Data01/CutShort.bmp", 0);
  ASSERT_GT(damaged, 0);
  for (int y = 0; y < 2; ++y) {
    // The stream's header was intact, so the load succeeded, but the cut-off body leaves every
    // pixel at 0.
    for (int x = 0; x < 3; ++x) EXPECT_EQ(PixelAt(damaged, x, y), 0u) << x << "," << y;
  }
}

}  // namespace
