// The interface colours: cool steel and cyan with orange accents, near-black outlines.
#pragma once

#include "tools/common/canvas.h"

namespace screens::palette {

using content::Rgb;

constexpr Rgb kOutline{6, 12, 30};
constexpr Rgb kSteelDeep{18, 28, 46};
constexpr Rgb kSteelDark{30, 44, 68};
constexpr Rgb kSteel{58, 80, 112};
constexpr Rgb kSteelLight{112, 140, 178};
constexpr Rgb kSteelShine{188, 210, 236};
constexpr Rgb kGlassDeep{5, 9, 20};
constexpr Rgb kGlass{10, 20, 40};
constexpr Rgb kCyan{70, 210, 255};
constexpr Rgb kCyanDim{30, 110, 160};
constexpr Rgb kCyanPale{190, 245, 255};
constexpr Rgb kOrange{255, 150, 40};
constexpr Rgb kOrangeLight{255, 214, 130};
constexpr Rgb kOrangeDeep{200, 80, 16};
constexpr Rgb kWhite{255, 255, 255};

}  // namespace screens::palette
