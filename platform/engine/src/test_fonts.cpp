// Font objects for tests, made as the host makes those of a text call.
#include <plat/engine_test.h>

#include "device_fonts.h"

namespace plat {

FONTOBJ* CreateTestDeviceFont(const IFIMETRICS* ifi, ULONG face, double pixels, double angle) {
  auto font = engine::MakeDeviceFont(ifi, face, pixels, angle, SIZE{600, 600});
  return font ? &font.release()->fo : nullptr;
}

FONTOBJ* CreateTestTrueTypeFont(const char* file, double pixels, double angle) {
  auto font = engine::OpenFont(file, pixels, angle, SIZE{600, 600});
  return font ? &font.release()->fo : nullptr;
}

void DeleteTestFont(FONTOBJ* font) { delete engine::Impl(font); }

}  // namespace plat
