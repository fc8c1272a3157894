// The per-device values of a new PDEV: device parameters, names, page
// geometry, band plan, default fonts, the font module, palette and colour
// header.
#include <algorithm>
#include <cstring>
#include <vector>

#include <plat/resources.h>
#include <plat/winspool.h>
#include <vx/pdev_defaults.h>

#include "entry/renderer_entry.h"

namespace {

// Fills a new PDEV with the values that depend on the devmode and the device. InitPdevDeviceInfo
// copies resolution, orientation and copy count from the devmode into DevParams, and
// InitPdevDevice derives the rest from them, so the devmode must be built first and the two must
// run in that order. InitPdevDevice clears a stretch of the PDEV and can return FALSE half-way;
// DrvEnablePDEV then passes the PDEV to ReleasePdev, which frees what was already taken.
constexpr size_t kNameChars = 259;
constexpr size_t kClearedFrom = offsetof(PDEV, szPrinterName);
// The range must not reach DevParams or DevMode, which are filled before the clear and read after
// it.
constexpr size_t kClearedBytes = 10384;
constexpr DWORD kLoadFontModule = 0x08;

// A null name gives all zeros, and a longer one is cut at 259 characters so that the last element
// stays zero as terminator.
void CopyName(WCHAR (&out)[260], LPCWSTR name) {
  std::memset(out, 0, sizeof out);
  if (name == nullptr) return;
  size_t n = 0;
  while (n < kNameChars && name[n] != 0) ++n;
  std::copy(name, name + n, out);
}

// The face must be shorter than the 32-character field, as nothing bounds the copy. Clearing first
// matters because SetDefaultFonts reuses one LOGFONTW: Courier written over Helvetica would
// otherwise read Courierca.
void SetFace(LOGFONTW& font, const char16_t* face) {
  std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
  std::copy(face, face + std::char_traits<char16_t>::length(face), font.lfFaceName);
}

void SetDefaultFonts(PDEV* pdev) {
  const DWORD reso = DWORD(pdev->DevParams.nResoH);
  LOGFONTW font{};
  // Twelve points in pixels, rounded up: 400 dpi gives (4800 + 71) / 72 = 67. The minus sign asks
  // for character height rather than cell height.
  font.lfHeight = -LONG((reso * 12 + 71) / 72);
  font.lfWeight = 400;
  font.lfCharSet = 128;
  font.lfOutPrecision = 2;
  font.lfClipPrecision = 1;
  font.lfPitchAndFamily = 0x11;
  SetFace(font, u"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF");
  pdev->DefaultFont = font;
  font.lfCharSet = 0;
  font.lfPitchAndFamily = 0x22;
  SetFace(font, u"Helvetica");
  pdev->VariableFont = font;
  font.lfPitchAndFamily = 0x31;
  SetFace(font, u"Courier");
  pdev->FixedFont = font;
}

// VORMEX_F from the printer driver's folder.
bool LoadFontModule(PDEV* pdev, HANDLE printer) {
  DWORD needed = 0;
  GetPrinterDriverW(printer, nullptr, 2, nullptr, 0, &needed);
  if (needed == 0) return false;
  std::vector<BYTE> buffer(needed);
  if (!GetPrinterDriverW(printer, nullptr, 2, buffer.data(), needed, &needed)) return false;
  const auto* info = reinterpret_cast<const DRIVER_INFO_2W*>(buffer.data());
  if (info->pDriverPath == nullptr) return false;
  std::u16string path(info->pDriverPath);
  // Keeps the folder with its last backslash; a path without one is emptied, which leaves the bare
  // module name.
  path.erase(path.rfind(u'\\') == std::u16string::npos ? 0 : path.rfind(u'\\') + 1);
  path += u"VORMEX_F.DLL";
  pdev->hFontModule = static_cast<HMODULE>(EngLoadModule(path.data()));
  return pdev->hFontModule != nullptr;
}

}  // namespace

void InitPdevDeviceInfo(PDEV* pdev) {
  DeviceParameters& p = pdev->DevParams;
  const OEMDEV& oem = pdev->DevMode.devmode.oem;
  const DevDMode& area = pdev->DevMode.DevDMode;
  std::memset(&p, 0, sizeof p);
  p.nOrientation = oem.nOrientation;
  p.nResoH = oem.nResoH;
  p.nResoV = oem.nResoV;
  p.nResoHV = oem.nResoHV;
  // With 0 here InitPdevDevice takes kBuiltInColorHeader, not the header copied from DevDMode
  // below.
  p.bColorBlock = 0;
  p.ColorHeader = {area.HTFlags, area.HTPatternSize, area.DevPelsDPI, area.ColorInfo};
  p.ColorAdjustment = area.ColorAdjustment;
  p.nCopies = oem.nCopies;
  p.nOutputBufferSize = PDEV_OUTPUT_BUFFER_SIZE;
  p.nSurfaceMode = PDEV_SURFACE_MODE_DEVICE;
  p.nPaletteOrder = PDEV_PALETTE_ORDER_RGB;
  p.dwDeviceFlags = PDEV_DEVICE_FLAGS;
  p.dwRasterFlags = PDEV_RASTER_FLAGS;
  p.dwHookFlags = PDEV_HOOK_FLAGS;
  p.reserved3028 = 1;
}

BOOL InitPdevDevice(PDEV* pdev, LPCWSTR printer_name, LPCWSTR port) {
  HANDLE printer = pdev->hPrinter;
  std::memset(reinterpret_cast<BYTE*>(pdev) + kClearedFrom, 0, kClearedBytes);
  CopyName(pdev->szPrinterName, printer_name);
  CopyName(pdev->szPortName, port);

  CalcPageGeometry(pdev, &pdev->WorkGeometry);
  pdev->SavedGeometry = pdev->WorkGeometry;
  pdev->DeviceGeometry = pdev->WorkGeometry;

  const OEMDEV& oem = pdev->DevMode.devmode.oem;
  const LONG order = oem.nOrientation == 1 ? 17 : oem.bLandscape270 == 1 ? 18 : 34;
  const LONG plan[6] = {1, 1, 4, 1, order, 0};
  std::copy(plan, plan + 6, pdev->lBandPlan);
  SetDefaultFonts(pdev);

  pdev->hPrinter = printer;
  // If this fails, pSelf is still null and ReleasePdev frees the block through pdev itself.
  if ((pdev->DevParams.dwDeviceFlags & kLoadFontModule) && !LoadFontModule(pdev, printer)) return FALSE;
  pdev->pSelf = pdev;
  pdev->hPalette = EngCreatePalette(pdev->DevParams.nPaletteOrder == PDEV_PALETTE_ORDER_RGB ? PAL_RGB : PAL_BGR, 0,
                                    nullptr, 0, 0, 0);
  if (pdev->hPalette == nullptr) return FALSE;

  pdev->nOrientationCopy = pdev->DevParams.nOrientation;
  pdev->nDocPageCount = 0;
  pdev->bBandingSurface = 0;
  pdev->nDpiX = pdev->DevParams.nResoH;
  pdev->nDpiY = pdev->DevParams.nResoV;
  pdev->nAspectXY = pdev->DevParams.nResoHV;
  pdev->ColorHeader = pdev->DevParams.bColorBlock ? pdev->DevParams.ColorHeader : kBuiltInColorHeader;
  return TRUE;
}
