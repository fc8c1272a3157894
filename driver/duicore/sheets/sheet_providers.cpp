// The two property-sheet providers (document and printer sheet) with their
// reasons, and PrinterProperties, which shows the printer sheet.
#include <cstring>

#include <plat/kernel.h>
#include <plat/oemui.h>
#include <plat/prsht.h>
#include <plat/winspool.h>
#include <plat/winuser.h>
#include <vx/device_model.h>
#include <vx/devmode_check.h>

#include <duicore/device_options.h>
#include <duicore/devmode.h>
#include <duicore/module.h>
#include <duicore/printer_setup.h>
#include <duicore/sheets.h>


namespace vx::duicore {
namespace {

SheetState* StateOf(const PROPSHEETUI_INFO* info) {
  auto* state = reinterpret_cast<SheetState*>(info->UserData);
  return IsValidSheetState(state) ? state : nullptr;
}

HMODULE TemplateModule(const SheetState* state) {
  return state->nPages > 0 && (state->PageTable[0].dwFlags & SHEET_PAGE_OWN_MODULE) != 0
             ? reinterpret_cast<HMODULE>(state->PageTable[0].hTemplateModule)
             : nullptr;
}

// VORMEX_S, loaded for the sheet, becomes every page's template module.
void LoadTemplates(SheetState* state) {
  WCHAR path[MAX_PATH] = {};
  if (!SiblingPath(u"VORMEX_S.DLL", path, MAX_PATH)) return;
  HMODULE templates = nullptr;
  {
    const ModuleActivation active;
    templates = LoadLibraryW(path);
  }
  if (templates == nullptr) return;
  for (LONG i = 0; i < state->nPages; ++i) {
    state->PageTable[i].hTemplateModule = templates;
    state->PageTable[i].dwFlags |= SHEET_PAGE_OWN_MODULE;
  }
}

// Frees the state with what the sheet loaded for it.
void ReleaseSheet(SheetState* state) {
  if (HMODULE templates = TemplateModule(state)) FreeLibrary(templates);
  DestroySheetState(state);
}

void StoreAndAnnounce(SheetState* state) {
  WritePrivateDevMode(state->pWorkDevMode, state->hPrinter);
  SendMessageW(HWND_BROADCAST, WM_DEVMODECHANGE, 0, reinterpret_cast<LPARAM>(state->szPrinterName));
}

void AcquireDeviceOptions(SheetState* state, bool device) {
  std::memset(state->AcquiredDeviceInfo, 0, sizeof state->AcquiredDeviceInfo);
  if (state->pWorkDevMode->DevDMode.DevOption.AutoAcquisition == 0) return;
  BOOL options_changed = FALSE, trays_changed = FALSE;
  AcquireOnSheetOpen(state, &options_changed, &trays_changed);
  if (!device) return;
  if (options_changed || trays_changed) {
    UpdatePublicDevMode(state->pWorkDevMode, state->hPrinter, state->szPrinterName);
    StoreAndAnnounce(state);
  }
  const DeviceModel* model = ModuleDeviceModel();
  if (model != nullptr && model->nEncryptionKey != 0) RefreshDevicePassphrase(state);
}

// One page of the table, made under the module's activation context and
// handed to the common property sheet; false when it refused it.
bool AddPage(const PROPSHEETUI_INFO* info, SheetState* state, LONG index) {
  SheetPageEntry& entry = state->PageTable[index];
  PROPSHEETPAGEW page{};
  page.dwSize = sizeof page;
  page.dwFlags = PSP_HASHELP;
  if (entry.szTitle[0] != 0) {
    page.dwFlags |= PSP_USETITLE;
    page.pszTitle = entry.szTitle;
  }
  page.hInstance = reinterpret_cast<HINSTANCE>(entry.hTemplateModule);
  page.pszTemplate = MAKEINTRESOURCEW(entry.dwTemplateId);
  page.pfnDlgProc = entry.pfnDlgProc;
  page.lParam = reinterpret_cast<LPARAM>(state);
  HPROPSHEETPAGE handle = nullptr;
  {
    const ModuleActivation active;
    handle = CreatePropertySheetPageW(&page);
  }
  if (handle == nullptr) return false;
  const LONG_PTR added =
      info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_ADD_HPROPSHEETPAGE, reinterpret_cast<LPARAM>(handle), 0);
  if (added == 0) {
    DestroyPropertySheetPage(handle);  // refused: still ours
    return false;
  }
  state->PageRecords[index].hPage = added;
  return true;
}

// The INIT steps both sheets share once their state exists. A failure gives
// back everything INIT took; the pages already added are the host's to
// destroy unshown, and none of them has reached the state.
LONG InitSheet(PROPSHEETUI_INFO* info, SheetState* state, bool device) {
  LoadTemplates(state);
  AcquireDeviceOptions(state, device);
  state->pfnComPropSheet = info->pfnComPropSheet;
  state->hComPropSheet = info->hComPropSheet;
  for (LONG i = 0; i < state->nPages; ++i) {
    if (!AddPage(info, state, i)) {
      ReleaseSheet(state);
      return -1;
    }
  }
  info->Result = CPSUI_CANCEL;
  info->UserData = reinterpret_cast<ULONG_PTR>(state);
  return 1;
}

LONG InfoHeader(LPARAM parameter, bool device) {
  auto* header = reinterpret_cast<PROPSHEETUI_INFO_HEADER*>(parameter);
  if (header == nullptr) return -1;
  header->Flags = PSUIHDRF_NOAPPLYNOW | PSUIHDRF_PROPTITLE;
  header->pTitle = device ? reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(IDS_CPSUI_PRINTER_PROPERTIES))
                          : const_cast<LPWSTR>(u"");
  header->hInst = Module().hModule;
  header->IconID = IDI_CPSUI_PRINTER;
  return 1;
}

// The document sheet's OK: the public fields from the record, then the
// DEVMODE to the caller, sealed with its own checksum.
void ReturnDevMode(SheetState* state, DEVMODEW* output) {
  UpdatePublicDevMode(state->pWorkDevMode, state->hPrinter, state->szPrinterName);
  auto* out = reinterpret_cast<DriverDevMode*>(output);
  const DriverDevMode& working = state->pWorkDevMode->devmode;
  std::memcpy(&out->dm, &working.dm, sizeof out->dm);
  std::memcpy(&out->oem, &working.oem, sizeof out->oem);
  out->dwSignature = working.dwSignature;
  std::memcpy(out->reserved10812, working.reserved10812, sizeof out->reserved10812);
  OemDev_StoreChecksum(&out->oem);
}

// The printer sheet's OK: the settings stored, announced, and the printer's
// directory entry updated.
void StorePrinterSettings(SheetState* state) {
  UpdatePublicDevMode(state->pWorkDevMode, state->hPrinter, state->szPrinterName);
  StoreAndAnnounce(state);
  PRINTER_INFO_7W publish{nullptr, DSPRINT_UPDATE};
  SetPrinterW(state->hPrinter, 7, reinterpret_cast<LPBYTE>(&publish), 0);
}

LONG SetResult(PROPSHEETUI_INFO* info, LPARAM parameter, bool device) {
  SheetState* state = StateOf(info);
  const auto* result = reinterpret_cast<const SETRESULT_INFO*>(parameter);
  if (state == nullptr || result == nullptr) return -1;
  if (result->Result == CPSUI_OK) {
    if (device) {
      StorePrinterSettings(state);
    } else {
      auto* header = reinterpret_cast<DOCUMENTPROPERTYHEADER*>(info->lParamInit);
      if (header != nullptr && header->pdmOut != nullptr && (header->fMode & (DM_UPDATE | DM_COPY)) != 0)
        ReturnDevMode(state, header->pdmOut);
    }
  }
  info->Result = static_cast<ULONG_PTR>(result->Result);
  return 1;
}

LONG Destroy(PROPSHEETUI_INFO* info) {
  SheetState* state = StateOf(info);
  if (state == nullptr) return -1;
  ReleaseSheet(state);
  info->UserData = 0;
  return 1;
}

// The reasons after INIT, the same for both sheets but for their OK.
LONG OtherReason(PROPSHEETUI_INFO* info, LPARAM parameter, bool device) {
  if (info->Reason != PROPSHEETUI_REASON_INIT && StateOf(info) == nullptr) return -1;
  switch (info->Reason) {
    case PROPSHEETUI_REASON_GET_INFO_HEADER: return InfoHeader(parameter, device);
    case PROPSHEETUI_REASON_DESTROY: return Destroy(info);
    case PROPSHEETUI_REASON_SET_RESULT: return SetResult(info, parameter, device);
    default: return -1;
  }
}

// The printer sheet makes sure the printer is set up before it opens.
void PreparePrinter(SheetState* state, const DEVICEPROPERTYHEADER* header) {
  if (state->hPrinter == nullptr) return;
  if (state->pWorkDevMode != nullptr) EnsurePrinterDevMode(state->hPrinter, state->pWorkDevMode);
  WCHAR name[260] = {};
  if (!ReadPrinterName(state->hPrinter, name) && header->pszPrinterName != nullptr)
    lstrcpynW(name, header->pszPrinterName, 260);
  if (name[0] != 0 && !IsPrinterInitialized(name)) {
    InitializePrinterSettings(name);
    SetPrinterInitialized(name);
  }
}

}  // namespace

LONG DocumentSheetProvider(PROPSHEETUI_INFO* info, LPARAM parameter) {
  if (info->Reason != PROPSHEETUI_REASON_INIT) return OtherReason(info, parameter, false);
  SheetState* state = CreateSheetState(reinterpret_cast<const DOCUMENTPROPERTYHEADER*>(info->lParamInit), nullptr);
  return state == nullptr ? -1 : InitSheet(info, state, false);
}

LONG DevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter) {
  if (info == nullptr || info->lParamInit == 0) return -1;
  if (info->Reason != PROPSHEETUI_REASON_INIT) return OtherReason(info, parameter, true);
  const auto* header = reinterpret_cast<const DEVICEPROPERTYHEADER*>(info->lParamInit);
  SheetState* state = CreateSheetState(nullptr, header);
  if (state == nullptr) return -1;
  PreparePrinter(state, header);
  return InitSheet(info, state, true);
}

LONG RunCommonPropertySheet(HWND window, PFNPROPSHEETUI provider, LPARAM parameter, LPDWORD result) {
  using CommonPropertySheetUIWFn = LONG (*)(HWND, PFNPROPSHEETUI, LPARAM, LPDWORD);
  HMODULE sheets = nullptr;
  {
    const ModuleActivation active;
    sheets = LoadLibraryW(u"compstui.dll");
  }
  if (sheets == nullptr) return ERR_CPSUI_GETLASTERROR;
  auto run = BoundExport<CommonPropertySheetUIWFn>(sheets, "CommonPropertySheetUIW");
  const LONG shown = run != nullptr ? run(window, provider, parameter, result) : ERR_CPSUI_GETLASTERROR;
  FreeLibrary(sheets);
  return shown;
}

BOOL ShowPrinterProperties(HWND window, HANDLE printer) {
  DEVICEPROPERTYHEADER header{};
  header.cbSize = sizeof header;
  header.hPrinter = printer;
  // A handle that may not write printer data may not change the printer.
  DWORD probe = 1;
  if (SetPrinterDataW(printer, u"Permission", REG_DWORD, reinterpret_cast<LPBYTE>(&probe), sizeof probe) !=
      ERROR_SUCCESS)
    header.Flags |= DPS_NOPERMISSION;
  DWORD result = 0;
  const LONG shown = RunCommonPropertySheet(window, DevicePropertySheets, reinterpret_cast<LPARAM>(&header), &result);
  return shown >= 0 && result != 0;
}

}  // namespace vx::duicore
