// Where every sprite lives: the sheets and the cells cut from them. The game cuts its
// sprites by these tables and the content generator paints its sheets by them.
#pragma once

namespace image_table {

// The number is how the cuts name the sheet to cut from.
struct SheetEntry {
  int number;
  const char* path;
};

inline constexpr SheetEntry kSheets[] = {
    {5001, "Data01/VTN_Title.bmp"},        {5002, "Data01/VTN_MainFrame01.bmp"},
    {5003, "Data01/VTN_System01.bmp"},     {5004, "Data01/VTN_Stand01.bmp"},
    {5005, "Data01/VTN_Stand02.bmp"},      {5021, "Data01/VTN_Character01.bmp"},
    {5031, "Data01/VTN_Shot01.bmp"},       {5036, "Data01/VTN_Effect01.bmp"},
    {5037, "Data01/VTN_Effect02.bmp"},     {5038, "Data01/VTN_Effect03.bmp"},
    {5041, "Data01/VTN_Enemy01.bmp"},      {5042, "Data01/VTN_Enemy02.bmp"},
    {5051, "Data01/VTN_Strings01.bmp"},    {5052, "Data01/VTN_WeaponStand01.bmp"},
    {5071, "Data01/VTN_BackGround01.bmp"},
};

// These names repeat the numbers in kSheets. kCuts names its sheets through them, so each must
// match its kSheets entry.
inline constexpr int kTitle = 5001, kMainFrame = 5002, kSystem = 5003, kStand1 = 5004, kStand2 = 5005,
              kCharacter = 5021, kShot = 5031, kEffect1 = 5036, kEffect2 = 5037, kEffect3 = 5038,
              kEnemy1 = 5041, kEnemy2 = 5042, kStrings = 5051, kWeaponStand = 5052, kBackground = 5071;

// A strip of cells on one row: image n is the cell at x + (n - first) * width.
struct CutEntry {
  // first and last are inclusive; a single image has first equal to last.
  int first;
  int last;
  int sheet;
  // x and y give the top-left corner of the strip's first cell in the sheet.
  int x;
  int y;
  // width is also the step between cells along the row.
  int width;
  int height;
};

// In the entry for images 1101 to 1103, image 1103 lies at x 0 + 2 * 32 = 64, y 128. Strips may
// overlap: 2015 cuts the same 32 by 32 cell at (0, 0) of the first enemy sheet as 2001.
inline constexpr CutEntry kCuts[] = {
    {1, 1, kTitle, 0, 0, 640, 480},          {2, 2, kMainFrame, 0, 0, 640, 480},
    {3, 3, kSystem, 0, 0, 224, 32},          {4, 5, kSystem, 0, 32, 32, 32},
    {6, 6, kSystem, 256, 0, 320, 32},        {7, 7, kSystem, 256, 32, 224, 32},
    {8, 8, kSystem, 160, 32, 32, 32},        {10, 19, kSystem, 0, 64, 16, 32},
    {21, 21, kSystem, 0, 96, 96, 32},        {22, 22, kSystem, 0, 128, 96, 32},
    {23, 23, kSystem, 0, 160, 96, 32},       {24, 24, kSystem, 0, 192, 96, 32},
    {25, 25, kSystem, 64, 32, 32, 32},       {26, 26, kSystem, 0, 384, 384, 96},
    {27, 27, kSystem, 128, 32, 32, 32},      {101, 104, kStand1, 0, 0, 160, 288},
    {105, 105, kStand2, 0, 0, 160, 288},     {151, 151, kWeaponStand, 0, 0, 640, 480},
    {201, 226, kStrings, 0, 0, 16, 32},      {230, 239, kStrings, 0, 32, 16, 32},
    {501, 503, kCharacter, 0, 0, 48, 48},    {506, 506, kCharacter, 0, 48, 48, 48},
    {511, 519, kCharacter, 0, 96, 48, 48},   {1001, 1001, kShot, 0, 0, 32, 32},
    {1002, 1002, kShot, 0, 32, 96, 96},      {1005, 1010, kShot, 128, 0, 48, 192},
    {1011, 1016, kEffect1, 0, 0, 96, 96},    {1017, 1017, kEffect1, 0, 96, 96, 96},
    {1021, 1026, kEffect2, 0, 128, 96, 96},  {1027, 1028, kEffect2, 0, 224, 96, 96},
    {1031, 1035, kEffect2, 0, 64, 64, 64},   {1041, 1045, kEffect2, 0, 320, 32, 32},
    {1046, 1050, kEffect2, 0, 352, 32, 32},  {1051, 1055, kEffect2, 0, 384, 32, 32},
    {1101, 1103, kShot, 0, 128, 32, 32},     {1104, 1106, kShot, 0, 160, 32, 32},
    {1107, 1109, kShot, 0, 288, 32, 32},     {1111, 1114, kShot, 0, 256, 32, 32},
    {1301, 1302, kEffect2, 0, 0, 64, 64},    {1311, 1312, kEffect3, 0, 0, 256, 256},
    {1313, 1313, kShot, 128, 192, 320, 32},  {2001, 2001, kEnemy1, 0, 0, 32, 32},
    {2011, 2011, kEnemy1, 0, 32, 32, 32},    {2012, 2014, kEnemy1, 0, 64, 32, 32},
    {2015, 2020, kEnemy1, 0, 0, 32, 32},     {2021, 2023, kEnemy1, 0, 96, 64, 64},
    {2031, 2033, kEnemy1, 0, 160, 96, 96},   {2041, 2041, kEnemy1, 0, 256, 64, 64},
    {2101, 2101, kEnemy2, 0, 0, 192, 256},   {2111, 2111, kEnemy2, 192, 0, 64, 64},
    {2116, 2116, kEnemy2, 192, 64, 64, 64},  {2121, 2123, kEnemy2, 0, 256, 48, 48},
    {2131, 2131, kEnemy2, 256, 0, 256, 128}, {2141, 2143, kEnemy2, 0, 304, 48, 48},
    {2151, 2151, kEnemy2, 256, 128, 320, 320},
};

// Two half rows of 12 tiles make a row of 24, and 15 such rows give the 360 tiles numbered 4001 to
// 4360.
inline constexpr int kTilesPerHalfRow = 12;
inline constexpr int kTileRows = 15;
// A half row is 12 * 32 = 384 pixels wide.
inline constexpr int kTileSize = 32;
inline constexpr int kFirstTile = 4001;
inline constexpr int kTileCount = 360;

// There are six background sheets. Only the first also appears in kSheets, as number 5071.
inline constexpr const char* kStageSheets[6] = {
    "Data01/VTN_BackGround01.bmp", "Data01/VTN_BackGround02.bmp", "Data01/VTN_BackGround03.bmp",
    "Data01/VTN_BackGround04.bmp", "Data01/VTN_BackGround05.bmp", "Data01/VTN_BackGround06.bmp",
};

}  // namespace image_table
