// What the renderer tells the graphics host about the device: GDIINFO and
// DEVINFO.
#include <cstdlib>
#include <cstring>

#include <plat/kernel.h>

#include "entry/renderer_entry.h"
#include "model/renderer_model.h"

namespace {

// Translates the PDEV into the two structures that DrvEnablePDEV returns to the host. FillGdiInfo
// reports sizes, resolution and halftone data from DeviceGeometry, the devmode and ColorHeader,
// then lets LimitToEngineWidth narrow one axis for certain models. FillDevInfo reports
// capabilities, default fonts and the palette. Both read fields that InitPdevDevice fills, so they
// must run after it.
constexpr ULONG kTextCaps = 0x419;
constexpr ULONG kHalftone24Bpp = 6;
constexpr ULONG kDither24Bpp = 5;
constexpr FLONG kBaseCaps = GCAPS_BEZIERS | GCAPS_ALTERNATEFILL | GCAPS_WINDINGFILL | GCAPS_HALFTONE |
                            GCAPS_OPAQUERECT;
constexpr FLONG kHorizontalStrikeOut = 0x40;

// The printer classes whose engine prints a narrower width than the paper
// allows.
bool LimitsPrintableWidth(const DeviceModel* model) {
  return model != nullptr && (model->sPDLVersionMajor == 2 || model->sPDLVersionMajor == 3);
}

// The engine's width lies across the portrait sheet, so it limits the horizontal values in
// portrait and the vertical ones in landscape, where CalcPageGeometry has swapped the sides. A
// width above the printable size changes nothing. In portrait, 2970 at 600 dpi becomes 297 mm and
// 11693 x 600 / 1000 = 7015 pixels.
void LimitToEngineWidth(const PDEV* pdev, GDIINFO* info, bool portrait) {
  ReadOpMachinePrintableWidth(&pdev->DevMode.DevDMode.DevOption);
  const DeviceModel* model = ModuleDeviceModel();
  if (!LimitsPrintableWidth(model)) return;
  const LONG w = model->nPrintableWidth;
  const PageGeometry& g = pdev->DeviceGeometry;
  const LONG r = LONG(info->ulLogPixelsX);
  const ULONG pixels = ULONG(TenthMmToPixels(r, w));
  if (portrait && w <= g.lPrintableWidth) {
    info->ulHorzSize = ULONG(w / 10);
    info->ulHorzRes = pixels;
  } else if (!portrait && w <= g.lPrintableLength) {
    info->ulVertSize = ULONG(w / 10);
    info->ulVertRes = pixels;
  }
}

// Windows NT 6.0 and later, or 5.2 with service pack 2, journal a document
// that the driver marks with a watermark or separator pages.
bool JournalsMarkedDocuments() {
  OSVERSIONINFOW v{};
  v.dwOSVersionInfoSize = sizeof v;
  if (!GetVersionExW(&v)) return false;
  if (v.dwMajorVersion >= 6) return true;
  if (v.dwMajorVersion != 5 || v.dwMinorVersion != 2) return false;
  const std::u16string csd(v.szCSDVersion);
  const std::u16string prefix = u"Service Pack ";
  // The length test keeps the index inside the string. "Service Pack 2" passes and "Service Pack
  // 1" does not.
  return csd.rfind(prefix, 0) == 0 && csd.size() > prefix.size() && csd[prefix.size()] >= u'2' &&
         csd[prefix.size()] <= u'9';
}

}  // namespace

void FillGdiInfo(PDEV* pdev, GDIINFO* info) {
  std::memset(info, 0, sizeof *info);
  const bool portrait = pdev->nOrientationCopy == 1;
  const OEMDEV& oem = pdev->DevMode.devmode.oem;
  const PageGeometry& g = pdev->DeviceGeometry;
  // Landscape turns the sheet, so the axes trade resolutions: 1200 x 600 becomes x = 600 and y =
  // 1200.
  const ULONG x = ULONG(portrait ? oem.nResoH : oem.nResoV);
  const ULONG y = ULONG(portrait ? oem.nResoV : oem.nResoH);
  info->ulVersion = 0x400;
  info->ulTechnology = 2;
  // From 0.1 mm to whole millimetres, dropping the fraction: 2079 gives 207.
  info->ulHorzSize = ULONG(g.lPrintableWidth / 10);
  info->ulVertSize = ULONG(g.lPrintableLength / 10);
  info->ulHorzRes = ULONG(g.lPrintableWidthPx);
  info->ulVertRes = ULONG(g.lPrintableHeightPx);
  info->cBitsPixel = 24;
  info->cPlanes = 1;
  info->ulNumColors = 0xFFFFFF;
  info->ulLogPixelsX = x;
  info->ulLogPixelsY = y;
  info->flTextCaps = kTextCaps;
  info->ulAspectX = x;
  info->ulAspectY = y;
  info->ulAspectXY = ULONG(oem.nResoHV);
  info->xStyleStep = 1;
  info->yStyleStep = 1;
  // 600 dpi gives 12, so one style unit spans 12 pixels, or 1/50 inch.
  info->denStyleStep = LONG(x / 50);
  info->ptlPhysOffset = {g.lOffsetX, g.lOffsetY};
  info->szlPhysSize = {g.lPhysicalWidth, g.lPhysicalHeight};
  // ciDevice is filled byte by byte from another field, so a difference in size has to stop the
  // build.
  static_assert(sizeof info->ciDevice == sizeof pdev->ColorHeader.ColorInfo);
  std::memcpy(&info->ciDevice, &pdev->ColorHeader.ColorInfo, sizeof info->ciDevice);
  info->ulDevicePelsDPI = pdev->ColorHeader.DevPelsDPI;
  info->ulHTPatternSize = pdev->ColorHeader.HTPatternSize;
  info->ulHTOutputFormat = kHalftone24Bpp;
  info->flHTFlags = 2;
  // Runs last because it reads ulLogPixelsX and overwrites sizes set above.
  LimitToEngineWidth(pdev, info, portrait);
}

void FillDevInfo(const PDEV* pdev, DEVINFO* info) {
  std::memset(info, 0, sizeof *info);
  const OEMDEV& oem = pdev->DevMode.devmode.oem;
  FLONG caps = kBaseCaps;
  if (pdev->dwDevInfoFontFlags & 1) caps |= kHorizontalStrikeOut;
  if (pdev->DevMode.DevDMode.DevOption.EMFSpool == 0) caps |= GCAPS_DONTJOURNAL;
  const bool marked = oem.bWmk || (oem.CoverPrinter.bSeparator && oem.CoverPrinter.nSeparatorMode);
  // Takes back the flag set for EMFSpool 0, so a marked document is journalled where the system
  // version allows it.
  if (marked && JournalsMarkedDocuments()) caps &= ~FLONG(GCAPS_DONTJOURNAL);
  info->flGraphicsCaps = caps;
  info->lfDefaultFont = pdev->DefaultFont;
  info->lfAnsiVarFont = pdev->VariableFont;
  info->lfAnsiFixFont = pdev->FixedFont;
  info->cFonts = pdev->dwDevInfoFontCount;
  info->iDitherFormat = kDither24Bpp;
  // The PDEV still owns the palette; ReleasePdev deletes it.
  info->hpalDefault = pdev->hPalette;
}
