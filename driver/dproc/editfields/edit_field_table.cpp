// The named edit fields and their definitions, read from the field sections
// of the device description at attach and kept until detach.
#include <cstring>

#include <plat/memory.h>
#include <vx/startup_trace.h>
#include <vx/vpd_reader.h>

#include <dproc/edit_fields.h>

#include "named_edit_fields.h"

namespace vx::dproc {

namespace {

// Fills a static table of field names and control ids with definitions decoded from the device
// description. LoadEditFieldDefs looks for a section per name, and ReadDef decodes it in file
// order: the fixed range block, the filters of varying length, then the mode and check blocks. A
// definition enters its row only when it was read completely. The rows own the definitions, so a
// pointer from FindEditFieldDef is valid only until FreeEditFieldDefs.
constexpr DWORD kRangeBytes = 48;
constexpr DWORD kBlockBytes = 20;

// Reads exactly `count` bytes, or fails (a read that reaches the end of the
// file delivers fewer).
bool ReadWhole(VpdFile* file, DWORD offset, DWORD count, void* out) {
  return VpdRead(file, out, count, offset) == count;
}

// Built byte by byte, so neither alignment nor the byte order of the machine matters: 10 27 00 00
// in hexadecimal gives 10000.
LONG Le32(const BYTE* p) { return LONG(DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24); }

void FreeDef(EditFieldDef* def) {
  if (def == nullptr) return;
  // This also serves definitions that were read only in part: the memory was allocated zeroed, so
  // a filter not yet reached has a null pointer.
  for (EditFilter& f : def->Filters) {
    if (f.pData != nullptr) LocalFree(f.pData);
  }
  LocalFree(def);
}

// One filter at `*at`: kind, length and data. The data must lie whole inside
// the file before anything is allocated for it.
bool ReadFilter(VpdFile* file, DWORD* at, EditFilter* out) {
  BYTE head[8];
  if (!ReadWhole(file, *at, 8, head)) return false;
  out->nKind = Le32(head);
  const DWORD length = DWORD(Le32(head + 4));
  // The sum is formed in 64 bits so that a huge length cannot wrap around. A filter at 0x1000 with
  // 5 data bytes ends at 0x100D, and the probe below reads its last byte at 0x100C.
  const unsigned long long end = static_cast<unsigned long long>(*at) + 8 + length;
  if (end > 0xFFFFFFFFull) return false;
  BYTE last;
  if (length > 0 && !ReadWhole(file, DWORD(end - 1), 1, &last)) return false;
  if (length > 0) {
    out->pData = static_cast<BYTE*>(LocalAlloc(LPTR, length));
    // On a failed read the buffer stays in the filter; LoadEditFieldDefs releases it through
    // FreeDef together with the definition.
    if (out->pData == nullptr || !ReadWhole(file, *at + 8, length, out->pData)) return false;
  }
  out->cbData = length;
  *at = DWORD(end);
  return true;
}

bool ReadBlock(VpdFile* file, DWORD at, LONG (&out)[5]) {
  BYTE bytes[kBlockBytes];
  if (!ReadWhole(file, at, kBlockBytes, bytes)) return false;
  for (DWORD i = 0; i < 5; ++i) out[i] = Le32(bytes + 4 * i);
  return true;
}

bool ReadDef(VpdFile* file, DWORD entry, EditFieldDef* def) {
  BYTE range[kRangeBytes];
  // The 48 bytes are two 12-byte parts, copied as they are, and six 4-byte numbers from offset 24
  // on.
  if (!ReadWhole(file, entry + kVpdRangeOffset, kRangeBytes, range)) return false;
  std::memcpy(def->part1, range, 12);
  std::memcpy(def->part2, range + 12, 12);
  def->nClass = Le32(range + 24);
  def->nMinLength = Le32(range + 28);
  def->nMaxLength = Le32(range + 32);
  def->nMinValue = Le32(range + 36);
  def->nMaxValue = Le32(range + 40);
  def->nDefault = Le32(range + 44);
  DWORD at = entry + kVpdRangeOffset + kRangeBytes;
  // Each filter moves `at` past its own data, so the place of the two blocks behind them is known
  // only after all filters have been read, in order.
  for (EditFilter& f : def->Filters) {
    if (!ReadFilter(file, &at, &f)) return false;
  }
  LONG mode[5], check[5];
  if (!ReadBlock(file, at, mode) || !ReadBlock(file, at + kBlockBytes, check)) return false;
  def->nMode = mode[0], def->nModeCaption = mode[1], def->nModeText = mode[2];
  def->nRangeFormat = mode[3], def->nInchRangeFormat = mode[4];
  def->nCheck = check[0], def->nCheckCaption = check[1], def->nCheckText = check[2];
  def->nCheckFormat = check[3], def->nCheckReserved = check[4];
  return true;
}

}  // namespace

NamedEditField* NamedEditFields() {
  // The rows name no definition, so pDef starts as null. Each call returns this same writable
  // table.
  static NamedEditField table[kNamedEditFields] = {
      {"Paper_Name", 1553},         {"UserPaper_Width", 1555},     {"UserPaper_Length", 1559},
      {"Copies", 1011},             {"SecurePrintId", 1424},       {"PasswordDigits", 2027},
      {"BoxFileName", 1421},        {"BoxNum", 1419},              {"BindShift_Front", 1362},
      {"BindShift_Back", 1365},     {"ImgShiftPrn_FrontH", 1258},  {"ImgShiftPrn_FrontV", 1269},
      {"ImgShiftPrn_BackH", 1265},  {"ImgShiftPrn_BackV", 1363},   {"RecipientUserName", 1874},
      {"RecipientPassword", 2028},  {"DepartmentName", 1870},      {"DepartmentPassword", 2029},
      {"PerPageEditListName", 1626}, {"PerPageNumber", 1614},      {"PerPageCaption", 1146},
      {"WM_String", 1678},          {"SaveEasy_Name", 1901},       {"SaveEasy_Comment", 1906},
      {"DestPrinterName", 1857},    {"EncryptionKey_op", 2188},    {"Prof_FileName", 1543},
      {"Prof_ProfName", 1545},      {"OvlForm_FileName", 1572},    {"OvlForm_FormName", 1574},
      {"PBSpinWidth", 2319},        {"TABImageShiftValue", 2325},
  };
  return table;
}

void LoadEditFieldDefs(VpdFile* file) {
  TraceStep("LoadEditFieldDefs");
  for (int i = 0; i < kNamedEditFields; ++i) {
    NamedEditField& row = NamedEditFields()[i];
    // A row that is already loaded is kept, so a second call leaks nothing and only tries the
    // empty rows again.
    if (row.pDef != nullptr) continue;
    // A null file is treated like a missing section: the row stays without a definition.
    const DWORD entry = file != nullptr ? VpdFindSection(file, row.szName) : 0;
    if (entry == 0) continue;
    // The zeroed memory is required: FreeDef relies on null filter pointers if ReadDef stops
    // early.
    auto* def = static_cast<EditFieldDef*>(LocalAlloc(LPTR, sizeof(EditFieldDef)));
    if (def == nullptr) continue;
    if (ReadDef(file, entry, def)) {
      row.pDef = def;
    } else {
      FreeDef(def);
    }
  }
}

void FreeEditFieldDefs() {
  TraceStep("FreeEditFieldDefs");
  for (int i = 0; i < kNamedEditFields; ++i) {
    FreeDef(NamedEditFields()[i].pDef);
    // Clearing the pointer makes a second call harmless and lets a later load fill the row again.
    NamedEditFields()[i].pDef = nullptr;
  }
}

const EditFieldDef* FindEditFieldDef(LONG control) {
  for (int i = 0; i < kNamedEditFields; ++i) {
    // The first row with the id decides. Null means either an unknown control or a known one
    // without a definition; callers cannot tell them apart.
    if (NamedEditFields()[i].nControl == control) return NamedEditFields()[i].pDef;
  }
  return nullptr;
}

}  // namespace vx::dproc
