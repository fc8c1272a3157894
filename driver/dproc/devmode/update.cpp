// The update of the public DEVMODE fields from the private record.
#include <algorithm>

#include <plat/win.h>
#include <vx/device_model.h>
#include <vx/printer_names.h>
#include <vx/sheet_geometry.h>

#include <vx/default_settings.h>
#include <dproc/devmode_procedures.h>
#include <dproc/page_helpers.h>
#include <dproc/paper_positions.h>

namespace vx::dproc {
namespace {

// Carries the private OEMDEV record over to the public DEVMODE, so that a program reading only the
// standard structure sees matching settings. UpdateCmnDModeArea writes names, paper, resolution,
// colour and font fields, then hands over to UpdateDmDuplex, which reduces the duplex mode and
// binding edge to one of the three DMDUP values. The record is only read. The two results differ
// in meaning: the first tells whether the paper was found, the second whether dmDuplex changed.
constexpr SHORT kDuplexSimplex = DMDUP_SIMPLEX;
constexpr SHORT kDuplexVertical = DMDUP_VERTICAL;
constexpr SHORT kDuplexHorizontal = DMDUP_HORIZONTAL;

bool Vertical(const OEMDEV& record) {
  return IsVerticalEdgeBinding(ModuleDeviceModel(), record.nOrientation, &record) != FALSE;
}

// The rule of the spreadsheet program's jobs, and of models with the four
// binding edges: booklet and vertical duplex are DMDUP_VERTICAL.
SHORT FourEdgeDuplex(const OEMDEV& record, bool stitch_free) {
  // The order decides: mode 2 is horizontal only when neither the vertical edge nor `stitch_free`
  // has claimed it. With `stitch_free` set even mode 1 ends up vertical; without it any mode but 2
  // and 3 is simplex.
  if (record.nDuplex == 2 && Vertical(record)) return kDuplexVertical;
  if (record.nDuplex == 3 || stitch_free) return kDuplexVertical;
  if (record.nDuplex == 2) return kDuplexHorizontal;
  return kDuplexSimplex;
}

// The per-user Excel job control of the printer, else the model's default.
LONG ExcelJobCtrl(LPCWSTR printer_name) {
  const DeviceModel* model = ModuleDeviceModel();
  LONG value = model != nullptr ? model->nExcelJobCtrlDefault : 0;
  HANDLE printer = nullptr;
  // A printer that opens replaces the model's default even with 0; one that has no name or does
  // not open leaves it.
  if (printer_name != nullptr && OpenPrinterW(printer_name, &printer, nullptr)) {
    value = ReadExcelJobCtrl(printer, nullptr);
    ClosePrinter(printer);
  }
  return value;
}

void CopyFormName(DEVMODEW* devmode, const std::u16string* name) {
  // Cleared to the end first, so nothing of a longer earlier name stays behind the terminator. The
  // copy takes at most 31 characters.
  std::fill(std::begin(devmode->dmFormName), std::end(devmode->dmFormName), u'\0');
  if (name != nullptr) lstrcpynW(devmode->dmFormName, name->c_str(), CCHFORMNAME);
}

}  // namespace

// Neither pointer is checked here; the caller must pass both.
BOOL UpdateDmDuplex(DEVMODEW* devmode, const OEMDEV* settings, BOOL excel_case) {
  const DeviceModel* model = ModuleDeviceModel();
  const SHORT old = devmode->dmDuplex;
  if (excel_case) {
    const OEMDEV& defaults = ModuleDefaults().oemdev;
    // The Excel case takes duplex and binding from the module defaults, not from `settings`.
    devmode->dmDuplex = FourEdgeDuplex(defaults, defaults.bMusenToji != 0);
  } else if (model != nullptr && model->nBindingEdge4) {
    devmode->dmDuplex = FourEdgeDuplex(*settings, false);
  } else if (settings->nDuplex == 1) {
    // Tested before bMusenToji, so mode 1 stays simplex here, unlike in FourEdgeDuplex. A mode
    // outside 1 to 3 without bMusenToji leaves dmDuplex as it was.
    devmode->dmDuplex = kDuplexSimplex;
  } else if (settings->nDuplex == 3 || settings->bMusenToji != 0) {
    devmode->dmDuplex = kDuplexVertical;
  } else if (settings->nDuplex == 2) {
    devmode->dmDuplex = Vertical(*settings) ? kDuplexVertical : kDuplexHorizontal;
  }
  return devmode->dmDuplex != old;
}

// FALSE has two meanings: a null argument, with nothing written, or a paper at no position, with
// all the other fields written.
BOOL UpdateCmnDModeArea(DEVMODEW* devmode, const OEMDEV* settings, const DevDMode* printer_settings, ULONG_PTR,
                        LPCWSTR printer_name) {
  if (devmode == nullptr || settings == nullptr) return FALSE;
  if (printer_name != nullptr) {
    std::fill(std::begin(devmode->dmDeviceName), std::end(devmode->dmDeviceName), u'\0');
    lstrcpynW(devmode->dmDeviceName, printer_name, CCHDEVICENAME);
  }
  const DeviceModel* model = ModuleDeviceModel();
  const auto positions = ReadPaperPositions(model, settings, printer_settings);
  const LONG position = FindPaperPositionIn(positions, settings->nPaperSize);

  devmode->dmOrientation = settings->nOrientation;
  devmode->dmPaperSize = settings->nPaperSize;
  devmode->dmPaperLength = settings->sizPaper.cy;
  devmode->dmPaperWidth = settings->sizPaper.cx;
  devmode->dmScale = 100;  // the zoom stays private in nScale
  devmode->dmCopies = SHORT(settings->nCopies);
  devmode->dmDefaultSource = settings->nDefaultSource;
  devmode->dmPrintQuality = settings->nResoH;
  // Colour comes from the model alone; without a model it is DMCOLOR_COLOR.
  devmode->dmColor = model != nullptr && model->bDmColor == 2 ? DMCOLOR_MONOCHROME : DMCOLOR_COLOR;
  devmode->dmYResolution = settings->nResoV;
  // Any value but 0 and 1 keeps the dmTTOption already there.
  if (settings->nTTFont == 0) devmode->dmTTOption = DMTT_SUBDEV;
  if (settings->nTTFont == 1) devmode->dmTTOption = DMTT_DOWNLOAD;
  devmode->dmMediaType = DWORD(LONG(settings->nMediaType));
  devmode->dmICMMethod = settings->ColorICM.nMethod;
  devmode->dmICMIntent = settings->ColorICM.nIntent;
  // A paper found at no position (a custom paper or form that is gone) keeps
  // the record's size and has no name.
  CopyFormName(devmode, position < 0 ? nullptr : &positions[position].name);

  // The host is asked first, so the printer is opened only for Excel.
  UpdateDmDuplex(devmode, settings, IsExcelHost() && ExcelJobCtrl(printer_name) != 0);
  return position >= 0;
}

}  // namespace vx::dproc
