// GetPrinterA: the wide answer converted to the ANSI code page and packed the
// same way (the record first, its texts after it).
#include <cstring>
#include <string>
#include <vector>

#include <plat/codepage.h>
#include <plat/winspool.h>

namespace {

std::string Ansi(LPCWSTR text) {
  if (!text) return {};
  const int bytes = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(bytes > 0 ? static_cast<size_t>(bytes) : 1, '\0');
  if (bytes > 0) WideCharToMultiByte(CP_ACP, 0, text, -1, out.data(), bytes, nullptr, nullptr);
  out.resize(std::strlen(out.c_str()));
  return out;
}

}  // namespace

extern "C" BOOL GetPrinterA(HANDLE printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed) {
  if (level != 1) {
    SetLastError(ERROR_INVALID_LEVEL);
    return FALSE;
  }
  if (!needed || (!buffer && size)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD wide_size = 0;
  GetPrinterW(printer, 1, nullptr, 0, &wide_size);
  if (wide_size == 0) return FALSE;  // the handle's error stands
  std::vector<BYTE> wide(wide_size);
  if (!GetPrinterW(printer, 1, wide.data(), wide_size, &wide_size)) return FALSE;
  const auto* info = reinterpret_cast<const PRINTER_INFO_1W*>(wide.data());
  const std::string texts[3] = {Ansi(info->pDescription), Ansi(info->pName), Ansi(info->pComment)};
  size_t total = sizeof(PRINTER_INFO_1A);
  for (const auto& text : texts) total += text.size() + 1;
  *needed = static_cast<DWORD>(total);
  if (size < total) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memset(buffer, 0, total);
  auto* out = reinterpret_cast<PRINTER_INFO_1A*>(buffer);
  out->Flags = info->Flags;
  LPSTR* fields[3] = {&out->pDescription, &out->pName, &out->pComment};
  char* next = reinterpret_cast<char*>(buffer + sizeof(PRINTER_INFO_1A));
  for (int i = 0; i < 3; ++i) {
    *fields[i] = next;
    std::memcpy(next, texts[i].c_str(), texts[i].size() + 1);
    next += texts[i].size() + 1;
  }
  return TRUE;
}
