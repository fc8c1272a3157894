// The device fonts of a printer DC, as the renderer describes them.
#include "printer.h"

namespace plat {

namespace {
// Lists a printer DC's device fonts by asking the renderer's DrvQueryFont for each face and
// copying names and weight out of the metrics. Names lie at byte offsets inside the metrics block,
// so reading stops at its end even without a terminator.
std::u16string NameAt(const IFIMETRICS* ifi, PTRDIFF offset) {
  if (offset <= 0 || static_cast<ULONG>(offset) >= ifi->cjThis) return {};
  const auto* text = reinterpret_cast<const char16_t*>(reinterpret_cast<const BYTE*>(ifi) + offset);
  const size_t room = (ifi->cjThis - static_cast<ULONG>(offset)) / 2;
  size_t n = 0;
  while (n < room && text[n]) ++n;
  return std::u16string(text, n);
}
}  // namespace

std::vector<DeviceFont> PrinterDeviceFonts(HDC handle) {
  std::vector<DeviceFont> fonts;
  engine::PrinterDc* dc = engine::FindPrinterDc(handle);
  if (!dc) return fonts;
  auto query = dc->renderer.Hook<PFN_DrvQueryFont>(INDEX_DrvQueryFont);
  if (!query) return fonts;
  // Faces count from 1. One without full metrics is skipped, so a list index is not a face number.
  for (ULONG face = 1; face <= dc->devInfo.cFonts; ++face) {
    ULONG_PTR id = 0;
    const IFIMETRICS* ifi = query(dc->pdev, 0, face, &id);
    if (!ifi || ifi->cjThis < sizeof(IFIMETRICS)) continue;
    fonts.push_back(DeviceFont{face, NameAt(ifi, ifi->dpwszFamilyName), NameAt(ifi, ifi->dpwszFaceName),
                               ifi->usWinWeight});
  }
  return fonts;
}

}  // namespace plat
