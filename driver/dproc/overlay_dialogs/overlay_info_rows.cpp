// The form list of the Overlay Information dialog: one row per form file
// ("letter.vfo (Letterhead)") or per device form of the driver's list
// ("LETTER (Letterhead) Hard Disk"), each row's item data its list entry.
#include <cstring>

#include <vx/form_file.h>

#include <dproc/overlay_dialogs.h>

#include "overlay_dialog_support.h"
#include "overlay_info_internal.h"

namespace vx::dproc {
namespace {

constexpr DWORD kRowUnits = 600;

// Empties the list box and keeps it from repainting while an object of this class lives. The
// destructor turns drawing on again and repaints once, on any way out of the scope.
class HeldRedraw {
 public:
  explicit HeldRedraw(HWND list) : list_(list) {
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list_, LB_RESETCONTENT, 0, 0);
  }
  ~HeldRedraw() {
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
  }
  HeldRedraw(const HeldRedraw&) = delete;
  HeldRedraw& operator=(const HeldRedraw&) = delete;

 private:
  HWND list_;
};

// The row keeps only the pointer, so the entry must outlive it. The index comes from LB_ADDSTRING
// because a sorted list box may not append at the end; a negative one means no row was added.
void AddRow(HWND list, LPCWSTR text, const void* entry) {
  const LRESULT index = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  if (index >= 0) SendMessageW(list, LB_SETITEMDATA, WPARAM(index), reinterpret_cast<LPARAM>(entry));
}

void FormFileRowText(const FormFileNode& node, LPWSTR text) {
  FormFileHeader header;
  std::memcpy(&header, node.Header, sizeof header);
  WCHAR name[kFormNameUnits + 1] = {};
  GetFormDisplayName(header, name, kFormNameUnits + 1);
  LPCWSTR file = PathFilePart(node.pszPath);
  // A form without a display name shows its file name alone, without empty brackets.
  if (name[0] == 0) lstrcpynW(text, file, int(kRowUnits));
  else _snwprintf(text, kRowUnits - 1, u"%s (%s)", file, name);
  // _snwprintf writes no null when the text fills its limit, so the last unit is set here.
  text[kRowUnits - 1] = 0;
}

void DevFormRowText(const DevFormEntry& entry, LPWSTR text) {
  WCHAR file[kDevFormFileChars + 1] = {}, name[64] = {}, location[48] = {};
  DevFormFileName(entry, file, kDevFormFileChars + 1);
  DevFormFormName(entry, name, 64);
  GetOverlayLocationName(entry.nLocation, location, 48);
  // Without a form name the row reads "LETTER Hard Disk", again without brackets.
  if (name[0] == 0) _snwprintf(text, kRowUnits - 1, u"%s %s", file, location);
  else _snwprintf(text, kRowUnits - 1, u"%s (%s) %s", file, name, location);
  text[kRowUnits - 1] = 0;
}

// The list emptied and filled with a row for each entry from `first` on
// that `text_of` gives a text (it answers false for an entry left out).
template <typename Entry, typename TextOf>
void FillList(HWND dialog, const Entry* first, TextOf text_of) {
  HWND box = GetDlgItem(dialog, kOverlayInfoList);
  if (box == nullptr) return;
  // Made before the loop, so a null or empty list still clears the old rows.
  HeldRedraw held(box);
  WCHAR text[kRowUnits] = {};
  for (const Entry* entry = first; entry != nullptr; entry = entry->pNext)
    if (text_of(*entry, text)) AddRow(box, text, entry);
}

}  // namespace

void OverlayInfo_FillFormFiles(HWND dialog, const FormFileList* list) {
  FillList(dialog, list != nullptr ? list->pFirst : nullptr, [](const FormFileNode& node, LPWSTR text) {
    FormFileRowText(node, text);
    return true;
  });
}

void OverlayInfo_FillDevForms(HWND dialog, const DevFormList* list) {
  FillList(dialog, list != nullptr ? list->pFirst : nullptr, [](const DevFormEntry& entry, LPWSTR text) {
    // Entries with bInList 0 stay in the list but get no row, so a row's index can differ from the
    // entry's place in the list. With entries A, B and C and B left out, C is row 1.
    if (entry.bInList == 0) return false;
    DevFormRowText(entry, text);
    return true;
  });
}

// Compares pointers, not texts, so rows that read the same are told apart. A null or unlisted
// entry leaves found at -1, and LB_SETCURSEL with -1 clears the selection.
void OverlayInfo_SelectEntry(HWND dialog, const void* entry) {
  HWND box = GetDlgItem(dialog, kOverlayInfoList);
  const LRESULT count = SendMessageW(box, LB_GETCOUNT, 0, 0);
  LRESULT found = -1;
  for (LRESULT i = 0; entry != nullptr && i < count && found < 0; ++i)
    if (SendMessageW(box, LB_GETITEMDATA, WPARAM(i), 0) == reinterpret_cast<LRESULT>(entry)) found = i;
  SendMessageW(box, LB_SETCURSEL, WPARAM(found), 0);
}

void* OverlayInfo_SelectedEntry(HWND dialog, LONG* index) {
  HWND box = GetDlgItem(dialog, kOverlayInfoList);
  const LRESULT selected = box != nullptr ? SendMessageW(box, LB_GETCURSEL, 0, 0) : LB_ERR;
  // Written before the early return, so the caller gets -1 when nothing is selected or the list
  // box does not exist.
  if (index != nullptr) *index = selected < 0 ? -1 : LONG(selected);
  if (selected < 0) return nullptr;
  const LRESULT data = SendMessageW(box, LB_GETITEMDATA, WPARAM(selected), 0);
  // LB_ERR is -1, which would otherwise be handed on as a pointer.
  return data == LB_ERR ? nullptr : reinterpret_cast<void*>(data);
}

}  // namespace vx::dproc
