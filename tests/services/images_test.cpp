// Loading the sheets, cutting them into numbered sprites, and the sprite draw helpers.
#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "platform/harness.h"
#include "platform/kit.h"
#include "platform/test_hooks.h"
#include "services/images.h"
#include "services/scene.h"
#include "test_support.h"

namespace {

struct SheetSize {
  const char* name;
  int width;
  int height;
};

// The smallest sheets that hold every cell cut from them.
constexpr SheetSize kSheetSizes[] = {
    {"VTN_Title", 640, 480},     {"VTN_MainFrame01", 640, 480}, {"VTN_System01", 576, 480},
    {"VTN_Stand01", 640, 288},   {"VTN_Stand02", 160, 288},     {"VTN_Character01", 432, 144},
    {"VTN_Shot01", 448, 320},    {"VTN_Effect01", 576, 192},    {"VTN_Effect02", 576, 416},
    {"VTN_Effect03", 512, 256},  {"VTN_Enemy01", 288, 320},     {"VTN_Enemy02", 576, 448},
    {"VTN_Strings01", 416, 64},  {"VTN_WeaponStand01", 640, 480}, {"VTN_BackGround01", 768, 480},
    {"VTN_BackGround03", 768, 480},
};

// Each pixel says where it sits: red and green carry x (plus xOffset), blue carries y
// (mod 256), so the first pixel of a cut tells which sheet position it was cut from.
void WritePositionSheet(const std::string& path, int width, int height, int xOffset = 0) {
  // A 24-bit RGB24 surface keeps three bytes per pixel, in red, green, blue order in memory.
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
  auto* pixels = static_cast<uint8_t*>(sheet->pixels);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Rows are addressed by pitch rather than width times three, because SDL may pad each row.
      uint8_t* p = pixels + y * sheet->pitch + x * 3;
      // For example, x = 300 gives red 1 and green 44, and 1 × 256 + 44 gives back 300.
      p[0] = static_cast<uint8_t>((x + xOffset) >> 8);
      p[1] = static_cast<uint8_t>(x + xOffset);
      p[2] = static_cast<uint8_t>(y);
    }
  }
  // Saved as BMP under the path the caller gives, which the loader later reads from Data01.
  SDL_SaveBMP(sheet, path.c_str());
  SDL_FreeSurface(sheet);
}

// An inclusive range of image numbers, all cut at the same width and height.
struct CellRange {
  int first;
  int last;
  int width;
  int height;
};

// Entries from 5001 up have the sizes of whole sheets in kSheetSizes. The 360 background tiles
// appear as 4001 to 4360.
constexpr CellRange kExpectedCells[] = {
    {1, 2, 640, 480},     {3, 3, 224, 32},      {4, 5, 32, 32},      {6, 6, 320, 32},     {7, 7, 224, 32},
    {8, 8, 32, 32},       {10, 19, 16, 32},     {21, 24, 96, 32},    {25, 25, 32, 32},    {26, 26, 384, 96},
    {27, 27, 32, 32},     {101, 105, 160, 288}, {151, 151, 640, 480}, {201, 226, 16, 32}, {230, 239, 16, 32},
    {501, 503, 48, 48},   {506, 506, 48, 48},   {511, 519, 48, 48},  {1001, 1001, 32, 32}, {1002, 1002, 96, 96},
    {1005, 1010, 48, 192}, {1011, 1017, 96, 96}, {1021, 1028, 96, 96}, {1031, 1035, 64, 64}, {1041, 1055, 32, 32},
    {1101, 1109, 32, 32}, {1111, 1114, 32, 32}, {1301, 1302, 64, 64}, {1311, 1312, 256, 256}, {1313, 1313, 320, 32},
    {2001, 2001, 32, 32}, {2011, 2020, 32, 32}, {2021, 2023, 64, 64}, {2031, 2033, 96, 96}, {2041, 2041, 64, 64},
    {2101, 2101, 192, 256}, {2111, 2111, 64, 64}, {2116, 2116, 64, 64}, {2121, 2123, 48, 48},
    {2131, 2131, 256, 128}, {2141, 2143, 48, 48}, {2151, 2151, 320, 320}, {4001, 4360, 32, 32},
    {5001, 5001, 640, 480}, {5002, 5002, 640, 480}, {5003, 5003, 576, 480}, {5004, 5004, 640, 288},
    {5005, 5005, 160, 288}, {5021, 5021, 432, 144}, {5031, 5031, 448, 320}, {5036, 5036, 576, 192},
    {5037, 5037, 576, 416}, {5038, 5038, 512, 256}, {5041, 5041, 288, 320}, {5042, 5042, 576, 448},
    {5051, 5051, 416, 64}, {5052, 5052, 640, 480}, {5071, 5071, 768, 480},
};

// Stage 3's highest x becomes 767 + 1000 = 1767. That still fits in the 16 bits that red and green
// carry.
constexpr int kStageThreeOffset = 1000;

class ImagesTest : public HeadlessKitTest {
 protected:
  void SetUp() override {
    HeadlessKitTest::SetUp();
    dir_ = std::make_unique<ScratchDir>("sheets");
    std::filesystem::create_directories(dir_->path() / "Data01");
    for (const SheetSize& sheet : kSheetSizes) {
      WritePositionSheet(dir_->File(std::string("Data01/") + sheet.name + ".bmp"), sheet.width, sheet.height);
    }
    // Stage 3's tiles tell themselves apart from stage 1's by their x.
    WritePositionSheet(dir_->File("Data01/VTN_BackGround03.bmp"), 768, 480, kStageThreeOffset);
    previous_ = std::filesystem::current_path();
    // The working directory moves to the scratch directory, so the loader finds Data01 relative to
    // it. TearDown moves it back.
    std::filesystem::current_path(dir_->path());
    // Clearing every handle stops numbers left over from another test from breaking the
    // every-other-number-is-zero check.
    std::fill(std::begin(Images), std::end(Images), 0);
    SetTransparentColor(0, 255, 0);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    HeadlessKitTest::TearDown();
  }

  // The sheet position the image's first pixel came from.
  static std::pair<int, int> SourceOf(int number) {
    SetDrawTarget(OffscreenImage);
    // Clearing first means an image that draws nothing leaves no stale pixel behind.
    ClearTarget();
    DrawImage(0, 0, Images[number], 0);
    SetDrawTarget(kBackBuffer);
    DrawImage(0, 0, OffscreenImage, 0);
    const uint32_t pixel = KitBackBufferPixels()[0];
    // The read pixel is taken as 0xRRGGBB in its low 24 bits. Red and green together rebuild x,
    // and blue gives y modulo 256.
    return {static_cast<int>(((pixel >> 16) & 0xFF) << 8 | ((pixel >> 8) & 0xFF)), static_cast<int>(pixel & 0xFF)};
  }

  std::unique_ptr<ScratchDir> dir_;
  std::filesystem::path previous_;
};

TEST_F(ImagesTest, EveryListedNumberHoldsACutOfItsSizeAndEveryOtherNumberZero) {
  LoadAllImages();
  std::set<int> listed;
  for (const CellRange& range : kExpectedCells) {
    for (int number = range.first; number <= range.last; ++number) {
      SCOPED_TRACE(number);
      listed.insert(number);
      int width = 0, height = 0;
      ASSERT_EQ(GetImageSize(Images[number], &width, &height), 0);
      EXPECT_EQ(width, range.width);
      EXPECT_EQ(height, range.height);
    }
  }
  // Every number not in kExpectedCells, across the whole table, must stay an empty handle.
  for (int number = 0; number < kImageCount; ++number) {
    if (listed.count(number) == 0) {
      EXPECT_EQ(Images[number], 0) << number;
    }
  }
}

TEST_F(ImagesTest, CellsComeFromTheirSheetPositions) {
  LoadAllImages();
  struct Case {
    int number;
    int x;
    int y;
  };
  // Tiles are cut twelve across and fifteen down in the left 384 columns first, then the right
  // half. So 4012 sits at (352, 0), 4013 at (0, 32), 4180 at (352, 448) and 4181 at (384, 0). The
  // y values are given in full.
  const Case cases[] = {{19, 144, 64},   {26, 0, 384},    {27, 128, 32},   {104, 480, 0},   {226, 400, 0},
                        {239, 144, 32},  {519, 384, 96},  {1010, 368, 0},  {1017, 0, 96},   {1035, 256, 64},
                        {1055, 128, 384}, {1109, 64, 288}, {1114, 96, 256}, {1313, 128, 192}, {2015, 0, 0},
                        {2020, 160, 0},  {2143, 96, 304}, {2151, 256, 128}, {4001, 0, 0},    {4012, 352, 0},
                        {4013, 0, 32},   {4180, 352, 448}, {4181, 384, 0},  {4360, 736, 448}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const auto [x, y] = SourceOf(c.number);
    EXPECT_EQ(x, c.x);
    // Blue holds only y's low byte. For example, case 26's y of 384 is compared as 128.
    EXPECT_EQ(y, c.y % 256);
  }
}

TEST_F(ImagesTest, StageTilesReplaceTheBackgroundAndAMissingSheetLeavesDeadHandles) {
  LoadAllImages();
  const int stageOneTile = Images[4001];
  LoadStageTiles(3);
  EXPECT_NE(Images[4001], stageOneTile);
  int width = 0;
  // GetImageSize returns -1 for a handle that has been freed.
  EXPECT_EQ(GetImageSize(stageOneTile, &width, nullptr), -1);  // freed
  EXPECT_EQ(GetImageSize(Images[4360], &width, nullptr), 0);
  LoadStageTiles(2);  // no such sheet in the fixture
  // When the stage sheet cannot be loaded, both the whole-sheet number and the tile numbers hold
  // -1.
  EXPECT_EQ(Images[5071], -1);
  EXPECT_EQ(Images[4001], -1);
  SetDrawTarget(kBackBuffer);
  DrawSprite(4001, 10, 10);
  // The alpha byte is masked off. Index 10 × 640 + 10 is pixel (10, 10) of the 640-wide back
  // buffer, which stays black because the dead handle draws nothing.
  EXPECT_EQ(KitBackBufferPixels()[10 * 640 + 10] & 0xFFFFFF, 0u);
}

// As after a display-mode switch: every handle is new, the stage 1 tiles are back, and
// nothing loaded before is released.
TEST_F(ImagesTest, LoadingAllImagesAgainGivesFreshHandlesAndTheStageOneTiles) {
  LoadAllImages();
  const std::vector<int> first(std::begin(Images), std::end(Images));
  LoadStageTiles(3);
  const std::vector<int> stageThree(std::begin(Images), std::end(Images));
  // Confirms stage 3 tiles were really loaded, so the checks below prove the reload replaced them.
  ASSERT_EQ(SourceOf(4001).first, kStageThreeOffset);
  LoadAllImages();
  for (const CellRange& range : kExpectedCells) {
    for (int number = range.first; number <= range.last; ++number) {
      SCOPED_TRACE(number);
      EXPECT_GT(Images[number], 0);
      EXPECT_NE(Images[number], first[number]);
      EXPECT_NE(Images[number], stageThree[number]);
    }
  }
  int width = 0;
  // A size of 0 here means the old handle still answers, so the reload did not free it.
  EXPECT_EQ(GetImageSize(stageThree[4001], &width, nullptr), 0) << "released";
  EXPECT_EQ(GetImageSize(first[1], &width, nullptr), 0) << "released";
  EXPECT_EQ(SourceOf(4001), std::make_pair(0, 0));
  // 448 is compared modulo 256, as 192.
  EXPECT_EQ(SourceOf(4360), std::make_pair(736, 448 % 256));
  // 5071 shows BackGround01's origin again, not the stage 3 x of 1000.
  EXPECT_EQ(SourceOf(5071), std::make_pair(0, 0));
}

TEST(SpriteDrawingTest, RotatedSpritesAreCentredAndPositionsTruncateTowardZero) {
  // This test does not use the fixture. It keeps the three table entries it changes and puts them
  // back at the end.
  const int saved[3] = {Images[1011], Images[1], Images[8]};
  Images[1011] = 0;
  Images[1] = 0;
  Images[8] = 0;
  KitSetHeadless(true);
  ASSERT_EQ(KitInit(), 0);
  // 96 by 96 matches the size that number 1011 is cut to.
  const int image96 = MakeOffscreen(96, 96);
  Images[1011] = image96;
  KitStartRecording();
  // The top-left corner passed is (152, 102). The recorded centre, (200, 150), adds half of 96 to
  // each coordinate.
  DrawSpriteRotated(1011, 200.0f - 48, 150.0f - 48, 90, 1.5);
  DrawSprite(1011, -3.7f, 5.9f);
  DrawSpriteStretched(1011, 10.5f, -0.5f, 20, 30);
  KitStopRecording();
  const auto& calls = KitRecordedCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].operation, "DrawImageRotated");
  ASSERT_EQ(calls[0].args.size(), 7u);
  EXPECT_EQ(calls[0].args[0], 200);
  EXPECT_EQ(calls[0].args[1], 150);
  EXPECT_EQ(calls[0].args[2], 1.5);
  // The expected angle is the same conversion, 90 × 3.1415 / 180 in radians, done by the test
  // itself.
  EXPECT_DOUBLE_EQ(calls[0].args[3], 90 * 3.1415 / 180);
  EXPECT_EQ(calls[0].args[5], 1);  // transparent
  EXPECT_EQ(calls[0].args[6], 0);  // no flip
  // A plain draw records x, y, handle and the transparency flag. -3.7 truncates to -3 and 5.9 to
  // 5.
  EXPECT_EQ(calls[1].args, (std::vector<double>{-3, 5, double(image96), 1}));
  // Stretching records left, top, right and bottom, each truncated. 10.5 + 20 = 30.5 gives 30, and
  // -0.5 + 30 = 29.5 gives 29.
  EXPECT_EQ(calls[2].args, (std::vector<double>{10, 0, 30, 29, double(image96), 1}));
  KitEnd();
  Images[1011] = saved[0];
  Images[1] = saved[1];
  Images[8] = saved[2];
}

// A new off-screen image is opaque black, whether it is first drawn on or drawn from, and
// keeps what is drawn on it.
TEST(OffscreenImageTest, StartsOpaqueBlackWhetherFirstDrawnOnOrFrom) {
  KitSetHeadless(true);
  ASSERT_EQ(KitInit(), 0);
  const int readFirst = MakeOffscreen(8, 4);
  const int drawnFirst = MakeOffscreen(8, 4);
  ConstPixelView view;
  ASSERT_TRUE(KitImagePixels(readFirst, &view));
  // 0xFF000000 is full alpha with zero colour, in every one of the 32 pixels of an image that has
  // only been read.
  for (int i = 0; i < 8 * 4; ++i) ASSERT_EQ(view.pixels[i], 0xFF000000u) << i;

  ASSERT_EQ(SetDrawTarget(drawnFirst), 0);
  DrawRectangle(2, 1, 4, 3, MakeColor(255, 255, 255), 1);
  SetDrawTarget(kBackBuffer);
  ASSERT_TRUE(KitImagePixels(drawnFirst, &view));
  // Two pixels inside the rectangle and two corners of the image outside it are checked.
  EXPECT_EQ(view.pixels[1 * 8 + 2], 0xFFFFFFFFu);
  EXPECT_EQ(view.pixels[2 * 8 + 3], 0xFFFFFFFFu);
  EXPECT_EQ(view.pixels[0], 0xFF000000u);
  EXPECT_EQ(view.pixels[3 * 8 + 7], 0xFF000000u);
  KitEnd();
}

}  // namespace
