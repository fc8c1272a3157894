// The sections of a settings text (dproc/setting_file.h) and the records
// they carry: [DriverInfo] and [EasySetName] (the preset header), [OEMDEV]
// (the private settings record, one key per field), the ten per-page lists,
// the overlay forms, the two watermark lists and their order, and for
// exported settings the device options, trays, acquisition and initial
// settings, the utility switch and the custom papers.
//
// Every serializer takes a direction: non-zero writes the record into the
// document, 0 reads the document into the record. Every key is tried even
// after a failed one; the result is FALSE when any key failed, with the last
// failure's error as the thread's last error.
#pragma once

#include <cstring>
#include <string_view>

#include <plat/types.h>
#include <vx/custom_paper.h>
#include <vx/devoption.h>
#include <vx/inter_sheet_list.h>
#include <vx/oemdev.h>
#include <vx/sheet_state.h>
#include <vx/wmkinfo.h>

#include <dproc/easy_set_header.h>
#include <dproc/setting_file.h>

namespace vx::dproc {

// ---- Key tables -----------------------------------------------------------------
// How a key's value is held in its record.
enum SettingWidth : BYTE {
  kWidthU1,    // unsigned 8-bit
  kWidthS1,    // signed 8-bit
  kWidthU2,    // unsigned 16-bit
  kWidthS2,    // signed 16-bit
  kWidthS4,    // signed 32-bit
  kWidthAnsi,  // ANSI text of `capacity` bytes
  kWidthWide,  // wide text of `capacity` characters
};

// `value` as a field of `width` holds it: cut to the width and widened with
// the field's sign.
inline LONG InWidth(LONG value, SettingWidth width) {
  switch (width) {
    case kWidthU1: return BYTE(value);
    case kWidthS1: return static_cast<signed char>(value);
    case kWidthU2: return WORD(value);
    case kWidthS2: return SHORT(value);
    default: return value;
  }
}

// The integer a field of `width` at `field` holds, widened with the field's
// sign. Records are packed: the field is copied out, never read in place.
inline LONG ReadSettingInteger(const BYTE* field, SettingWidth width) {
  switch (width) {
    case kWidthU1:
    case kWidthS1: return InWidth(*field, width);
    case kWidthU2:
    case kWidthS2: {
      WORD v;
      std::memcpy(&v, field, sizeof v);
      return InWidth(v, width);
    }
    default: {
      LONG v;
      std::memcpy(&v, field, sizeof v);
      return v;
    }
  }
}

// What gates reading a key: nothing, one of the restore flags 0 to 2, or the
// include-output-method flag of SettingFile_XferOemDev.
inline constexpr signed char kGateNone = -1;
inline constexpr signed char kGateOutputMethod = 100;

// One key of a record. In the keys of list entries "%d" or "%u" stands for
// the entry's number, counted from 1.
struct SettingKeyRow {
  const char* key;
  WORD offset;         // of the field in its record
  SettingWidth width;
  WORD capacity;       // texts: bytes (ANSI) or characters (wide)
  signed char gate;
  WORD fieldSize;      // sizeof the field the key names
  bool fieldSigned;    // the field's type is a signed integer
};

// The 504 keys of [OEMDEV] in the order they are written and read.
const SettingKeyRow* OemDevKeyTable();
DWORD OemDevKeyCount();
inline constexpr DWORD kOemDevKeyCount = 504;
// The row of [OEMDEV] key `key`; null for a key of no field.
const SettingKeyRow* FindOemDevKey(std::string_view key);
// The row's field is an integer, not a text.
inline bool IsIntegerSetting(const SettingKeyRow& row) { return row.width <= kWidthS4; }

// Bytes a value of `width` takes (texts: their capacity in bytes).
DWORD SettingWidthBytes(const SettingKeyRow& row);

// ---- Header and [OEMDEV] ----------------------------------------------------------
// An entry of the shipped presets' name table: the preset key, the name and
// the comment the device description gives it.
struct ShippedPresetName {
  CHAR szKey[260];
  WCHAR szName[kEasySetNameUnits];
  WCHAR szComment[kEasySetCommentUnits];
};

// [DriverInfo] "model", "version", "versionnum", "system", "language" and
// [EasySetName] "name", "comment". Reading with `shipped`: an empty name or
// comment is taken from the entry and *named_by_entry set (it is set to 0
// first in both directions).
BOOL SettingFile_XferHeader(BOOL write, SettingFile* document, const ShippedPresetName* shipped,
                            EasySetHeader* header, BOOL* named_by_entry);

// [OEMDEV]. `restore` is the eight restore flags: reading skips the keys of
// a clear flag 0, 1 or 2. nOutputMethod is written and read only with
// `include_output_method`. After reading, an output paper that follows the
// document paper (356, 357) takes its size.
BOOL SettingFile_XferOemDev(BOOL write, SettingFile* document, BOOL include_output_method, OEMDEV* settings,
                            const BYTE* restore);

// ---- The bundle -----------------------------------------------------------------------
inline constexpr int kPerPageLists = 10;
inline constexpr DWORD kOverlayFormSlotSize = 1040;
inline constexpr int kOverlayFormPathUnits = 520;

#pragma pack(push, 1)
// A form of the overlay list: on a model whose overlays are form files
// (DeviceModel::nSoftOverlayDlg) the form file's path, else a form stored in
// the device.
union OverlayFormSlot {
  WCHAR szPath[kOverlayFormPathUnits];
  struct {
    CHAR szFname[16];     // file name in the device
    CHAR szFormName[64];  // form name
    LONG nLocation;       // value of its place in the model's location list
  } device;
  BYTE bytes[kOverlayFormSlotSize];
};
#pragma pack(pop)
static_assert(sizeof(OverlayFormSlot) == kOverlayFormSlotSize);
static_assert(offsetof(OverlayFormSlot, device.szFormName) == 16);
static_assert(offsetof(OverlayFormSlot, device.nLocation) == 80);

// Everything a preset or an exported settings text carries, in memory. A
// bundle filled by reading owns its lists (GlobalAlloc blocks, freed with
// SettingsBundle_FreeLists); the settings record is the caller's.
struct SettingsBundle {
  EasySetHeader Header;  // its restore flags steer reading
  OEMDEV* pOemDev;
  InterSheetListRecord* pInterSheet[kPerPageLists];  // [InterSheet1] to [InterSheet10]
  OverlayFormSlot* pForms;
  DWORD nForms;
  WmkInfo* pPublicWmk;
  DWORD nPublicWmk;
  WmkInfo* pPrivateWmk;
  DWORD nPrivateWmk;
  WmkOrderEntry* pWmkOrder;
  DWORD nWmkOrder;
  // Colour-profile lists the preset builder fills; no section carries them.
  ColorProfileRef* pRgbSourceProfiles;
  DWORD nRgbSourceProfiles;
  ColorProfileRef* pSimulationProfiles;
  DWORD nSimulationProfiles;
  ColorProfileRef* pDestinationProfiles;
  DWORD nDestinationProfiles;
  ::DevOption DevOption;
  ::CustomPaperData CustomPaper;
};

// The largest block a count read from a text may size.
inline constexpr ULONGLONG kSettingListMaxBytes = 16ull << 20;

// ---- List sections ------------------------------------------------------------------
// Reading allocates each list zeroed and stores block and count in the
// bundle; a count that is negative or would size a block beyond
// kSettingListMaxBytes fails like a failed allocation: the serializer ends
// at once with FALSE (ERROR_NOT_ENOUGH_MEMORY). A count above what the list
// holds (30 public and 20 private watermarks, 50 order entries, as the
// sheet keeps them) or above the entries its section has the key lines for
// ends it the same way with ERROR_INVALID_DATA, before any entry is read. A
// closed restore gate makes reading return TRUE and leaves the bundle's
// pointers as they were.
BOOL SettingFile_XferInterSheets(BOOL write, SettingFile* document, SettingsBundle* bundle, const BYTE* restore);
BOOL SettingFile_XferOverlay(BOOL write, SettingFile* document, SettingsBundle* bundle, const BYTE* restore);
// `selector` 0 the private list ([Watermark_Private]), 1 the public list.
BOOL SettingFile_XferWatermarks(int selector, BOOL write, SettingFile* document, SettingsBundle* bundle,
                                const BYTE* restore);
BOOL SettingFile_XferWatermarkOrder(BOOL write, SettingFile* document, SettingsBundle* bundle, const BYTE* restore);
// The sections of exported settings. An "OptionCount" outside 0-64 or a
// "PaperCount" outside 0-10 fails its section (ERROR_INVALID_DATA) before
// anything of it is stored.
BOOL SettingFile_XferDeviceOptions(BOOL write, SettingFile* document, SettingsBundle* bundle);
BOOL SettingFile_XferSourceTrays(BOOL write, SettingFile* document, SettingsBundle* bundle);
BOOL SettingFile_XferAcquisition(BOOL write, SettingFile* document, SettingsBundle* bundle);
BOOL SettingFile_XferInitialSetting(BOOL write, SettingFile* document, SettingsBundle* bundle);
BOOL SettingFile_XferOrvanta(BOOL write, SettingFile* document, SettingsBundle* bundle);
BOOL SettingFile_XferCustomPaper(BOOL write, SettingFile* document, SettingsBundle* bundle);

// The list entries read on this thread so far, by every list section;
// tests see from it how far a read went.
DWORD SettingList_EntriesRead();

// ---- Forms ----------------------------------------------------------------------------
// The preset form: header, [OEMDEV] without the output method, per-page
// lists, overlay, private and public watermarks, order; under the bundle
// header's restore flags.
BOOL SettingFile_XferPreset(BOOL write, SettingFile* document, SettingsBundle* bundle);
// The full form of exported settings: every restore flag set, [OEMDEV] with
// the output method, then the device option, tray, acquisition, initial
// setting, utility and custom paper sections.
BOOL SettingFile_XferAll(BOOL write, SettingFile* document, SettingsBundle* bundle);

// A new bundle (GlobalAlloc) with a stored preset's lists, its settings read
// into `settings` in place under the preset's restore flags; `text` is the
// preset's settings text of header.dwTextSize bytes. On a printer whose
// driver name ends in "Mono" nColorMode becomes 1, also when the read fails.
// Null on failure. The caller frees the bundle with SettingsBundle_FreeLists
// and GlobalFree.
SettingsBundle* EasySet_Expand(HANDLE printer, const EasySetHeader& header, LPCWSTR text, OEMDEV* settings);
// Frees the lists the bundle holds (not the settings record, not the
// bundle); the pointers are not cleared.
void SettingsBundle_FreeLists(SettingsBundle* bundle);

}  // namespace vx::dproc
