// The pieces of the system sheet, each painted into its own cell.
#pragma once

#include "tools/common/canvas.h"

namespace screens {

// Rows of a gauge cell that the bar fills; the frames leave this band open as a track.
constexpr int kGaugeBarTop = 8;
constexpr int kGaugeBarRows = 8;

void PaintGauges(content::Canvas& sheet);        // images 3 to 8
void PaintHudLettering(content::Canvas& sheet);  // digits 10 to 19, labels 21 to 24
void PaintLifeIcon(content::Canvas& sheet);      // image 25
void PaintMenuCursor(content::Canvas& sheet);    // image 27
void PaintTextWindow(content::Canvas& sheet);    // image 26

}  // namespace screens
