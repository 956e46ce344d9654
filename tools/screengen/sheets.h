// The sheets this generator paints, one function per sheet file.
#pragma once

#include "tools/common/canvas.h"

namespace screens {

content::Canvas MakeTitleSheet();        // VTN_Title.bmp: the title picture
content::Canvas MakeMainFrameSheet();    // VTN_MainFrame01.bmp: the frame around the play field
content::Canvas MakeSystemSheet();       // VTN_System01.bmp: gauges, digits, labels, window, cursor
content::Canvas MakeStandSheet1();       // VTN_Stand01.bmp: portraits 101 to 104
content::Canvas MakeStandSheet2();       // VTN_Stand02.bmp: portrait 105
content::Canvas MakeFontSheet();         // VTN_Strings01.bmp: the menu font
content::Canvas MakeWeaponStandSheet();  // VTN_WeaponStand01.bmp: the select screen

}  // namespace screens
