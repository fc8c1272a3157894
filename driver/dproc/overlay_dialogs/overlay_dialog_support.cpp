// Helpers of the overlay dialogs; see overlay_dialog_support.h.
#include "overlay_dialog_support.h"

#include <cstring>

#include <plat/codepage.h>
#include <plat/prsht.h>
#include <vx/device_model.h>
#include <vx/printer_names.h>
#include <vx/sheet_state.h>

#include <dproc/easy_set_ui.h>
#include <dproc/module_answers.h>
#include <dproc/module_state.h>

namespace vx::dproc {
namespace {

// Converts a fixed-size ANSI field of a form entry in the system code page. A field that starts
// with a null gives empty text, and zero units leaves the buffer untouched.
template <size_t N>
void AnsiToWide(const CHAR (&field)[N], LPWSTR text, DWORD units) {
  if (units == 0) return;
  text[0] = 0;
  // strnlen stops at the array's end, so a field filled to its last character needs no terminating
  // null.
  const int length = int(strnlen(field, N));
  if (length == 0) return;
  // With an explicit length the call adds no terminator, so one unit is held back for the null
  // written next. A failed conversion returns 0 and leaves the text empty.
  const int written = MultiByteToWideChar(CP_ACP, 0, field, length, text, int(units) - 1);
  text[written > 0 ? written : 0] = 0;
}

}  // namespace

bool OverlayUsesFormFiles() {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr && model->nSoftOverlayDlg != 0;
}

OverlayPrinterNames ReadOverlayPrinterNames(const PageContext* page) {
  OverlayPrinterNames names;
  GetCompanyName(names.vendor, kOverlayNameUnits);
  const HANDLE printer = GetPageHPrinter(page);
  if (!GetPrinterNameByHandle(printer, names.printer, kOverlayNameUnits)) names.printer[0] = 0;
  GetDriverNameByHandle(printer, names.driver);
  return names;
}

LONG DefaultOverlayLocation(const PageContext* page) {
  const OEMDEV* defaults = GetDefaultSettings(page);
  return defaults != nullptr ? LONG(defaults->dwOvlSrcType) : 0;
}

void DevFormFileName(const DevFormEntry& entry, LPWSTR text, DWORD units) { AnsiToWide(entry.szFname, text, units); }
void DevFormFormName(const DevFormEntry& entry, LPWSTR text, DWORD units) {
  AnsiToWide(entry.szFormName, text, units);
}

// Returns a pointer into the given path, not a copy: "C:\forms\letter.vfo" gives "letter.vfo". A
// path without a separator comes back whole, and one that ends in a separator gives empty text.
LPCWSTR PathFilePart(LPCWSTR path) {
  LPCWSTR part = path;
  for (LPCWSTR p = path; *p != 0; ++p)
    if (*p == u'\\' || *p == u'/' || *p == u':') part = p + 1;
  return part;
}

// The dialog's owner is the sheet; the page that opened it is the sheet's
// current page.
void MarkOverlayPageChanged(HWND dialog) {
  HWND sheet = GetParent(dialog);
  HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  if (page == nullptr) page = sheet;
  SendMessageW(sheet, PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0);
  EasySet_MarkUntitled(page, GetPageSettings(GetPageContext(dialog)));
}

// pFormList is one untyped pointer for both kinds of list, and the model's mode decides the cast.
// At most one of this function and SheetDevForms answers non-null for a page.
FormFileList* SheetFormFiles(const PageContext* page) {
  const PageWork* work = GetPageWork(page);
  return work != nullptr && OverlayUsesFormFiles() ? static_cast<FormFileList*>(work->pFormList) : nullptr;
}

DevFormList* SheetDevForms(const PageContext* page) {
  const PageWork* work = GetPageWork(page);
  return work != nullptr && !OverlayUsesFormFiles() ? static_cast<DevFormList*>(work->pFormList) : nullptr;
}

}  // namespace vx::dproc
