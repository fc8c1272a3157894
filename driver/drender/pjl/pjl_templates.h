// The PJL template tables of VORMEX_M.VPD: the sections "BeginPage",
// "PJL_StartCommand" and "PJL_EndCommand" read into zero-filled arrays of
// items, each with its array of variants (a name and one template text). Both
// arrays end with an entry whose name is empty. The tables belong to one PDEV,
// from DrvEnablePDEV to DrvDisablePDEV.
//
// File layout (little-endian, absolute offsets): section headers of 40 bytes
// (vx/vpd_format.h), at header + 40 {item count, index offset}; an index of
// 32-bit item offsets; item records {name[32], variant count, first variant};
// variant records {name[32], text length with its NUL, text offset, next}.
#pragma once

#include <plat/types.h>
#include <vx/vpd_file.h>

struct PDEV;

constexpr DWORD kPjlNameCapacity = 32;      // names keep 31 characters
constexpr DWORD kPjlTextCapacity = 512;     // texts keep 511 bytes
constexpr DWORD kPjlMaxSectionItems = 512;  // index entries a section may list
constexpr DWORD kPjlItemRecordSize = 40;
constexpr DWORD kPjlVariantRecordSize = 44;

constexpr char kPjlSectionBeginPage[] = "BeginPage";
constexpr char kPjlSectionStart[] = "PJL_StartCommand";
constexpr char kPjlSectionEnd[] = "PJL_EndCommand";
constexpr char kPjlSectionEncryption[] = "PJL_Encryption";
constexpr WCHAR kPjlTemplateFileName[] = u"VORMEX_M.VPD";

// What a load of the template file came to (kept in PDEV::byTemplateLoad).
enum PjlTemplateLoad : BYTE {
  kPjlTemplatesLoaded = 0,
  kPjlTemplatesMissing = 1,  // the file cannot be opened (or has no path)
  kPjlTemplatesDamaged = 2,  // empty, cut, a section absent or damaged
};

struct PjlTemplateVariant {
  CHAR szName[kPjlNameCapacity];
  CHAR szText[kPjlTextCapacity];
};

struct PjlTemplateItem {
  CHAR szName[kPjlNameCapacity];
  PjlTemplateVariant* pVariants;  // null when it could not be allocated
};

// Offset of the section header of that name (whole name, case ignored), 0
// when there is none or it lies at or beyond the end of the directory.
DWORD FindPjlSection(VpdFile* file, LPCSTR name);

// The item table of one template section; null when the section is absent,
// its header cannot be read or the table cannot be allocated. `sound`, when
// given, tells whether the section was read whole and undamaged: every
// record inside the file, every chain as long as its count, every text whole
// in the file, ended by its NUL and holding no control character but the
// line ends.
PjlTemplateItem* LoadPjlTemplateSection(VpdFile* file, LPCSTR section, bool* sound = nullptr);
// Frees every item's variants, then the items. Null does nothing.
void FreePjlTemplateItems(PjlTemplateItem* items);

// Index of the first variant named `name` (case counts), or of the end entry.
DWORD FindTemplateVariant(const PjlTemplateVariant* variants, LPCSTR name);
// The text of that variant: the end entry's empty text when there is none.
LPCSTR TemplateVariantText(const PjlTemplateItem& item, LPCSTR name);

// Builds the three tables of the PDEV from the VORMEX_M.VPD beside `module`
// (the renderer module when none is given), then reads "PJL_Encryption" from
// the same file. A job cannot be printed without its header, trailer and
// page attributes, so the file is taken whole or not at all: when it is
// missing, or any of the three sections is absent or damaged, no table is
// kept, the encryption numbers stay as they were and the result says why.
PjlTemplateLoad LoadPjlCommandTemplates(PDEV* pdev, HMODULE module);
PjlTemplateLoad LoadPjlCommandTemplates(PDEV* pdev);
// The same from a given path.
PjlTemplateLoad LoadPjlCommandTemplatesFrom(PDEV* pdev, LPCWSTR path);
// Reports in the event log (source "VORMEX_X") that a job of this PDEV is
// not printed because its template file is missing or damaged, naming the
// file, and sets the last error (ERROR_FILE_NOT_FOUND, ERROR_FILE_CORRUPT).
void ReportPjlTemplateFault(const PDEV* pdev);
// Frees the three tables and sets their pointers to null.
void FreePjlCommandTemplates(PDEV* pdev);
