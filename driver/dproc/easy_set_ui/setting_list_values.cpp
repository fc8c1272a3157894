// The row engine of the setting list and the texts of its value kinds.
#include <cstring>

#include <plat/codepage.h>
#include <plat/commctrl.h>
#include <plat/text.h>
#include <vx/colour_lists.h>
#include <vx/static_choice_lists.h>

#include <dproc/choice_table.h>
#include <dproc/common_helpers.h>
#include <dproc/feature_table.h>
#include <dproc/layout_dialogs.h>
#include <dproc/quality_pages.h>
#include <dproc/setting_list.h>

#include "setting_list_rows.h"

namespace vx::dproc::setting_list {
namespace {

// Turns row descriptions into list view items and setting values into the text beside them.
// AppendRows tests a row, works out its mark and values and hands them to AppendRow, which finds
// the label and ends in AppendTextRow, where items are inserted. A named value goes from its
// section name to a block of rows, through ModelList or DisplayTable, and then to RowsName, which
// searches the block. Output buffers must hold kSettingListTextUnits, except for WideText, where
// the given units plus one are enough.
constexpr int kUnits = int(kSettingListTextUnits);

// A model list by section name: its rows (null when the model has none).
const void* ModelList(const DeviceModel* model, LPCSTR list) {
  // Built on each call because the pointers belong to the model passed in.
  const struct {
    LPCSTR name;
    const void* rows;
  } lists[] = {
      {"InTray", model->pInTray},
      {"MediaType", model->pMediaType},
      {"MediaWeight", model->pMediaWeight},
      {"MediaColor", model->pMediaColor},
      {"MediaPrePunched", model->pMediaPrePunched},
      {"OutPaperSize", model->pOutPaperSize},
      {"Combination", model->pCombination},
      {"BindingEdge_MFP", model->pBindingEdgeMFP},
      {"Staple", model->pStaple},
      {"HolePunch", model->pHolePunch},
      {"Folding", model->pFolding},
      {"OutputTray", model->pOutputTray},
      {"OutputOrder", model->pOutputOrder},
      {"PaperArrangement", model->pPaperArrangementList},
      {"FCoverTray", model->pFCoverTray},
      {"BCoverTray", model->pBCoverTray},
      {"SeparatePageTray", model->pSeparatePageTray},
      {"OHP_Interleave", model->pOHPInterleaveList},
      {"OHPIntTray", model->pOHPIntTray},
      {"Smoothing_op", model->pSmoothingOpList},
      {"Resolution", model->pResolution},
      {"OvlForm_Location", model->pOvlFormLocation},
      {"Prof_Location", model->pProfLocation},
  };
  for (const auto& entry : lists)
    if (lstrcmpiA(entry.name, list) == 0) return entry.rows;
  // An unknown name ends like a list the model lacks: RowsName takes null and gives an empty text.
  return nullptr;
}

// A module display table by section name.
const void* DisplayTable(LPCSTR table) {
  ColourLists& colour = ModuleColourLists();
  // Text, images, graphics in the colour lists' order.
  const struct {
    // All the row getters in this table run on every lookup, whichever name is asked for, so they
    // need to stay cheap and free of side effects.
    LPCSTR name;
    const void* rows;
  } colour_tables[] = {
      {"ColorSetting", colour.colorSetting},     {"RGBProf", colour.rgbProf},
      {"Text_RGBProf", colour.profShort[0]},     {"Img_RGBProf", colour.profShort[1]},
      {"Graph_RGBProf", colour.profShort[2]},    {"Text_RGBColorMatch", colour.colorMatch[0]},
      {"Img_RGBColorMatch", colour.colorMatch[1]}, {"Graph_RGBColorMatch", colour.colorMatch[2]},
      {"Text_RGBGray", colour.gray[0]},          {"Img_RGBGray", colour.gray[1]},
      {"Graph_RGBGray", colour.gray[2]},         {"Text_Halftone", colour.textHalftone},
      {"Img_Halftone", colour.imgHalftone},      {"Graph_Halftone", colour.graphHalftone},
      {"Graph_Destination", colour.colourDestination[2]},
      {"FrontCover", CoverModeRows(true, true)}, {"FrontCover#2", CoverModeRows(true, false)},
      {"BackCover", CoverModeRows(false, true)}, {"BackCover#2", CoverModeRows(false, false)},
      {"SeparatePage", FindStaticChoiceList(u"SeparatePage_op")},
      {"BindingEdge_PRN_Portrait", BindingEdgePortraitRows()},
      {"BindingEdge_PRN_Landscape", BindingEdgeLandscapeRows()},
      {"BookletBinding_Port", BookletOrderRows(true)},
      {"BookletBinding_Land", BookletOrderRows(false)},
      {"Pattern", QualityChoiceRows(u"Pattern")},
      {"ImageCompression", QualityChoiceRows(u"ImageCompression")},
  };
  for (const auto& entry : colour_tables)
    if (lstrcmpiA(entry.name, table) == 0) return entry.rows;
  // Names not listed above, such as "WM_Style" or "FontDownload", are looked up among the static
  // choice lists, which take a wide name.
  WCHAR wide[64] = {};
  // Stopping at 63 keeps the last unit zero as terminator. The cast to BYTE keeps a character
  // above 127 from being sign-extended.
  for (int i = 0; i < 63 && table[i] != 0; ++i) wide[i] = char16_t(BYTE(table[i]));
  return FindStaticChoiceList(wide);
}

}  // namespace

void RowsName(const void* rows, LONG value, LPWSTR out) {
  out[0] = 0;
  if (rows == nullptr) return;
  const auto* first = static_cast<const OptionHead*>(rows);
  // A first row that gives too small a size is rejected before that size is used to make the
  // table.
  if (first->nSize < LONG(sizeof(OptionEntry) - 48)) return;
  // The cast only suits the parameter type; nothing in this function writes to the rows.
  ChoiceTable table = MakeChoiceTable(const_cast<void*>(rows), DWORD(first->nSize));
  const DWORD count = RowCount(table);
  for (DWORD row = 0; row < count; ++row) {
    // Rows are stepped by the table's row size, not by sizeof(OptionHead), since a row holds more
    // than its head.
    const auto* head = reinterpret_cast<const OptionHead*>(table.rows + row * table.row_size);
    if (head->nValue != value) continue;
    WCHAR name[64] = {};
    // lstrcpynW counts the terminator, so a name capacity of 32 gives at most 31 characters. The
    // smaller of the two limits protects both the source field and the buffer.
    lstrcpynW(name, RowName(table, row), int(table.name_capacity < 64 ? table.name_capacity : 64));
    lstrcpynW(out, name, kUnits);
    return;
  }
}

void ChoiceName(const DeviceModel* model, LPCSTR list, LONG value, LPWSTR out) {
  RowsName(ModelList(model, list), value, out);
}

void TableName(LPCSTR table, LONG value, LPWSTR out) { RowsName(DisplayTable(table), value, out); }

void Label(LPCSTR key, LPWSTR out) { SettingList_GetLabel(key, out); }

void Decimal(LONG value, LPWSTR out) { _snwprintf(out, kSettingListTextUnits, u"%d", int(value)); }

void Hundredths(LONG value, LPWSTR out) { FixedToStr2(value, out, kSettingListTextUnits); }

void Tenths(LONG value, LPWSTR out) { FixedToStr1(value, out, kSettingListTextUnits); }

void AnsiText(LPCSTR text, int bytes, LPWSTR out) {
  out[0] = 0;
  // The length is tested before the character is read, so a field filled to its last byte is not
  // read past its end.
  int length = 0;
  while (length < bytes && text[length] != 0) ++length;
  if (length == 0) return;
  // With an explicit length MultiByteToWideChar adds no terminator, so one unit is held back for
  // the zero written next. On failure it returns 0 and the text ends up empty.
  const int written = MultiByteToWideChar(CP_ACP, 0, text, length, out, kUnits - 1);
  out[written > 0 ? written : 0] = 0;
}

// Writes at most units + 1 units, terminator included: a 32-unit title needs a buffer of 33.
// Longer fields are cut to fit kUnits.
void WideText(LPCWSTR text, int units, LPWSTR out) {
  int length = 0;
  while (length < units && length < kUnits - 1 && text[length] != 0) ++length;
  std::memcpy(out, text, size_t(length) * sizeof(WCHAR));
  out[length] = 0;
}

int AppendTextRow(HWND list, LPCWSTR label, int indent, int image, LPCWSTR value1, LPCWSTR value2) {
  WCHAR text[kSettingListTextUnits];
  // The item structure takes a non-const pointer, hence the local copy, which also cuts overlong
  // labels.
  lstrcpynW(text, label, kUnits);
  LVITEMW item{};
  // The state image list serves as the small images: the mark is both the
  // item's image and its state image.
  item.mask = LVIF_TEXT | LVIF_INDENT | LVIF_PARAM | LVIF_STATE | LVIF_IMAGE;
  item.iImage = image;
  // Using the current item count as the index puts the row at the end.
  item.iItem = int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  item.pszText = text;
  item.iIndent = indent;
  // The macro shifts the index into the state image bits, so kMarkOn (2) becomes 0x2000 and
  // kNoMark (0) means no state image.
  item.state = UINT(INDEXTOSTATEIMAGEMASK(image));
  item.stateMask = LVIS_STATEIMAGEMASK;
  const int row = int(SendMessageW(list, LVM_INSERTITEMW, 0, LPARAM(&item)));
  // A failed insert returns -1, which must not be used as a row for the value texts.
  if (row < 0) return row;
  const LPCWSTR values[] = {value1, value2};
  // Column 0 is the label, so column 1 takes values[0] and column 2 takes values[1]. Null and
  // empty values are skipped and leave the cell blank.
  for (int column = 1; column <= 2; ++column) {
    if (values[column - 1] == nullptr || values[column - 1][0] == 0) continue;
    WCHAR value[kSettingListTextUnits];
    lstrcpynW(value, values[column - 1], kUnits);
    LVITEMW sub{};
    sub.iSubItem = column;
    sub.pszText = value;
    SendMessageW(list, LVM_SETITEMTEXTW, WPARAM(row), LPARAM(&sub));
  }
  return row;
}

int AppendRow(HWND list, LPCSTR key, int indent, int image, LPCWSTR value1, LPCWSTR value2, bool separator) {
  WCHAR label[kSettingListTextUnits] = {};
  // A separator may come with a null key, so the label lookup is skipped for it.
  if (!separator) Label(key, label);
  const int row = AppendTextRow(list, label, separator ? 0 : indent, separator ? kNoMark : image, value1, value2);
  // AppendTextRow inserts each item with parameter 0, so a separator gets its 1 in a second step.
  // The mask names only the parameter, which leaves the rest of the item as it was.
  if (separator && row >= 0) {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    item.lParam = 1;
    SendMessageW(list, LVM_SETITEMW, 0, LPARAM(&item));
  }
  return row;
}

void AppendRows(const FillContext& context, const RowSpec* rows, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const RowSpec& row = rows[i];
    if (row.shown != nullptr && !row.shown(context)) continue;
    // No mark function means no image at all, which differs from the empty box of a zero field.
    // Any non-zero value ticks the box.
    const int image = row.mark == nullptr ? kNoMark : (row.mark(context.s) != 0 ? kMarkOn : kMarkOff);
    // Both buffers are cleared for each row because some value functions, IcmMethod for one, write
    // nothing for a value they do not know.
    WCHAR value1[kSettingListTextUnits] = {}, value2[kSettingListTextUnits] = {};
    if (row.value1 != nullptr) row.value1(context, value1);
    if (row.value2 != nullptr) row.value2(context, value2);
    AppendRow(context.list, row.key, row.indent, image, value1, value2);
  }
}

}  // namespace vx::dproc::setting_list
