// The title picture: the ship climbing away from a planet at sunrise, the game's name in
// the sky above. The menu is written over the planet's dark face, in the lower middle.
#include <cmath>

#include "facts/image_table.h"
#include "tools/screengen/hero_ship.h"
#include "tools/screengen/logo.h"
#include "tools/screengen/sheets.h"
#include "tools/screengen/space_scenery.h"
#include "tools/screengen/ui_palette.h"

namespace screens {

namespace {

using namespace palette;

constexpr Rect kScreen{0, 0, 640, 480};

void PaintBackdrop(Canvas& title) {
  PaintSky(title, kScreen, SkyColours{Rgb{3, 5, 18}, Rgb{18, 26, 62}});
  PaintNebula(title, kScreen, NebulaLook{Rgb{150, 50, 170}, Rgb{30, 120, 190}, 1.3f, 21u});
  PaintStars(title, kScreen, 31u, 0.6f);
  const PlanetLook planet{320.0f, 1185.0f, 900.0f, Rgb{120, 200, 255}, Rgb{10, 16, 34}, Rgb{80, 180, 255}, 150.0f};
  PaintPlanet(title, planet);
  PaintSunFlare(title, 150.0f, 300.0f, 7.0f, Rgb{255, 210, 150});
}

// The accent under the name: an orange line tapering out to both sides.
void PaintUnderline(Canvas& title, int y) {
  for (int x = 70; x < 570; ++x) {
    const float fade = std::pow(1.0f - std::abs(x - 320.0f) / 250.0f, 0.7f);
    AddLight(title, x, y - 1, kOrangeLight, 0.5f * fade);
    AddLight(title, x, y, kOrange, 1.0f * fade);
    AddLight(title, x, y + 1, kOrangeDeep, 0.7f * fade);
    AddLight(title, x, y + 2, kOrangeDeep, 0.2f * fade);
  }
  PaintSunFlare(title, 320.0f, y + 0.5f, 2.2f, kOrangeLight);
}

}  // namespace

content::Canvas MakeTitleSheet() {
  Canvas title = content::MakeCanvas(kScreen.width, kScreen.height);
  PaintBackdrop(title);
  PaintHeroShip(title, ShipPose{505.0f, 215.0f, 1.05f, 32.0f, true});
  PaintLogo(title, "VORTANE", LogoLook{320, 58, 62, 86, 16, 71, 0.2f, 6});
  PaintUnderline(title, 170);
  return title;
}

}  // namespace screens
