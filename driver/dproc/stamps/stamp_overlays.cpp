// The stamp page's overlay list (1326): the sheet's form files (form-file
// mode) or the forms stored in the printer (device-form mode), the position
// selected and read, and the check of the stored position at
// initialisation. Every fill tells the built-in constraints how many forms
// there are.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include <plat/codepage.h>
#include <plat/registry.h>
#include <vx/colour_lists.h>
#include <vx/device_model.h>
#include <vx/printer_names.h>

#include <dproc/builtin_constraints.h>
#include <dproc/common_helpers.h>
#include <dproc/doc_page.h>
#include <dproc/form_lists.h>
#include <dproc/stamp_page.h>
#include <dproc/user_registry.h>

#include "stamp_parts.h"

namespace vx::dproc {
namespace {

constexpr DWORD kRowChars = 600;

HWND List(HWND page) { return GetDlgItem(page, kStampOverlayList); }

// Either slash counts as a separator and the last one decides, so both folder\a.frm and
// folder/a.frm give a.frm. A null path gives an empty name.
std::u16string FileNameOf(LPCWSTR path) {
  if (path == nullptr) return {};
  const std::u16string whole(path);
  const size_t slash = whole.find_last_of(u"\\/");
  return slash == std::u16string::npos ? whole : whole.substr(slash + 1);
}

// The field may fill its capacity without a terminator, so the length is bounded by `capacity`.
// One wide unit per byte is room enough, and a failed conversion returns 0 units and so an empty
// string.
std::u16string FromAnsi(const CHAR* text, size_t capacity) {
  const int length = int(strnlen(text, capacity));
  if (length == 0) return {};
  std::u16string wide(size_t(length), u'\0');
  const int units = MultiByteToWideChar(CP_ACP, 0, text, length, wide.data(), length);
  wide.resize(size_t(std::max(units, 0)));
  return wide;
}

// The list box keeps the bare `data` pointer, so the node or entry must live as long as the row
// does. The index comes from LB_ADDSTRING because a sorted list may place the row anywhere; a
// negative result means that no row was added.
void AddRow(HWND list, const std::u16string& text, const void* data) {
  const std::u16string shown = text.substr(0, kRowChars);
  const LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
  if (at >= 0) SendMessageW(list, LB_SETITEMDATA, WPARAM(at), reinterpret_cast<LPARAM>(data));
}

// Each node becomes one row: the file name, followed by the form name in brackets when the header
// yields one, as in a.frm (Invoice).
LONG FillFormFiles(HWND list, const FormFileList* forms) {
  LONG rows = 0;
  for (const FormFileNode* node = forms->pFirst; node != nullptr; node = node->pNext, ++rows) {
    WCHAR form[kFormNameUnits + 1] = {};
    GetFormDisplayName(*reinterpret_cast<const FormFileHeader*>(node->Header), form, kFormNameUnits + 1);
    std::u16string text = FileNameOf(node->pszPath);
    if (form[0] != 0) text += u" (" + std::u16string(form) + u")";
    AddRow(list, text, node);
  }
  return rows;
}

std::u16string LocationName(LONG location) {
  const DeviceModel* model = ModuleDeviceModel();
  // The walk ends at the first entry that OptionIsRow rejects. Without a model, or without a
  // matching value, the name is empty.
  for (const OptionWideTextEntry* row = model != nullptr ? model->pOvlFormLocation : nullptr;
       row != nullptr && OptionIsRow(&row->head); ++row) {
    if (row->head.nValue != location) continue;
    // The search for the terminator stops after 48 units, so a name that fills the field is still
    // read within its bounds.
    const WCHAR* end = std::find(row->szDisplay, row->szDisplay + 48, u'\0');
    return std::u16string(row->szDisplay, end);
  }
  return {};
}

LONG FillDevForms(HWND list, const DevFormList* forms) {
  LONG rows = 0;
  for (const DevFormEntry* entry = forms->pFirst; entry != nullptr; entry = entry->pNext) {
    // Entries not flagged for the list are neither shown nor counted, so a list position is not an
    // index into the chain of entries. Later code finds the entry through the row's item data.
    if (entry->bInList == 0) continue;
    const std::u16string file = FromAnsi(entry->szFname, sizeof entry->szFname);
    const std::u16string form = FromAnsi(entry->szFormName, sizeof entry->szFormName);
    const std::u16string place = LocationName(entry->nLocation);
    AddRow(list, form.empty() ? file + u" " + place : file + u" (" + form + u") " + place, entry);
    ++rows;
  }
  return rows;
}

LONG RowCount(HWND page) {
  HWND list = List(page);
  return list != nullptr ? LONG(SendMessageW(list, LB_GETCOUNT, 0, 0)) : 0;
}

}  // namespace

// Refills the list from the sheet's form list and returns the number of forms. Redrawing is off
// during the refill, so the rows do not appear one by one.
LONG StampFillOverlayList(HWND page, const PageContext* context) {
  HWND list = List(page);
  const PageWork* work = GetPageWork(context);
  LONG rows = 0;
  if (list != nullptr) {
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    // pFormList carries no type of its own; StampFormFileMode decides which structure it is cast
    // to, so the list must have been built for the same mode.
    if (work != nullptr && work->pFormList != nullptr)
      rows = StampFormFileMode() ? FillFormFiles(list, static_cast<const FormFileList*>(work->pFormList))
                                 : FillDevForms(list, static_cast<const DevFormList*>(work->pFormList));
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  }
  // Set on every path, so the constraints see 0 forms when the control or the form list is
  // missing.
  BuiltInConstraintState().nOverlayForms = rows;
  return rows;
}

// Needs a filled list, since the position is checked against the row count. With 3 rows a stored 5
// becomes 0; with no rows a stored 0 becomes -1. A position of -1 passes the test, so an empty
// list is corrected once and not on every call.
void StampSelectOverlayPosition(HWND page, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  HWND list = List(page);
  if (s == nullptr || list == nullptr) return;
  const LONG rows = RowCount(page);
  if (s->nFormListPos >= rows) {
    s->nFormListPos = SHORT(rows > 0 ? 0 : -1);
    MarkPageChanged(page);
    StampRefresh(page, context);
  }
  // A position of -1 clears the selection.
  SendMessageW(list, LB_SETCURSEL, WPARAM(s->nFormListPos), 0);
}

BOOL StampReadOverlaySelection(HWND page, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  HWND list = List(page);
  if (s == nullptr || list == nullptr) return FALSE;
  const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
  // With nothing selected the stored overlay stays as it was, and FALSE tells the caller that
  // nothing was read.
  if (selected == LB_ERR) return FALSE;
  s->nFormListPos = SHORT(selected);
  // In form-file mode the position alone identifies the form. Device forms also need the file name
  // and location stored below.
  if (StampFormFileMode()) return TRUE;
  const LRESULT data = SendMessageW(list, LB_GETITEMDATA, WPARAM(selected), 0);
  const auto* entry = data == LB_ERR ? nullptr : reinterpret_cast<const DevFormEntry*>(data);
  // Cleared first, so a row without an entry does not leave the previous form's name behind.
  std::memset(s->szOvlFname_PS, 0, sizeof s->szOvlFname_PS);
  if (entry != nullptr) {
    std::memcpy(s->szOvlFname_PS, entry->szFname, sizeof s->szOvlFname_PS);
    s->szOvlFname_PS[sizeof s->szOvlFname_PS - 1] = 0;
    s->dwOvlSrcType = entry->nLocation;
  } else if (const OEMDEV* defaults = GetDefaultSettings(context)) {
    // A row without an entry has no location, so the source type comes from the default settings.
    s->dwOvlSrcType = defaults->dwOvlSrcType;
  }
  return TRUE;
}

// Casts pFormList to a form-file list, so it may be called in form-file mode only; Init tests
// this. The stored position is valid when the user's registry key for this printer names a file
// whose header can be read.
void StampCheckStoredOverlay(HWND page, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  const PageWork* work = GetPageWork(context);
  if (s == nullptr || work == nullptr || work->pFormList == nullptr) return;
  auto* forms = static_cast<FormFileList*>(work->pFormList);
  HANDLE printer = GetPageHPrinter(context);
  WCHAR printer_name[kPrinterNameUnits] = {};
  GetPrinterNameByHandle(printer, printer_name, kPrinterNameUnits);
  const std::u16string path = UserPrinterKeyPath(ModuleDeviceSettings().vendorName, printer_name, GetDriverNameW(printer));
  HKEY key = nullptr;
  bool valid = false;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
    char name[16];
    // Registry values count from 1 and list positions from 0: position 0 reads Form1 and position
    // 2 reads Form3.
    std::snprintf(name, sizeof name, "Form%d", int(s->nFormListPos) + 1);
    const std::u16string value(name, name + std::strlen(name));
    WCHAR form_path[260] = {};
    // One unit is held back from the size, 518 of 520 bytes, so the zeroed buffer stays terminated
    // even if the stored string has no terminator.
    DWORD type = 0, size = sizeof form_path - sizeof(WCHAR);
    BYTE header[kFormFileHeaderSize] = {};
    valid = RegQueryValueExW(key, value.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(form_path), &size) ==
                ERROR_SUCCESS &&
            type == REG_SZ && ReadFormFileHeader(form_path, header);
  }
  // Falls back to the first form when there is one and leaves the overlay switch alone. With no
  // forms the switch is cleared too and the position becomes -1.
  if (!valid) {
    const BYTE old_overlay = s->bOverlay;
    const SHORT old_position = s->nFormListPos;
    if (forms->pFirst == nullptr) {
      s->bOverlay = 0;
      s->nFormListPos = -1;
    } else {
      s->nFormListPos = 0;
    }
    // The fallback may equal what was stored, for example position 0 with forms present, and then
    // the page is not marked changed.
    if (old_overlay != s->bOverlay || old_position != s->nFormListPos) MarkPageChanged(page);
  }
  if (key != nullptr) RegCloseKey(key);
  SaveFormFileList(forms);
}

}  // namespace vx::dproc
