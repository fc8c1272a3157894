// Readers of a section's default: its default item's keyword or value, its
// range default, and lookups of the default keyword in the module's lists.
// Each gives no value when the section is missing, the keyword is found
// nowhere or is too long. The record's fields are packed, so the callers
// assign what these return instead of handing out references to them.
#pragma once

#include <optional>

#include <vx/device_model.h>
#include <vx/model_items.h>
#include <vx/vpd_file.h>

namespace vx {

inline constexpr DWORD kDefaultKeywordCapacity = 128;  // at most 127 characters

// The default item's offset.
bool DefaultItemOffset(VpdFile* file, LPCSTR section, DWORD* item);
bool DefaultKeyword(VpdFile* file, LPCSTR section, CHAR (&keyword)[kDefaultKeywordCapacity]);
// The value of the default item (options, intray, tabpaper items: at byte 12).
std::optional<LONG> DefaultValue(VpdFile* file, LPCSTR section);
// The default of the section's range block.
std::optional<LONG> ReadDefaultNumber(VpdFile* file, LPCSTR section);
// The default keyword turned into a tray code of the tray table.
std::optional<SHORT> ReadDefaultTrayCode(VpdFile* file, LPCSTR section);
// The value of the default keyword's row in a list / in a static choice list.
std::optional<LONG> DefaultRowValue(VpdFile* file, LPCSTR section, const void* list);
std::optional<LONG> DefaultStaticValue(VpdFile* file, LPCSTR section, LPCSTR feature = nullptr);
// The default keyword looked up in a list (whole keyword, case ignored).
const OptionHead* DefaultRow(VpdFile* file, LPCSTR section, const void* list);
// The default keyword looked up in the static choice list of `feature`.
const OptionEntry* DefaultStaticRow(VpdFile* file, LPCSTR section, LPCSTR feature);

// The "PaperSize" item of `keyword` (whole keyword, case ignored), else the
// section's default item.
bool ReadDefaultPaper(VpdFile* file, LPCSTR keyword, VpdPaperSizeItem* paper);

}  // namespace vx
