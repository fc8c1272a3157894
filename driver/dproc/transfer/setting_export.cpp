// Export: the printer's default settings, the user's lists, the device
// options and custom papers as a settings file of the full form.
#include <cstring>

#include <plat/memory.h>
#include <vx/device_model.h>
#include <vx/per_page_lists.h>

#include <dproc/common_helpers.h>
#include <dproc/easy_set.h>
#include <dproc/form_lists.h>
#include <dproc/module_state.h>
#include <dproc/paper_lists.h>
#include <dproc/resident_profile_lists.h>
#include <dproc/settings_transfer.h>
#include <dproc/watermark_stores.h>

#include <dproc/field_text.h>
#include "transfer_common.h"

namespace vx::dproc {
namespace {

// Collects the printer's defaults and lists in one bundle and writes it out as a settings file.
// SprinstSettingExport opens the printer and allocates the bundle; Export fills in the header,
// settings, device options and custom papers, while ExportLists gathers the other lists. The
// bundle only borrows what it points to: the settings belong to the DefaultDevMode and the lists
// to ExportLists, both locals of Export that live until the file is saved. Gather has to run
// before Lend, which copies the pointers as they stand.
constexpr char16_t kExportName[] = u"DD-SETTING";

// Chooses between the two form stores in GatherForms; without a device model the answer is false
// and the device form list is used.
bool UsesFormFiles() {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr && model->nSoftOverlayDlg != 0;
}

// The lists the export gathers, each freed the way its store allocated it.
class ExportLists {
 public:
  ~ExportLists() {
    for (InterSheetListRecord* list : bundle_.pInterSheet) FreeInterSheetList(list);
    if (bundle_.pForms != nullptr) GlobalFree(bundle_.pForms);
    // These blocks come from LocalAlloc and the forms above from GlobalAlloc, so a new list must
    // join the group that matches its allocator.
    for (void* block : {static_cast<void*>(bundle_.pPublicWmk), static_cast<void*>(bundle_.pPrivateWmk),
                        static_cast<void*>(bundle_.pWmkOrder), static_cast<void*>(bundle_.pRgbSourceProfiles),
                        static_cast<void*>(bundle_.pSimulationProfiles),
                        static_cast<void*>(bundle_.pDestinationProfiles)})
      if (block != nullptr) LocalFree(block);
  }
  // 0 or 6.
  DWORD Gather(HANDLE printer, LPCWSTR printer_name, LPCWSTR driver_name) {
    for (int i = 0; i < kPerPageLists; ++i) {
      // Lists are numbered from 1 and the array from 0, so slot 0 holds list 1.
      bundle_.pInterSheet[i] = ReadInterSheetList(printer_name, driver_name, i + 1);
      if (bundle_.pInterSheet[i] == nullptr) return kSprinstNoMemory;
      PerPageList_InitDefault(bundle_.pInterSheet[i], i + 1);
    }
    if (!GatherForms(printer_name, driver_name)) return kSprinstNoMemory;
    // Each reader hands out its block before the count is judged against it.
    const LONG shared = GetPrinterWaterMarks(printer, &bundle_.pPublicWmk);
    // Count turns a negative result or a missing block into 0, and the order list below is built
    // from these judged counts, not from the raw results.
    bundle_.nPublicWmk = Count(shared, bundle_.pPublicWmk);
    const LONG own = GetUserWaterMarks(printer_name, driver_name, &bundle_.pPrivateWmk);
    bundle_.nPrivateWmk = Count(own, bundle_.pPrivateWmk);
    const LONG order = GetWaterMarkOrder(printer_name, driver_name, LONG(bundle_.nPublicWmk), bundle_.pPublicWmk,
                                         LONG(bundle_.nPrivateWmk), bundle_.pPrivateWmk, &bundle_.pWmkOrder);
    bundle_.nWmkOrder = Count(order, bundle_.pWmkOrder);
    // The results of these three reads are not tested, so only the inter-sheet lists and the forms
    // can make Gather fail.
    ReadRgbSourceProfileList(printer, &bundle_.pRgbSourceProfiles, &bundle_.nRgbSourceProfiles);
    ReadSimulationProfileList(printer, &bundle_.pSimulationProfiles, &bundle_.nSimulationProfiles);
    ReadDestinationProfileList(printer, &bundle_.pDestinationProfiles, &bundle_.nDestinationProfiles);
    return kSprinstOk;
  }
  // The lists into `bundle`, which keeps its own header and records.
  void Lend(SettingsBundle* bundle) const {
    // This copies the array of list pointers, not the lists; ExportLists still frees them, so the
    // borrower must not.
    std::memcpy(bundle->pInterSheet, bundle_.pInterSheet, sizeof bundle_.pInterSheet);
    bundle->pForms = bundle_.pForms;
    bundle->nForms = bundle_.nForms;
    bundle->pPublicWmk = bundle_.pPublicWmk;
    bundle->nPublicWmk = bundle_.nPublicWmk;
    bundle->pPrivateWmk = bundle_.pPrivateWmk;
    bundle->nPrivateWmk = bundle_.nPrivateWmk;
    bundle->pWmkOrder = bundle_.pWmkOrder;
    bundle->nWmkOrder = bundle_.nWmkOrder;
    bundle->pRgbSourceProfiles = bundle_.pRgbSourceProfiles;
    bundle->nRgbSourceProfiles = bundle_.nRgbSourceProfiles;
    bundle->pSimulationProfiles = bundle_.pSimulationProfiles;
    bundle->nSimulationProfiles = bundle_.nSimulationProfiles;
    bundle->pDestinationProfiles = bundle_.pDestinationProfiles;
    bundle->nDestinationProfiles = bundle_.nDestinationProfiles;
  }

 private:
  template <typename T>
  static DWORD Count(LONG count, const T* block) {
    return block != nullptr && count > 0 ? DWORD(count) : 0;
  }
  // False only when a list with entries could not be copied.
  bool GatherForms(LPCWSTR printer_name, LPCWSTR driver_name) {
    // OverlayFormSlots may give null both for an empty list and for a failed copy, and this count
    // tells them apart: null with 0 listed is fine, null with 3 listed is a failure.
    DWORD listed = 0;
    if (UsesFormFiles()) {
      FormFileList* list = OpenFormFileList(printer_name, driver_name);
      bundle_.pForms = OverlayFormSlots(list, &bundle_.nForms);
      // The entries are counted while the list is still open, because closing it ends the use of
      // its nodes.
      for (auto* n = list != nullptr ? list->pFirst : nullptr; n != nullptr; n = n->pNext) ++listed;
      if (list != nullptr) CloseFormFileList(list);
    } else {
      DevFormList* list = OpenDevFormList(printer_name, driver_name);
      bundle_.pForms = OverlayFormSlots(list, &bundle_.nForms);
      // Only entries marked bInList count here; a list holding none of them may leave the forms
      // null without failing the export.
      for (auto* e = list != nullptr ? list->pFirst : nullptr; e != nullptr; e = e->pNext)
        if (e->bInList) ++listed;
      if (list != nullptr) CloseDevFormList(list);
    }
    return listed == 0 || bundle_.pForms != nullptr;
  }

  // Zeroed at the start, so when Gather stops early the destructor finds null in the form,
  // watermark and profile pointers and skips them.
  SettingsBundle bundle_{};
};

DWORD Export(HANDLE printer, LPWSTR printer_name, LPCWSTR path, SettingsBundle* bundle) {
  WCHAR driver_name[kPrinterNameUnits] = {};
  CopyText(driver_name, GetDriverNameW(printer), kPrinterNameUnits);
  EasySet_InitHeader(&bundle->Header, kExportName, u"", driver_name);
  std::memcpy(bundle->Header.byRestore, DefaultRestoreFlags, sizeof bundle->Header.byRestore);
  transfer::DefaultDevMode devmode;
  if (const DWORD result = devmode.Load(printer, printer_name); result != kSprinstOk) return result;
  // Points into devmode's own block without copying, so devmode must outlive the transfer into the
  // document below.
  bundle->pOemDev = devmode.settings();
  ExportLists lists;
  if (const DWORD result = lists.Gather(printer, printer_name, driver_name); result != kSprinstOk) return result;
  lists.Lend(bundle);
  if (GetStoredDevOption(printer, &bundle->DevOption) != kSprinstOk) return kSprinstDevOptionRead;
  ReadCustomPaperData(printer, &bundle->CustomPaper);
  transfer::OwnedDocument document(SettingFile_Create());
  if (document.get() == nullptr) return kSprinstNoMemory;
  // TRUE moves the bundle into the document, which is saved only if that worked; a failure of
  // either step is reported as a write error.
  if (!SettingFile_XferAll(TRUE, document.get(), bundle) || !SettingFile_Save(document.get(), path))
    return kSprinstFileWrite;
  return kSprinstOk;
}

}  // namespace

DWORD SprinstSettingExport(LPCSTR printer_name, LPCSTR file_name) {
  transfer::TransferNames names(printer_name, file_name);
  // The export only reads from the printer, so it does not ask for the full access that storing
  // defaults needs.
  transfer::OpenPrinter printer(names.printer, 0);
  if (!printer.ok()) return kSprinstOpenFailed;
  // GPTR zeroes the bundle, so its pointers and counts start out empty until Export fills them.
  auto* bundle = static_cast<SettingsBundle*>(GlobalAlloc(GPTR, sizeof(SettingsBundle)));
  if (bundle == nullptr) return kSprinstNoMemory;
  const DWORD result = Export(printer.handle(), names.printer, names.file, bundle);
  GlobalFree(bundle);  // the lists belong to the export's own holder
  return result;
}

}  // namespace vx::dproc
