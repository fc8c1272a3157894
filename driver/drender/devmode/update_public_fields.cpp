// The public DEVMODE fields refreshed from the job's OEMDEV and the model.
#include <algorithm>
#include <cstring>

#include <vx/paper_lookup.h>

#include "devmode/pdev_devmode.h"
#include "model/feed_edge.h"
#include "model/renderer_model.h"

namespace {

constexpr size_t kPrinterNameChars = 259;

// The printer name up to its first comma, cut to the public field.
void CopyDeviceName(DEVMODEW& dm, LPCWSTR printer_name) {
  std::memset(dm.dmDeviceName, 0, sizeof dm.dmDeviceName);
  if (printer_name == nullptr) return;
  size_t n = 0;
  while (n < kPrinterNameChars && printer_name[n] != 0 && printer_name[n] != u',') ++n;
  // Leaves at least one of the zeros set above as the terminator: a 40-character name without a
  // comma keeps 31, and "Office,Tray" becomes "Office".
  n = std::min<size_t>(n, CCHDEVICENAME - 1);
  std::copy(printer_name, printer_name + n, dm.dmDeviceName);
}

void CopyFormName(DEVMODEW& dm, const DeviceModel* model, SHORT paper) {
  const PaperSizeEntry* entry = PaperSize_FindEntry(model, paper);
  if (entry == nullptr) return;  // the merge never leaves such a code
  // Cleared only once an entry is found, so a paper code without one keeps the previous form name.
  std::memset(dm.dmFormName, 0, sizeof dm.dmFormName);
  const size_t n = std::min<size_t>(std::char_traits<char16_t>::length(entry->szDisplay), CCHFORMNAME - 1);
  std::copy(entry->szDisplay, entry->szDisplay + n, dm.dmFormName);
}

}  // namespace

// Works on dmDuplex alone, from nDuplex, the feed edge and the model's nBindingEdge4. Without
// nBindingEdge4, an nDuplex outside 1 to 3 with bMusenToji clear leaves the field as it was.
BOOL UpdatePublicDuplex(DEVMODEW* dm, const OEMDEV* oem) {
  const DeviceModel* model = ModuleDeviceModel();
  const SHORT before = dm->dmDuplex;
  const bool feed_edge = TestFeedEdgeState(model, oem->nOrientation, oem);
  if (model != nullptr && model->nBindingEdge4) {
    if (oem->nDuplex == 2)
      dm->dmDuplex = feed_edge ? 2 : 3;
    else
      dm->dmDuplex = oem->nDuplex == 3 ? 2 : 1;
  } else if (oem->nDuplex == 1 || oem->nDuplex == 3 || oem->bMusenToji) {
    // bMusenToji is tested before the feed edge, so nDuplex 2 with it set gives 2 whichever edge
    // feeds.
    dm->dmDuplex = oem->nDuplex == 1 ? 1 : 2;
  } else if (oem->nDuplex == 2) {
    // 2 is DMDUP_VERTICAL and 3 is DMDUP_HORIZONTAL, so the same nDuplex can change its public
    // value with the orientation passed to the feed edge test.
    dm->dmDuplex = feed_edge ? 2 : 3;
  }
  return dm->dmDuplex != before;
}

void UpdatePublicFields(DriverDevModeCopy* record, HANDLE, LPCWSTR printer_name) {
  DEVMODEW& dm = record->devmode.dm;
  const OEMDEV& oem = record->devmode.oem;
  const DeviceModel* model = ModuleDeviceModel();
  CopyDeviceName(dm, printer_name);
  dm.dmOrientation = oem.nOrientation;
  dm.dmPaperSize = oem.nPaperSize;
  dm.dmPaperLength = oem.sizPaper.cy;
  dm.dmPaperWidth = oem.sizPaper.cx;
  dm.dmScale = 100;
  dm.dmCopies = SHORT(oem.nCopies);
  dm.dmDefaultSource = oem.nDefaultSource;
  dm.dmPrintQuality = oem.nResoH;
  // Without a model the job is reported as colour.
  dm.dmColor = model != nullptr && model->bDmColor == 2 ? DMCOLOR_MONOCHROME : DMCOLOR_COLOR;
  // dmFields is read here, not set: a record whose DM_DUPLEX bit is clear keeps its dmDuplex,
  // while the other fields are written regardless of their bits.
  if (dm.dmFields & DM_DUPLEX) UpdatePublicDuplex(&dm, &oem);
  dm.dmYResolution = oem.nResoV;
  dm.dmTTOption = 1;
  dm.dmICMMethod = 1;
  dm.dmICMIntent = 2;
  dm.dmMediaType = DWORD(oem.nMediaType);
  dm.dmLogPixels = 0;
  CopyFormName(dm, model, oem.nPaperSize);
}
