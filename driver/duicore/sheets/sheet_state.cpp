// The sheet state: created for each sheet in a private heap of its own, from
// the request the common property sheet passed on, and destroyed with it.
#include <cstring>
#include <new>

#include <plat/memory.h>
#include <plat/oemui.h>
#include <plat/registry.h>
#include <plat/text.h>
#include <vx/printer_names.h>

#include <duicore/devmode.h>
#include <duicore/module.h>
#include <duicore/sheets.h>

namespace vx::duicore {
namespace {

constexpr DWORD kNameChars = 260;

// On a version class 103 system the shell asks for the printing preferences
// as a plain document request whose output is its input, with no size.
bool IsShellPreferencesRequest(const DOCUMENTPROPERTYHEADER& header) {
  if (GetVersionClass() != 103 || header.pdmOut != header.pdmIn || header.cbOut != 0) return false;
  WCHAR shell[MAX_PATH] = {};
  const UINT length = GetWindowsDirectoryW(shell, MAX_PATH);
  if (length == 0 || length + 14 > MAX_PATH) return false;
  lstrcpyW(shell + length, u"\\explorer.exe");
  WCHAR program[MAX_PATH] = {};
  if (GetModuleFileNameW(nullptr, program, MAX_PATH) == 0) return false;
  return lstrcmpiW(program, shell) == 0;
}

LONG DocumentMode(const DOCUMENTPROPERTYHEADER& header) {
  if (header.fMode & DM_ADVANCED) return SHEET_MODE_ADVANCED_DOCUMENT;
  if (header.fMode & DM_USER_DEFAULT) return SHEET_MODE_USER_DEFAULT;
  return IsShellPreferencesRequest(header) ? SHEET_MODE_USER_DEFAULT : SHEET_MODE_DOCUMENT;
}

// The name from the request, at most 259 units, else the printer's own.
void KeepPrinterName(SheetState* state, LPCWSTR given) {
  if (given != nullptr) {
    DWORD length = 0;
    while (length < kNameChars - 1 && given[length] != 0) ++length;
    std::memcpy(state->szPrinterName, given, length * sizeof(WCHAR));
    state->szPrinterName[length] = 0;
    return;
  }
  GetPrinterNameByHandle(state->hPrinter, state->szPrinterName, kNameChars);
}

void ReadRequest(SheetState* state, const DOCUMENTPROPERTYHEADER* document, const DEVICEPROPERTYHEADER* device) {
  if (document != nullptr) {
    state->hPrinter = document->hPrinter;
    KeepPrinterName(state, document->pszPrinterName);
    state->nSheetMode = DocumentMode(*document);
    state->bMayChange = (document->fMode & DM_NOPERMISSION) == 0;
    state->fMode = document->fMode;
  } else {
    state->hPrinter = device->hPrinter;
    KeepPrinterName(state, device->pszPrinterName);
    state->nSheetMode = SHEET_MODE_DEVICE;
    state->bMayChange = (device->Flags & DPS_NOPERMISSION) == 0;
  }
  state->byDeviceSheet = state->nSheetMode == SHEET_MODE_DEVICE ? 1 : 0;
}

// The user's ExcelJobCtrl for the pages; when there is none the module
// default, and the user's key is made so that the value has its place.
void KeepExcelJobCtrl(SheetState* state) {
  DWORD value = 0;
  if (!ReadUserExcelJobCtrl(state->szPrinterName, &value)) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, UserKeyPath(state->szPrinterName).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) == ERROR_SUCCESS)
      RegCloseKey(key);
  }
  state->Work.nExcelJobCtrl = LONG(value);
}

}  // namespace

bool IsValidSheetState(const SheetState* state) {
  return state != nullptr && state->pSelf == state && state->pSelfEnd == state && state->dwSize == SHEET_STATE_SIZE;
}

SheetState* CreateSheetState(const DOCUMENTPROPERTYHEADER* document, const DEVICEPROPERTYHEADER* device) {
  if (document == nullptr && device == nullptr) return nullptr;
  HANDLE heap = HeapCreate(0, SHEET_STATE_SIZE, 0);
  if (heap == nullptr) return nullptr;
  auto* state = static_cast<SheetState*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, SHEET_STATE_SIZE));
  if (state == nullptr) {
    HeapDestroy(heap);
    return nullptr;
  }
  state->pSelf = state;
  state->pSelfEnd = state;
  state->dwSize = SHEET_STATE_SIZE;
  state->hHeap = heap;
  ReadRequest(state, document, device);
  const DEVMODEW* input = document != nullptr ? document->pdmIn : nullptr;
  const LONG caller = document != nullptr ? kCallerDocumentSheet : kCallerDeviceSheet;
  const DWORD flags = input != nullptr ? kMergeInput | kMergeWholeRecord : kMergeWholeRecord;
  if (!GetMergedDevMode(&state->WorkDevMode, input, state->hPrinter, state->szPrinterName, flags, caller)) {
    DestroySheetState(state);
    return nullptr;
  }
  state->SavedDevMode = state->WorkDevMode;
  state->pWorkDevMode = &state->WorkDevMode;
  state->pSavedDevMode = &state->SavedDevMode;
  SetupPageTable(state, state->szPrinterName, state->nSheetMode);
  state->bStoredDefaults =
      state->nSheetMode == SHEET_MODE_USER_DEFAULT || state->nSheetMode == SHEET_MODE_DEVICE ? 1 : 0;
  KeepExcelJobCtrl(state);
  return state;
}

void DestroySheetState(SheetState* state) {
  if (!IsValidSheetState(state)) return;
  HANDLE heap = state->hHeap;
  state->pSelf = nullptr;
  state->pSelfEnd = nullptr;
  HeapDestroy(heap);
}

}  // namespace vx::duicore
