// Import: a settings file of the full form becomes the user's lists and
// default DEVMODE and, for an administrator, the printer's shared
// watermarks, device options, custom papers and global default DEVMODE.
#include <cstring>
#include <optional>

#include <plat/memory.h>
#include <plat/registry.h>
#include <plat/winspool.h>
#include <vx/device_model.h>
#include <vx/private_devmode.h>

#include <dproc/common_helpers.h>
#include <dproc/devmode_procedures.h>
#include <dproc/easy_set.h>
#include <dproc/form_lists.h>
#include <dproc/module_state.h>
#include <dproc/paper_lists.h>
#include <dproc/settings_transfer.h>
#include <dproc/watermark_stores.h>

#include <dproc/field_text.h>
#include "transfer_common.h"

namespace vx::dproc {
namespace {

// The file's overlay forms as the user's list; the forms added.
LONG StoreForms(LPCWSTR printer_name, LPCWSTR driver_name, const SettingsBundle& bundle) {
  const DeviceModel* model = ModuleDeviceModel();
  LONG added = 0;
  // The model chooses the store. A nonzero nSoftOverlayDlg takes the form file list; zero, or no
  // device model at all, takes the DEVMODE form list. Either way a list that cannot be opened
  // counts as 0 forms added, and the import goes on.
  if (model != nullptr && model->nSoftOverlayDlg != 0) {
    FormFileList* list = OpenFormFileList(printer_name, driver_name);
    if (list == nullptr) return 0;
    added = ReplaceOverlayForms(list, bundle.pForms, bundle.nForms);
    SaveFormFileList(list);
    CloseFormFileList(list);
  } else {
    DevFormList* list = OpenDevFormList(printer_name, driver_name);
    if (list == nullptr) return 0;
    added = ReplaceOverlayForms(list, bundle.pForms, bundle.nForms);
    SaveDevFormList(list);
    CloseDevFormList(list);
  }
  return added;
}

// The lists in the order the stores take them; the forms added.
LONG StoreLists(LPCWSTR printer_name, LPCWSTR driver_name, const SettingsBundle& bundle, bool admin) {
  // The bundle counts its lists from 0 and the store from 1, so pInterSheet[0] is written as list
  // 1. An entry the file left null is skipped, and nothing is written for it.
  for (int i = 0; i < kPerPageLists; ++i)
    if (bundle.pInterSheet[i] != nullptr) WriteInterSheetList(printer_name, driver_name, i + 1, bundle.pInterSheet[i]);
  const LONG added = StoreForms(printer_name, driver_name, bundle);
  if (admin) SetPrinterWaterMarks(printer_name, bundle.pPublicWmk, LONG(bundle.nPublicWmk));
  SetUserWaterMarks(printer_name, driver_name, bundle.pPrivateWmk, LONG(bundle.nPrivateWmk));
  SetWaterMarkOrder(printer_name, driver_name, bundle.pWmkOrder, LONG(bundle.nWmkOrder));
  return added;
}

// The device options over the stored chunks, and the custom papers; 0 or 5.
DWORD StorePrinterSettings(HANDLE printer, SettingsBundle* bundle) {
  // The whole private area is read first and only DevOption replaced, so the other chunks are
  // written back as they were stored. A failed allocation, read or write gives the same error
  // code.
  auto* area = static_cast<DevDMode*>(GlobalAlloc(GPTR, sizeof(DevDMode)));
  if (area == nullptr) return kSprinstDevOptionWrite;
  DWORD error = 0;
  DWORD result = kSprinstDevOptionWrite;
  if (ReadPrivateDevModeChunks(printer, area, &error) == PRIVATE_DEVMODE_OK) {
    std::memcpy(&area->DevOption, &bundle->DevOption, sizeof area->DevOption);
    if (WritePrivateDevModeChunks(printer, area) == PRIVATE_DEVMODE_OK) result = kSprinstOk;
  }
  GlobalFree(area);
  if (result != kSprinstOk) return result;
  // Reached only once the options are written; a failure above leaves the stored custom papers as
  // they were.
  SetPrinterDataW(printer, const_cast<LPWSTR>(u"CustomPaperData"), REG_BINARY,
                  reinterpret_cast<LPBYTE>(&bundle->CustomPaper), sizeof bundle->CustomPaper);
  return kSprinstOk;
}

// Level 9 is the current user's default DEVMODE, level 8 the printer's global one.
DWORD SetDevMode(HANDLE printer, DWORD level, DEVMODEW* devmode) {
  PRINTER_INFO_8W info{devmode};  // level 9 has the same layout
  return SetPrinterW(printer, level, reinterpret_cast<LPBYTE>(&info), 0) ? kSprinstOk : kSprinstSetPrinterFailed;
}

// Each check that can refuse the file comes before StoreLists, the first step that writes. A new
// check belongs above that call, or a refused file would leave part of itself behind.
DWORD Import(HANDLE printer, bool admin, LPWSTR printer_name, LPCWSTR path, SettingsBundle* bundle) {
  transfer::DefaultDevMode devmode;
  if (const DWORD result = devmode.Load(printer, printer_name); result != kSprinstOk) return result;
  // The record lies inside the buffer devmode owns, so the values read from the file land directly
  // in the DEVMODE that is set at the end. The pointer is good only until this function returns.
  bundle->pOemDev = devmode.settings();
  if (GetStoredDevOption(printer, &bundle->DevOption) != kSprinstOk) return kSprinstDevOptionRead;
  ReadCustomPaperData(printer, &bundle->CustomPaper);
  if (const DWORD result = transfer::ReadSettingsFile(printer, path, bundle); result != kSprinstOk) return result;
  WCHAR driver_name[kPrinterNameUnits] = {};
  CopyText(driver_name, GetDriverNameW(printer), kPrinterNameUnits);
  const LONG forms = StoreLists(printer_name, driver_name, *bundle, admin);
  // The clamp uses the number of forms the store took, not bundle->nForms. With five forms in the
  // file and a list that did not open, `forms` is 0 and the record's form position is held to an
  // empty list.
  ClampListPositions(forms, LONG(bundle->nPublicWmk), LONG(bundle->nPrivateWmk), devmode.settings());
  UpdateCmnDModeArea(devmode.devmode(), devmode.settings(), nullptr, 0, printer_name);
  if (admin) {
    if (const DWORD result = StorePrinterSettings(printer, bundle); result != kSprinstOk) return result;
  }
  // The clamp and UpdateCmnDModeArea both work on the record after it was read, so the checksum is
  // stored last, just before the DEVMODE is set.
  devmode.StoreChecksum();
  if (const DWORD result = SetDevMode(printer, 9, devmode.devmode()); result != kSprinstOk) return result;
  return admin ? SetDevMode(printer, 8, devmode.devmode()) : kSprinstOk;
}

}  // namespace

DWORD SprinstSettingImport(LPCSTR printer_name, LPCSTR file_name) {
  transfer::TransferNames names(printer_name, file_name);
  // Without administer access the import goes on with the user's share.
  std::optional<transfer::OpenPrinter> printer;
  // Opening with full access is itself the test for an administrator. The second emplace replaces
  // the first holder, and its access 0 asks for no particular rights.
  printer.emplace(names.printer, PRINTER_ALL_ACCESS);
  const bool admin = printer->ok();
  if (!admin) printer.emplace(names.printer, 0);
  if (!printer->ok()) return kSprinstOpenFailed;
  transfer::OwnedBundle bundle;
  if (bundle.get() == nullptr) return kSprinstNoMemory;
  return Import(printer->handle(), admin, names.printer, names.file, bundle.get());
}

}  // namespace vx::dproc
