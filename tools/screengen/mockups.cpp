// The preview pictures: font samples, the HUD over a stand-in play field, the title and
// select screens with their captions, conversations and overlays, zoomed details.
#include "tools/screengen/mockups.h"

#include <string>
#include <vector>

#include "facts/image_table.h"
#include "tools/screengen/lettering.h"
#include "tools/screengen/mockup_drawing.h"
#include "tools/screengen/paint.h"

namespace screens {

namespace {

bool WriteFontSample(const SheetSet& sheets, const std::string& folder) {
  Canvas picture = content::MakeCanvas(420, 220, Rgb{10, 14, 26});
  const char* lines[] = {"ABCDEFGHIJKLM",    "NOPQRSTUVWXYZ",          "0123456789", "PUSH Z BUTTON", "RETURN TO TITLE",
                         "SUBWEAPON SELECT", "GAMEOVER  RANK IN NO 10"};
  int y = 10;
  for (const char* line : lines) {
    DrawMenuText(picture, sheets, 20, y + kMenuGlyphRaise, line);
    y += 30;
  }
  bool written = WriteZoomed(picture, 3, folder + "/font_sample.png");
  const Canvas& font = sheets.at(image_table::kStrings);
  // The write is evaluated before && written, so every file is still attempted after a failure,
  // and written ends false if any one of them failed.
  written = WriteZoomed(Crop(font, Rect{0, 0, 208, 64}), 5, folder + "/font_zoom_a_m.png") && written;
  written = WriteZoomed(Crop(font, Rect{208, 0, 208, 64}), 5, folder + "/font_zoom_n_z.png") && written;
  const Canvas& system = sheets.at(image_table::kSystem);
  written = WriteZoomed(Crop(system, Rect{0, 32, 200, 64}), 5, folder + "/system_zoom_pieces.png") && written;
  return written;
}

// A stand-in for the scrolling stage: a dark blue field with a few stars.
void PaintStandInField(Canvas& picture) {
  // Only the play area, x 32 to 415 and y 16 to 463, is filled; t goes from 0 at the top to just
  // under 1 at the bottom, moving from the first colour toward the second.
  for (int y = 16; y < 464; ++y) {
    for (int x = 32; x < 416; ++x) {
      const float t = (y - 16) / 448.0f;
      Rgb colour = content::Mix(Rgb{14, 26, 52}, Rgb{8, 12, 28}, t);
      if (content::Hash01(x, y, 5) > 0.996f) colour = Rgb{180, 200, 230};
      picture.At(x, y) = colour;
    }
  }
}

// Always nine digits with leading zeros, 12 pixels apart from x 522, using digit images 10 to 19:
// 12345600 draws 012345600. The % 10 keeps one digit per step, so values of a billion or more lose
// their top digits.
void DrawHudDigits(Canvas& picture, const SheetSet& sheets, int value, int y) {
  int divisor = 100000000;
  for (int k = 0; k < 9; ++k) {
    DrawImage(picture, sheets, 10 + (value / divisor) % 10, 522 + 12 * k, y);
    divisor /= 10;
  }
}

void DrawSlashCount(Canvas& picture, const SheetSet& sheets, int count) {
  const std::string digits = std::to_string(count);
  const int n = static_cast<int>(digits.size());
  // Right-aligned so that the last digit's cell starts at 568: 125 starts at 544, and 0 draws a
  // single digit at 568.
  for (int k = 0; k < n; ++k) DrawImage(picture, sheets, 10 + (digits[k] - '0'), 580 - 12 * n + 12 * k, 170);
}

// The gauges and the HUD as the play scene draws them, over a stand-in play field.
Canvas MakeHudPicture(const SheetSet& sheets, const char* difficulty, int difficultyX, int lives) {
  Canvas picture = content::MakeCanvas(640, 480, Rgb{0, 0, 0});
  PaintStandInField(picture);
  // Gauge ends and stretched bars go on first and the frame, image 2, after them: its non-green
  // pixels cover whatever lies beneath, so the gauges show only where the frame is key green or
  // does not reach.
  DrawImage(picture, sheets, 3, 20, 427);
  DrawImageStretched(picture, sheets, 4, 34, 427, 34 + 160, 459);
  DrawImage(picture, sheets, 7, 20, 441);
  // 3 * 37 + 37 / 3 is 111 + 12, so this bar spans x 34 to 156.
  DrawImageStretched(picture, sheets, 8, 34, 441, 34 + 3 * 37 + 37 / 3, 473);
  DrawImage(picture, sheets, 6, 64, 21);
  DrawImageStretched(picture, sheets, 4, 74, 21, 74 + 210, 53);
  DrawImage(picture, sheets, 2, 0, 0);
  DrawMenuText(picture, sheets, difficultyX, 20, difficulty);
  DrawImage(picture, sheets, 21, 420, 50);
  DrawImage(picture, sheets, 22, 420, 80);
  DrawImage(picture, sheets, 24, 420, 140);
  DrawImage(picture, sheets, 23, 420, 170);
  DrawHudDigits(picture, sheets, 12345600, 50);
  DrawHudDigits(picture, sheets, 987650, 80);
  DrawSlashCount(picture, sheets, 125);
  // Life icons sit 12 pixels apart from x 500; ten of them reach x 608.
  for (int i = 0; i < lives; ++i) DrawImage(picture, sheets, 25, 500 + 12 * i, 140);
  return picture;
}

bool WriteHudMockups(const SheetSet& sheets, const std::string& folder) {
  const Canvas normal = MakeHudPicture(sheets, "NORMAL", 490, 3);
  const Canvas full = MakeHudPicture(sheets, "HARD", 505, 10);
  Canvas panel = content::MakeCanvas(224 * 2, 480);
  content::Paste(panel, full, -416, 0, false);
  bool written = content::WritePng(normal, folder + "/mock_hud.png");
  Canvas panelZoom = content::MakeCanvas(224, 240);
  // Pasting at -416 copies the HUD side of the HARD picture, x 416 to 639 and y 0 to 239.
  content::Paste(panelZoom, full, -416, 0, false);
  written = WriteZoomed(panelZoom, 3, folder + "/mock_hud_panel_zoom.png") && written;
  Canvas gaugeZoom = content::MakeCanvas(260, 60);
  // Copies the region x 10 to 269, y 420 to 479 of the NORMAL picture, where the two lower gauges
  // lie.
  content::Paste(gaugeZoom, normal, -10, -420, false);
  written = WriteZoomed(gaugeZoom, 4, folder + "/mock_hud_gauges_zoom.png") && written;
  return written;
}

// The title's two menu pages: "PUSH Z BUTTON", then the main menu with the cursor.
bool WriteTitleMockups(const SheetSet& sheets, const std::string& folder) {
  Canvas press = content::MakeCanvas(640, 480);
  DrawImage(press, sheets, 1, 0, 0);
  DrawMenuText(press, sheets, 220, 350, "PUSH Z BUTTON");
  Canvas menu = content::MakeCanvas(640, 480);
  DrawImage(menu, sheets, 1, 0, 0);
  const char* items[] = {"START", "CONFIG", "RANKING", "EXIT"};
  // Menu rows sit 30 pixels apart from y 320; the cursor's y uses the same 30-pixel step, two rows
  // down from 284.
  for (int i = 0; i < 4; ++i) DrawMenuText(menu, sheets, 270, 320 + 30 * i, items[i]);
  DrawImage(menu, sheets, 27, 230, 284 + 30 * 2);
  bool written = content::WritePng(press, folder + "/mock_title_press.png");
  written = content::WritePng(menu, folder + "/mock_title_menu.png") && written;
  // Doubles a 520 by 150 region of the menu picture starting at (60, 40).
  written = WriteZoomed(Crop(menu, Rect{60, 40, 520, 150}), 2, folder + "/mock_title_logo_zoom.png") && written;
  return written;
}

// All five portraits side by side, doubled, on a mid-grey ground.
bool WritePortraitMockups(const SheetSet& sheets, const std::string& folder) {
  Canvas row = content::MakeCanvas(5 * 168, 296, Rgb{70, 76, 90});
  // Portraits 101 to 105 each take a 168-pixel slot with a 4-pixel inset; the row is written
  // doubled, and each slot is cropped and written again tripled.
  for (int i = 0; i < 5; ++i) DrawImage(row, sheets, 101 + i, 4 + 168 * i, 4);
  bool written = WriteZoomed(row, 2, folder + "/mock_portraits.png");
  for (int i = 0; i < 5; ++i) {
    written = WriteZoomed(Crop(row, Rect{168 * i, 0, 168, 296}), 3,
                          folder + "/mock_portrait_" + std::to_string(101 + i) + ".png") &&
              written;
  }
  return written;
}

// Both pages of the select screen with their captions and the cursor on the second item.
bool WriteSelectMockups(const SheetSet& sheets, const std::string& folder) {
  struct Page {
    const char* title;
    const char* first;
    const char* second;
    const char* file;
  };
  const Page pages[] = {{"SUBWEAPON SELECT", "TYPE-A", "TYPE-B", "/mock_select_weapon.png"},
                        {"STYLE SELECT", "OFFENSIVE", "DEFENSIVE", "/mock_select_style.png"}};
  bool written = true;
  for (const Page& page : pages) {
    Canvas screen = content::MakeCanvas(640, 480, Rgb{0, 0, 0});
    DrawImage(screen, sheets, 151, 0, 0);
    DrawMenuText(screen, sheets, 80, 100, page.title);
    DrawMenuText(screen, sheets, 100, 190, page.first);
    DrawMenuText(screen, sheets, 100, 220, page.second);
    DrawImage(screen, sheets, 27, 70, 158 + 30 * 2);
    written = content::WritePng(screen, folder + page.file) && written;
  }
  return written;
}

// Stand-in rows of conversation text, white, where the game writes them.
void DrawConversationRows(Canvas& picture, const std::vector<std::string>& rows) {
  const LetterStyle white{Rgb{255, 255, 255}, Rgb{255, 255, 255}, Rgb{230, 236, 245}, Rgb{10, 14, 30}};
  for (size_t k = 0; k < rows.size(); ++k) {
    // Uses the HUD labels' glyph box and 9-pixel advance; rows step 20 from y 375, so the three
    // rows sit at 375, 395 and 415.
    PaintWord(picture, 46, 354 + 20 * static_cast<int>(k + 1) + 1, rows[k], GlyphBox{1, 1, 7, 12, 2}, 9, white);
  }
}

// A conversation frame: play field, HUD, the two portraits and the text window.
bool WriteConversationMockups(const SheetSet& sheets, const std::string& folder) {
  bool written = true;
  // Makes four pictures, the fixed left portrait 101 facing each of 102 to 105 in turn; only the
  // first also gets the zoomed text window.
  for (int right = 102; right <= 105; ++right) {
    Canvas picture = MakeHudPicture(sheets, "NORMAL", 490, 3);
    DrawImage(picture, sheets, 101, 48, 82);
    DrawImage(picture, sheets, right, 240, 82);
    DrawImage(picture, sheets, 26, 32, 366);
    DrawConversationRows(picture, {"NAME", "  LINE OF SPEECH ONE", "  LINE OF SPEECH TWO"});
    written = content::WritePng(picture, folder + "/mock_talk_" + std::to_string(right) + ".png") && written;
    if (right == 102)
      written =
          WriteZoomed(Crop(picture, Rect{20, 340, 410, 140}), 3, folder + "/mock_talk_window_zoom.png") && written;
  }
  return written;
}

// The pause overlay: black field, HUD, captions and cursor.
bool WriteOverlayMockup(const SheetSet& sheets, const std::string& folder) {
  // Builds the HUD panel by hand instead of calling MakeHudPicture, leaving out the play field and
  // gauges, with one life and a slash count of 0.
  Canvas picture = content::MakeCanvas(640, 480, Rgb{0, 0, 0});
  DrawImage(picture, sheets, 2, 0, 0);
  DrawMenuText(picture, sheets, 490, 20, "NORMAL");
  DrawImage(picture, sheets, 21, 420, 50);
  DrawImage(picture, sheets, 22, 420, 80);
  DrawImage(picture, sheets, 24, 420, 140);
  DrawImage(picture, sheets, 23, 420, 170);
  DrawHudDigits(picture, sheets, 4560, 50);
  DrawHudDigits(picture, sheets, 4560, 80);
  DrawSlashCount(picture, sheets, 0);
  DrawImage(picture, sheets, 25, 500, 140);
  DrawMenuText(picture, sheets, 80, 210, "PAUSE");
  DrawMenuText(picture, sheets, 80, 300, "CONTINUE");
  DrawMenuText(picture, sheets, 80, 330, "RESTART");
  DrawMenuText(picture, sheets, 80, 360, "RETURN TO TITLE");
  DrawImage(picture, sheets, 27, 40, 268 + 30);
  return content::WritePng(picture, folder + "/mock_pause.png");
}

// The ranking screen: font captions beside rows of HUD digits.
bool WriteRankingMockup(const SheetSet& sheets, const std::string& folder) {
  Canvas picture = content::MakeCanvas(640, 480, Rgb{0, 0, 0});
  DrawMenuText(picture, sheets, 275, 30, "NORMAL");
  DrawMenuText(picture, sheets, 240, 60, "SCORE RANKING");
  const char* places[] = {"1ST", "2ND", "3RD", "4TH", "5TH", "6TH", "7TH", "8TH", "9TH", "10TH"};
  for (int place = 0; place < 10; ++place) {
    DrawMenuText(picture, sheets, 220, 120 + 30 * place, places[place]);
    // Each place gets 9876540 / (place + 1): 3292180 for third place and 987654 for tenth. The
    // digit is score / divisor and score then keeps only the remainder, so each step yields 0 to 9
    // while score stays under a billion.
    int score = 9876540 / (place + 1), divisor = 100000000;
    for (int k = 0; k < 9; ++k) {
      // Digits at y 115 + 30 * place line up with captions given 120, which DrawMenuText raises by
      // 4 to 116.
      DrawImage(picture, sheets, 10 + score / divisor, 300 + 12 * k, 115 + 30 * place);
      score %= divisor;
      divisor /= 10;
    }
  }
  return content::WritePng(picture, folder + "/mock_ranking.png");
}

}  // namespace

// Runs every preview group even after one fails, using the same ordering as inside each writer;
// main prints one message for a false result.
bool WriteMockups(const SheetSet& sheets, const std::string& folder) {
  bool written = WriteFontSample(sheets, folder);
  written = WriteHudMockups(sheets, folder) && written;
  written = WriteTitleMockups(sheets, folder) && written;
  written = WritePortraitMockups(sheets, folder) && written;
  written = WriteSelectMockups(sheets, folder) && written;
  written = WriteConversationMockups(sheets, folder) && written;
  written = WriteOverlayMockup(sheets, folder) && written;
  written = WriteRankingMockup(sheets, folder) && written;
  return written;
}

}  // namespace screens
