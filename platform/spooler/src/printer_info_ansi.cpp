// GetPrinterA: the wide level-1 answer with its texts in the ANSI code page,
// packed by the same protocol as the wide forms.
#include <vector>

#include "info_packer.h"

namespace {

std::u16string Text(LPCWSTR text) { return text ? text : u""; }

}  // namespace

extern "C" BOOL GetPrinterA(HANDLE printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed) {
  if (level != 1) {
    SetLastError(ERROR_INVALID_LEVEL);
    return FALSE;
  }
  DWORD wide_size = 0;
  GetPrinterW(printer, 1, nullptr, 0, &wide_size);
  if (wide_size == 0) return FALSE;  // the handle's error stands
  std::vector<BYTE> wide(wide_size);
  if (!GetPrinterW(printer, 1, wide.data(), wide_size, &wide_size)) return FALSE;
  const auto& info = *reinterpret_cast<const PRINTER_INFO_1W*>(wide.data());
  return plat::spool::PackRecords<PRINTER_INFO_1A>(
      1,
      [&](plat::spool::Packer& p, size_t, PRINTER_INFO_1A& out) {
        out.Flags = info.Flags;
        out.pDescription = p.StrA(Text(info.pDescription));
        out.pName = p.StrA(Text(info.pName));
        out.pComment = p.StrA(Text(info.pComment));
      },
      buffer, size, needed);
}
