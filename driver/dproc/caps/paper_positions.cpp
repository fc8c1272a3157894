// The paper positions: model rows, the printer's custom papers, then the
// accepted spooler forms, read anew at every call.
#include <algorithm>
#include <cstring>

#include <plat/win.h>
#include <vx/custom_paper.h>

#include <dproc/paper_lists.h>
#include <dproc/paper_positions.h>

namespace vx::dproc {
namespace {

// Builds one ordered list of papers, and the public functions answer from it by position or by
// code. A position is a zero-based index into that list. Since each call reads the list again, a
// position holds only while the settings, the printer's custom papers and its forms stay the same.
// A caller with several lookups to make can read the list once and search it with
// FindPaperPositionIn.
constexpr LONG kCustomSize = 256;
constexpr LONG kFormBit = 0x1000;

// The settings store the printer handle as a number. It is only borrowed here and must not be
// closed.
HANDLE PrinterOf(const OEMDEV* settings) { return reinterpret_cast<HANDLE>(settings->hPrinter); }

void AddModelRows(const DeviceModel* model, const OEMDEV* settings, std::vector<PaperPosition>& out) {
  if (model == nullptr || model->pPaperSize == nullptr) return;
  for (const PaperSizeEntry* row = model->pPaperSize; row->head.nValue != 0 && row->head.szKeyword[0] != 0; ++row) {
    PaperPosition p{row->head.nValue, row->nWidth, row->nLength,
                    std::u16string(row->szDisplay, std::char_traits<char16_t>::length(row->szDisplay))};
    // The custom row's size comes from the user's settings rather than from the model table.
    if (p.code == kCustomSize) {
      p.width = settings->sizInUserDefPaperMM.cx;
      p.length = settings->sizInUserDefPaperMM.cy;
    }
    out.push_back(std::move(p));
  }
}

void AddCustomPapers(const CustomPaperData& data, std::vector<PaperPosition>& out) {
  for (int i = 0; i < CustomPaperCount(&data); ++i) {
    const CustomPaperEntry& entry = data.Entry[i];
    WCHAR name[kCustomPaperNameUnits + 1];
    CustomPaperName(entry, name);
    // Sizes are divided by 100 and the remainder is dropped: 215950 becomes 2159.
    out.push_back({entry.nPaperCode, entry.nWidth / 100, entry.nLength / 100, name});
  }
}

// The printer's forms (level 1), or empty when they cannot be listed.
std::vector<BYTE> EnumForms(HANDLE printer, DWORD* count) {
  DWORD needed = 0;
  *count = 0;
  // The first call passes no buffer and is expected to fail, reporting the size needed. Success
  // here means there is nothing to list, and any other error counts as no forms.
  if (EnumFormsW(printer, 1, nullptr, 0, &needed, count) || GetLastError() != ERROR_INSUFFICIENT_BUFFER) return {};
  std::vector<BYTE> buffer(needed);
  // The forms can change between the two calls, so the second may fail too. The count is then
  // reset, which keeps AddForms from reading an empty buffer.
  if (!EnumFormsW(printer, 1, buffer.data(), needed, &needed, count)) {
    *count = 0;
    return {};
  }
  return buffer;
}

void AddForms(HANDLE printer, const CustomPaperData* custom, std::vector<PaperPosition>& out) {
  DWORD count = 0;
  // The buffer holds the name strings as well as the records, so it must live until the loop has
  // copied the names.
  std::vector<BYTE> buffer = EnumForms(printer, &count);
  const auto* forms = reinterpret_cast<const FORM_INFO_1W*>(buffer.data());
  for (DWORD i = 0; i < count; ++i) {
    LONG within = 0;
    if (!IsUsableSpoolerForm(custom, &forms[i], &within)) continue;
    // The code follows the form's place in the enumeration, counting refused forms too. The first
    // form is 0x1001; if the second is refused, the third is still 0x1003. Form sizes are in
    // thousandths of a millimetre, so dividing by 100 gives tenths.
    out.push_back({LONG(kFormBit + i + 1), forms[i].Size.cx / 100, forms[i].Size.cy / 100,
                   forms[i].pName ? forms[i].pName : u"", within != 0});
  }
}

}  // namespace

std::vector<PaperPosition> ReadPaperPositions(const DeviceModel* model, const OEMDEV* settings,
                                              const DevDMode* printer_settings) {
  std::vector<PaperPosition> out;
  if (settings == nullptr) return out;
  AddModelRows(model, settings, out);
  const HANDLE printer = PrinterOf(settings);
  // Without a printer handle only the model rows are listed.
  if (printer == nullptr) return out;
  CustomPaperData custom{};
  const bool have_custom = ReadCustomPaperData(printer, &custom) != FALSE;
  if (have_custom) AddCustomPapers(custom, out);
  // Forms are added only when the printer settings ask for them. Custom papers that could not be
  // read are passed on as null, not as an empty record.
  if (printer_settings != nullptr && printer_settings->DevOption.UseServerForm != 0)
    AddForms(printer, have_custom ? &custom : nullptr, out);
  return out;
}

LONG CountPaperPositions(const OEMDEV* settings, const DevDMode* printer_settings) {
  return LONG(ReadPaperPositions(ModuleDeviceModel(), settings, printer_settings).size());
}

LONG GetPaperPositionCode(const OEMDEV* settings, const DevDMode* printer_settings, LONG position) {
  const auto list = ReadPaperPositions(ModuleDeviceModel(), settings, printer_settings);
  if (position >= 0 && size_t(position) < list.size()) return list[position].code;
  // A position outside the list gives the paper size in the settings, or 0 without settings, so
  // the result alone does not show that the position was invalid.
  return settings ? settings->nPaperSize : 0;
}

BOOL GetPaperPositionSize(const OEMDEV* settings, const DevDMode* printer_settings, LONG position, LONG size[2]) {
  const auto list = ReadPaperPositions(ModuleDeviceModel(), settings, printer_settings);
  // The negative test comes first because the cast would turn -1 into a huge index. On failure the
  // output is left untouched.
  if (position < 0 || size_t(position) >= list.size() || size == nullptr) return FALSE;
  size[0] = list[position].width;
  size[1] = list[position].length;
  return TRUE;
}

BOOL GetPaperPositionName(const OEMDEV* settings, const DevDMode* printer_settings, LONG position, LPWSTR name,
                          DWORD capacity) {
  const auto list = ReadPaperPositions(ModuleDeviceModel(), settings, printer_settings);
  if (position < 0 || size_t(position) >= list.size() || name == nullptr || capacity == 0) return FALSE;
  // The capacity counts the terminator: with 32 units, at most 31 characters are copied.
  lstrcpynW(name, list[position].name.c_str(), int(capacity));
  return TRUE;
}

// If two papers share a code, the earlier one wins, so model rows come before custom papers and
// forms. A code not in the list gives -1.
LONG FindPaperPositionIn(const std::vector<PaperPosition>& positions, LONG code) {
  const auto found =
      std::find_if(positions.begin(), positions.end(), [&](const PaperPosition& p) { return p.code == code; });
  return found == positions.end() ? -1 : LONG(found - positions.begin());
}

LONG FindPaperPosition(const OEMDEV* settings, const DevDMode* printer_settings, LONG code) {
  return FindPaperPositionIn(ReadPaperPositions(ModuleDeviceModel(), settings, printer_settings), code);
}

}  // namespace vx::dproc
