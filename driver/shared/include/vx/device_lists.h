// Lists VORMEX_U builds from the device description after the device model:
// the media-type lists that translate the media texts a device reports for
// its trays, and the device option list (installed options and their
// values). Built once at start-up, freed at detach. The renderer builds its
// own device option list with the same reader and asks the same choice
// questions of it.
#pragma once

#include <cstddef>

#include <vx/device_model.h>
#include <vx/devoption.h>
#include <vx/vpd_file.h>

namespace vx {

#pragma pack(push, 1)
// One installed option (152 bytes); its values are 144-byte rows whose value
// is the value's index.
struct DeviceOptionRow {
  LONG nSize;                          // 152
  CHAR szKeyword[kOptionKeywordSize];  // option name, also its section
  LONG nIndex;                         // position in the list
  LONG nMark;                          // constraint mark
  BYTE reserved[4];
  WCHAR szDisplay[48];
  OptionEntry* pValues;
};
#pragma pack(pop)
static_assert(sizeof(DeviceOptionRow) == 152 && offsetof(DeviceOptionRow, szDisplay) == 48);
static_assert(offsetof(DeviceOptionRow, pValues) == 144);

enum MediaTypeList { kMediaSize, kMediaOrientation, kMediaType, kMediaWeight, kMediaColor, kMediaHole,
                     kMediaTypeListCount };
struct MediaTypeLists {
  OptionEntry* lists[kMediaTypeListCount];
};

MediaTypeLists* BuildMediaTypeLists(VpdFile* file, const DeviceModel* model);
void FreeMediaTypeLists(MediaTypeLists* lists);
// The display text of `key` in the string items of `section` (47 characters);
// true when it is not empty.
BOOL ReadMediaTypeName(VpdFile* file, LPCSTR section, LPCSTR key, WCHAR (&name)[48]);
void CopyModelOption(OptionEntry* out, const OptionHead& row, const WCHAR* display, DWORD display_capacity);

// The list of "DeviceOption", or null; clears and fills the option count and
// default choices of `defaults`.
DeviceOptionRow* BuildDeviceOptionList(VpdFile* file, const DeviceModel* model, DevOption* defaults);
void FreeDeviceOptionList(DeviceOptionRow* list);
OptionEntry* BuildOptionValues(VpdFile* file, const DeviceModel* model, LPCSTR option, DWORD* default_index);

// TRUE when `list` has an option `option` (case counts) whose current choice
// in `devoption` is its row `choice`. A stored choice beyond the option's
// rows selects nothing.
BOOL IsDeviceOptionValueSelected(const DevOption* devoption, const DeviceOptionRow* list, LPCSTR option,
                                 LPCSTR choice);
// Makes row `choice` the current choice of option `option` of the module's
// list; the last matching row wins. TRUE when one was found.
BOOL SelectDeviceOptionValue(DevOption* devoption, LPCSTR option, LPCSTR choice);
// The keyword of the current choice of the first option named `option`
// (case ignored, whole name), or null: no such option, or a stored choice
// beyond its rows.
LPCSTR SelectedOptionKeyword(const DevOption* devoption, const DeviceOptionRow* list, LPCSTR option);
// The position of the first option named `option` (case ignored, whole
// name) in `list`, or -1.
LONG FindDeviceOption(const DeviceOptionRow* list, LPCSTR option);
// The keyword of the current choice of the option at `position`, or null: a
// position past the DevOption's 64 choices, or a stored choice beyond the
// option's rows.
LPCSTR SelectedOptionKeywordAt(const DevOption* devoption, const DeviceOptionRow* list, DWORD position);

// The default DevOption: tray media from the default paper and media, the
// acquisition, EMF spooling and encryption-key switches.
void ApplyDeviceDefaults(VpdFile* file, LPCSTR paper_keyword, DevOption* defaults);

// The module's lists.
MediaTypeLists*& ModuleMediaTypeLists();
DeviceOptionRow*& ModuleDeviceOptionList();

}  // namespace vx
