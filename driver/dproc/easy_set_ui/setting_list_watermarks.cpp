// The Watermarks/Forms tab of the setting list: the chosen watermark, the
// overlay, and the sections of the watermark order and the overlay forms.
#include <cstring>

#include <plat/text.h>
#include <vx/form_file.h>

#include <dproc/form_lists.h>
#include <dproc/setting_list.h>

#include "setting_list_macros.h"

namespace vx::dproc::setting_list {
namespace {

// Shows the watermark and overlay chosen in the record, then lists the bundle's whole watermark
// order and all its overlay forms. The rows of kRows read the record and use its positions to look
// into the bundle, while AppendListSections walks the bundle's arrays, each under a separator and
// a heading. Both get form texts from FormOf, where SoftOverlays decides whether a slot is read as
// a file path or as a form on the device. Positions and array pointers are tested before use, and
// a failed test gives an empty cell.
constexpr int kUnits = int(kSettingListTextUnits);

bool SoftOverlays(const FillContext& c) { return c.model->nSoftOverlayDlg != 0; }

void OrderEntryName(const WmkOrderEntry& entry, LPWSTR out) {
  WideText(entry.szWmkTitle, 32, out);
}

// While the watermark is on, its title comes from the record's own copy. Otherwise the cell names
// the entry at the stored position in the order list.
void ChosenWatermark(const FillContext& c, LPWSTR out) {
  if (c.s.bWmk != 0) {
    WideText(c.s.WmkInfo.szWmkTitle, 32, out);
    return;
  }
  // Position 3 needs at least four entries. A position past the end or a missing array leaves the
  // cell empty.
  if (c.s.wWmkListPos < c.bundle->nWmkOrder && c.bundle->pWmkOrder != nullptr)
    OrderEntryName(c.bundle->pWmkOrder[c.s.wWmkListPos], out);
}

// The file name with its extension of a form path.
void FileNameOf(LPCWSTR path, LPWSTR out) {
  LPCWSTR name = path;
  // The start moves behind each separator, so the last one wins: "forms\a/b.frm" gives "b.frm". A
  // path without separators is taken whole, and one ending in a separator gives an empty name.
  for (LPCWSTR p = path; *p != 0; ++p)
    if (*p == u'\\' || *p == u'/') name = p + 1;
  lstrcpynW(out, name, kUnits);
}

// The form name a form file's header gives (its 8-bit name, else its wide
// name); empty when the header cannot be read.
void FormFileName(LPCWSTR path, LPWSTR out) {
  out[0] = 0;
  FormFileHeader header{};
  if (!ReadFormFileHeader(path, reinterpret_cast<BYTE*>(&header))) return;
  AnsiText(header.szFormName, kFormNameUnits, out);
  // The wide name is used only when the 8-bit name came out empty.
  if (out[0] == 0) WideText(header.szFormNameW, kFormNameUnits, out);
}

// An empty member means the text does not exist; the callers pick their format by that.
struct FormTexts {
  WCHAR file[kSettingListTextUnits];
  WCHAR form[kSettingListTextUnits];
  WCHAR location[kSettingListTextUnits];
};

FormTexts FormOf(const FillContext& c, const OverlayFormSlot& slot) {
  FormTexts texts{};
  if (SoftOverlays(c)) {
    // The extra unit leaves room for the terminator when the path fills its whole field.
    WCHAR path[kOverlayFormPathUnits + 1] = {};
    WideText(slot.szPath, kOverlayFormPathUnits, path);
    FileNameOf(path, texts.file);
    // Reads the form file's header each time, so filling the tab does this once for every listed
    // form and once more for the chosen overlay. The location stays empty on this path.
    FormFileName(path, texts.form);
    return texts;
  }
  AnsiText(slot.device.szFname, int(sizeof slot.device.szFname), texts.file);
  AnsiText(slot.device.szFormName, int(sizeof slot.device.szFormName), texts.form);
  ChoiceName(c.model, "OvlForm_Location", slot.device.nLocation, texts.location);
  return texts;
}

void OverlayText(const FillContext& c, LPWSTR out) {
  const LONG position = c.s.nFormListPos;
  // The sign is tested before the cast to DWORD, and all the tests come before the array is
  // indexed. When one fails, the overlay row still appears, with its mark but no text.
  if (c.s.bOverlay == 0 || position < 0 || DWORD(position) >= c.bundle->nForms || c.bundle->pForms == nullptr) return;
  const FormTexts texts = FormOf(c, c.bundle->pForms[position]);
  // A soft overlay shows "file (form)" or the file alone. A device form has its location added in
  // both cases.
  if (SoftOverlays(c)) {
    if (texts.form[0] != 0)
      _snwprintf(out, kSettingListTextUnits, u"%s (%s)", texts.file, texts.form);
    else
      lstrcpynW(out, texts.file, kUnits);
  } else if (texts.form[0] != 0) {
    _snwprintf(out, kSettingListTextUnits, u"%s (%s) %s", texts.file, texts.form, texts.location);
  } else {
    _snwprintf(out, kSettingListTextUnits, u"%s %s", texts.file, texts.location);
  }
}

// The rows from ES_WM_String to ES_WM_Repeat all depend on bWmk, so with the watermark off only
// the first watermark row remains, unticked but still with a name from the order list.
const RowSpec kRows[] = {
    {"ES_Watermark", nullptr, 0, SL_MARK(s.bWmk), SL_VALUE(ChosenWatermark(c, out)), nullptr},
    {"ES_WM_String", SL_WHEN(s.bWmk != 0), 1, nullptr, SL_VALUE(WideText(s.WmkInfo.szWmkStr, 129, out)), nullptr},
    {"ES_WM_Font", SL_WHEN(s.bWmk != 0), 1, nullptr, SL_VALUE(WideText(s.WmkInfo.szFontName, 32, out)), nullptr},
    {"ES_WM_Style", SL_WHEN(s.bWmk != 0), 1, nullptr, SL_VALUE(TableName("WM_Style", s.WmkInfo.nStyle, out)), nullptr},
    {"ES_WM_Color", SL_WHEN(s.bWmk != 0), 1, nullptr, SL_VALUE(TableName("WM_Color", s.WmkInfo.crColor, out)),
     nullptr},
    {"ES_WM_Size", SL_WHEN(s.bWmk != 0), 1, nullptr, SL_VALUE(Decimal(LONG(s.WmkInfo.wSize), out)), nullptr},
    {"ES_WM_Box", SL_WHEN(s.bWmk != 0), 1, nullptr, SL_VALUE(TableName("WM_Box", s.WmkInfo.wFrame, out)), nullptr},
    {"ES_WM_Position", SL_WHEN(s.bWmk != 0), 1, nullptr, nullptr, nullptr},
    {"ES_WM_Pos_X", SL_WHEN(s.bWmk != 0), 2, nullptr, SL_VALUE(Decimal(s.WmkInfo.ptWmkPos.x, out)), nullptr},
    {"ES_WM_Pos_Y", SL_WHEN(s.bWmk != 0), 2, nullptr, SL_VALUE(Decimal(s.WmkInfo.ptWmkPos.y, out)), nullptr},
    {"ES_WM_Angle", SL_WHEN(s.bWmk != 0), 1, nullptr, SL_VALUE(Decimal(s.WmkInfo.nAngle, out)), nullptr},
    {"ES_WM_Transparent", SL_WHEN(s.bWmk != 0), 1, SL_MARK(s.WmkInfo.bBkGrnd), nullptr, nullptr},
    {"ES_WM_FirstPage", SL_WHEN(s.bWmk != 0), 1, SL_MARK(s.WmkInfo.bFstPg), nullptr, nullptr},
    {"ES_WM_Repeat", SL_WHEN(s.bWmk != 0), 1, SL_MARK(s.WmkInfo.bMultiStamp), nullptr, nullptr},
    {"ES_Ovl_Create", SL_WHEN(c.model->nOverlay != 0 && SoftOverlays(c)), 0, SL_MARK(s.bCreateForm), nullptr, nullptr},
    {"ES_Overlay", SL_SWITCH(nOverlay), 0, SL_MARK(s.bOverlay), SL_VALUE(OverlayText(c, out)), nullptr},
    {"ES_Ovl_Pages", SL_WHEN(c.model->nOverlay != 0 && SoftOverlays(c)), 1, nullptr,
     SL_VALUE(TableName("Ovl_Pages", s.nOverlay, out)), nullptr},
    {"ES_Ovl_Placement", SL_WHEN(c.model->nOverlay != 0 && SoftOverlays(c)), 1, nullptr,
     SL_VALUE(TableName("Ovl_Placement", s.nFormLaying, out)), nullptr},
};

// The watermark text of an order entry: the first watermark of its list
// with the entry's name.
void OrderEntryText(const FillContext& c, const WmkOrderEntry& entry, LPWSTR out) {
  // The list and its count must be chosen by the same flag, or the loop would run over one list
  // with the length of the other.
  const WmkInfo* list = entry.bShared != 0 ? c.bundle->pPublicWmk : c.bundle->pPrivateWmk;
  const DWORD count = entry.bShared != 0 ? c.bundle->nPublicWmk : c.bundle->nPrivateWmk;
  WCHAR name[33] = {};
  WideText(entry.szWmkTitle, 32, name);
  for (DWORD i = 0; list != nullptr && i < count; ++i) {
    WCHAR title[33] = {};
    // Title and name are cut to the same 32 units, so titles that fill their field still compare
    // equal. lstrcmpW is case-sensitive.
    WideText(list[i].szWmkTitle, 32, title);
    if (lstrcmpW(title, name) != 0) continue;
    WideText(list[i].szWmkStr, 129, out);
    return;
  }
}

void AppendListSections(const FillContext& c) {
  // The separator flag is what allows the null key here.
  AppendRow(c.list, nullptr, 0, kNoMark, nullptr, nullptr, true);
  AppendRow(c.list, "ES_WMList", 0, kNoMark, nullptr, nullptr);
  // The pointer is tested in the loop condition, so the heading appears even when there is no
  // list.
  for (DWORD i = 0; c.bundle->pWmkOrder != nullptr && i < c.bundle->nWmkOrder; ++i) {
    const WmkOrderEntry& entry = c.bundle->pWmkOrder[i];
    WCHAR name[33] = {}, text[kSettingListTextUnits] = {}, sharing[kSettingListTextUnits] = {};
    WideText(entry.szWmkTitle, 32, name);
    OrderEntryText(c, entry, text);
    // Private entries leave the last column empty.
    if (entry.bShared != 0) Label("ES_WM_Sharing", sharing);
    AppendTextRow(c.list, name, 1, kNoMark, text, sharing);
  }
  AppendRow(c.list, nullptr, 0, kNoMark, nullptr, nullptr, true);
  AppendRow(c.list, "ES_OvlList", 0, kNoMark, nullptr, nullptr);
  for (DWORD i = 0; c.bundle->pForms != nullptr && i < c.bundle->nForms; ++i) {
    const FormTexts texts = FormOf(c, c.bundle->pForms[i]);
    // The last column is filled only for device forms, as FormOf gives soft overlays no location.
    AppendTextRow(c.list, texts.file, 1, kNoMark, texts.form, texts.location);
  }
}

}  // namespace

void FillWatermarks(const FillContext& context) {
  AppendRows(context, kRows);
  AppendListSections(context);
}

}  // namespace vx::dproc::setting_list
