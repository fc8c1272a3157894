// Font objects of a renderer's device fonts: the renderer's own IFIMETRICS,
// the face number it reported, and the transform from its notional units to
// device pixels at the requested size and angle. No glyphs: the renderer
// draws device fonts itself.
#include <cmath>
#include <cstring>

#include "device_fonts.h"

namespace plat::engine {

std::unique_ptr<FontImpl> MakeDeviceFont(const IFIMETRICS* ifi, ULONG face, double pixels, double angle, SIZE dpi) {
  if (ifi == nullptr || ifi->cjThis < sizeof(IFIMETRICS) || ifi->fwdUnitsPerEm <= 0 || pixels <= 0) return nullptr;
  static ULONG uniq = 0x40000000;
  auto f = std::make_unique<FontImpl>();
  f->ifi.assign(reinterpret_cast<const BYTE*>(ifi), reinterpret_cast<const BYTE*>(ifi) + ifi->cjThis);
  f->pixels = pixels;
  f->angle = angle;
  f->fo.iUniq = ++uniq;
  f->fo.iFace = face;
  f->fo.cxMax = static_cast<ULONG>(std::lround(pixels * ifi->fwdMaxCharInc / ifi->fwdUnitsPerEm));
  f->fo.flFontType = FO_TYPE_DEVICE;
  f->fo.iFile = reinterpret_cast<ULONG_PTR>(f.get());
  f->fo.sizLogResPpi = dpi;
  f->fo.ulStyleSize = static_cast<ULONG>(std::lround(pixels * 72 / std::max<LONG>(1, dpi.cy)));
  const double scale = pixels / ifi->fwdUnitsPerEm, a = angle * M_PI / 180;
  f->xform.m = XFORML{FLOATL(scale * std::cos(a)), FLOATL(-scale * std::sin(a)), FLOATL(scale * std::sin(a)),
                      FLOATL(scale * std::cos(a)), 0, 0};
  return f;
}

}  // namespace plat::engine
