// The row engine of the setting list: a filler is a table of rows (key,
// shown-when test, indent, mark, values) read in order; rows that need more
// are appended by the few functions beside the tables.
#pragma once

#include <plat/types.h>
#include <plat/winuser.h>
#include <vx/device_model.h>
#include <vx/oemdev.h>
#include <vx/page_context.h>

#include <dproc/settings_sections.h>

namespace vx::dproc::setting_list {

// What a filler reads: the page, the model, the bundle and its record.
struct FillContext {
  HWND list;
  const PageContext* page;
  const DeviceModel* model;  // never null while filling (a zeroed model stands in)
  const SettingsBundle* bundle;
  const OEMDEV& s;
};

using ShownTest = bool (*)(const FillContext&);
using MarkField = LONG (*)(const OEMDEV&);
using ValueText = void (*)(const FillContext&, LPWSTR);  // 260 units, empty on entry

// Mark images: none, empty box (off), ticked box (on).
inline constexpr int kNoMark = 0;
inline constexpr int kMarkOff = 1;
inline constexpr int kMarkOn = 2;

struct RowSpec {
  LPCSTR key;
  ShownTest shown;   // null: always
  int indent;
  MarkField mark;    // null: no image
  ValueText value1;  // null: empty
  ValueText value2;
};

// Appends one row after the last: its label from the key (none for a
// separator), its indent and image, its values; the item's parameter is 1
// for a separator row. The index of the row.
int AppendRow(HWND list, LPCSTR key, int indent, int image, LPCWSTR value1, LPCWSTR value2, bool separator = false);
// Appends a row whose label is given as text.
int AppendTextRow(HWND list, LPCWSTR label, int indent, int image, LPCWSTR value1, LPCWSTR value2);
// Each row of the table whose test passes.
void AppendRows(const FillContext& context, const RowSpec* rows, size_t count);
template <size_t N>
void AppendRows(const FillContext& context, const RowSpec (&rows)[N]) {
  AppendRows(context, rows, N);
}

// ---- Value kinds --------------------------------------------------------------------------
// The display name of the first row of the model's choice list `list` (the
// section name) whose value is `value`; empty when none.
void ChoiceName(const DeviceModel* model, LPCSTR list, LONG value, LPWSTR out);
// The same over a display table of the module by its section name.
void TableName(LPCSTR table, LONG value, LPWSTR out);
// The same over a row block ending at an empty keyword (null allowed).
void RowsName(const void* rows, LONG value, LPWSTR out);
void Label(LPCSTR key, LPWSTR out);
void Decimal(LONG value, LPWSTR out);
void Hundredths(LONG value, LPWSTR out);
void Tenths(LONG value, LPWSTR out);
// 8-bit text of the system code page, at most `bytes` long.
void AnsiText(LPCSTR text, int bytes, LPWSTR out);
// A wide field of `units` that may lack its terminator.
void WideText(LPCWSTR text, int units, LPWSTR out);

// The fillers by tab parameter 1 to 7.
void FillBasic(const FillContext& context);
void FillLayout(const FillContext& context);
void FillFinisher(const FillContext& context);
void FillCover(const FillContext& context);
void FillWatermarks(const FillContext& context);
void FillQuality(const FillContext& context);
void FillOther(const FillContext& context);

}  // namespace vx::dproc::setting_list
