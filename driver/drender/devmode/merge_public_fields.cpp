// The application's public DEVMODE fields merged into the job's OEMDEV. Only
// fields within the caller's dmSize are read; unknown values are ignored. The
// paper is the settings core's step (devmode/settings_core_procedures.cpp),
// so a paper the driver lists is the job's paper whichever door the DEVMODE
// took.
#include <algorithm>

#include "devmode/pdev_devmode.h"
#include "model/renderer_model.h"

namespace {

template <typename Entry>
bool InList(const Entry* list, LONG value) {
  for (const Entry* e = list; e != nullptr && e->head.szKeyword[0] != 0; ++e)
    if (e->head.nValue == value) return true;
  return false;
}

void MergeCopies(OEMDEV& oem, SHORT copies, const DeviceModel* model) {
  const LONG most = model->wCopiesMax;
  if (oem.bCollate) {
    const LONG n = std::min<LONG>(copies, most);
    oem.nCopies = WORD(n > 0 ? n : 1);
  } else {
    oem.nCopies = WORD(copies >= 1 && copies <= most ? copies : 1);
  }
}

void MergeDuplex(OEMDEV& oem, const DEVMODEW* caller, const DeviceModel* model) {
  const SHORT duplex = caller->dmDuplex == 2 || caller->dmDuplex == 3 ? caller->dmDuplex : 1;
  if (oem.nDuplex == 3) return;  // a booklet stays a booklet
  oem.nDuplex = duplex == 1 ? 1 : 2;
  if (model->nBindingEdge4)
    SyncBindingEdge(&oem, duplex);
  else if (duplex != 1)
    SyncBindingWithDuplex(&oem, caller);
}

void MergeResolution(OEMDEV& oem, const DEVMODEW* caller, const DeviceModel* model) {
  if (!VX_DEVMODE_HAS(caller, dmPrintQuality) || !VX_DEVMODE_HAS(caller, dmYResolution)) return;
  for (const ResolutionEntry* r = model->pResolution; r != nullptr && r->head.szKeyword[0] != 0; ++r) {
    if (r->sHorizontal != caller->dmPrintQuality || r->sVertical != caller->dmYResolution) continue;
    oem.nResoH = r->sHorizontal;
    oem.nResoV = r->sVertical;
    oem.nResoHV = r->sThird;
  }
}

}  // namespace

void MergePublicFields(DriverDevModeCopy* record, const DEVMODEW* caller, HANDLE printer, LPCWSTR printer_name) {
  const DeviceModel* model = ModuleDeviceModel();
  if (caller != nullptr && model != nullptr && VX_DEVMODE_HAS(caller, dmFields)) {
    OEMDEV& oem = record->devmode.oem;
    const DWORD fields = caller->dmFields;
    if ((fields & DM_ORIENTATION) && VX_DEVMODE_HAS(caller, dmOrientation) &&
        (caller->dmOrientation == 1 || caller->dmOrientation == 2))
      oem.nOrientation = BYTE(caller->dmOrientation);
    if (fields & DM_PAPERSIZE) MergePaperBySettingsCore(record, caller, printer);
    if ((fields & DM_MEDIATYPE) && VX_DEVMODE_HAS(caller, dmMediaType) &&
        InList(model->pMediaType, LONG(caller->dmMediaType)))
      oem.nMediaType = SHORT(caller->dmMediaType);
    if ((fields & DM_COPIES) && VX_DEVMODE_HAS(caller, dmCopies)) MergeCopies(oem, caller->dmCopies, model);
    if ((fields & DM_DEFAULTSOURCE) && VX_DEVMODE_HAS(caller, dmDefaultSource) &&
        InList(model->pInTray, caller->dmDefaultSource))
      oem.nDefaultSource = caller->dmDefaultSource;
    if ((fields & DM_DUPLEX) && VX_DEVMODE_HAS(caller, dmDuplex)) MergeDuplex(oem, caller, model);
    if (fields & (DM_PRINTQUALITY | DM_YRESOLUTION)) MergeResolution(oem, caller, model);
  }
  UpdatePublicFields(record, printer, printer_name);
}
