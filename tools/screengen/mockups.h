// Preview pictures that put the generated pieces where the game draws them.
#pragma once

#include <map>
#include <string>

#include "tools/common/canvas.h"

namespace screens {

// The painted sheets by sheet number.
using SheetSet = std::map<int, content::Canvas>;

bool WriteMockups(const SheetSet& sheets, const std::string& folder);

}  // namespace screens
