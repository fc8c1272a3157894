// The process's ANSI code page (1252 unless set to another the platform has)
// and the OEM code page that goes with it.
#include <plat/codepage.h>
#include <plat/error.h>

#include <atomic>

#include "code_page_table.h"

namespace {
std::atomic<UINT> g_ansi_code_page{1252};
}

namespace plat {
void SetAnsiCodePage(UINT code_page) {
  if (code_page == 1252 || code_page == 932) g_ansi_code_page = code_page;
}
}  // namespace plat

namespace plat::cp {
UINT Resolve(UINT code_page) {
  if (code_page == CP_ACP) return GetACP();
  if (code_page == CP_OEMCP) return GetOEMCP();
  return code_page;
}
}  // namespace plat::cp

extern "C" UINT GetACP() { return g_ansi_code_page; }

// A Japanese system's OEM code page is its ANSI one; a western one's is 437.
extern "C" UINT GetOEMCP() { return g_ansi_code_page == 932 ? 932 : 437; }

extern "C" BOOL IsDBCSLeadByteEx(UINT code_page, BYTE test_char) {
  UINT resolved = plat::cp::Resolve(code_page);
  if (resolved == CP_UTF8) return FALSE;
  const plat::cp::Table* table = plat::cp::TableFor(resolved);
  if (!table) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return table->IsLead(test_char);
}

extern "C" BOOL IsDBCSLeadByte(BYTE test_char) { return IsDBCSLeadByteEx(CP_ACP, test_char); }
