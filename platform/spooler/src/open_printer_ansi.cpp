// OpenPrinterA: the name and data type through the ANSI code page, then the
// wide form with the same access.
#include <string>

#include <plat/codepage.h>
#include <plat/error.h>
#include <plat/winspool.h>

namespace {

// `text` in UTF-16; FALSE with the conversion's error when it has none.
bool Widen(LPCSTR text, std::u16string* out) {
  const int units = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (units <= 0) return false;
  out->assign(static_cast<size_t>(units), u'\0');
  if (MultiByteToWideChar(CP_ACP, 0, text, -1, out->data(), units) != units) return false;
  out->pop_back();
  return true;
}

}  // namespace

extern "C" BOOL OpenPrinterA(LPCSTR name, LPHANDLE printer, PRINTER_DEFAULTSA* defaults) {
  std::u16string wide_name, wide_type;
  if ((name != nullptr && !Widen(name, &wide_name)) ||
      (defaults != nullptr && defaults->pDatatype != nullptr && !Widen(defaults->pDatatype, &wide_type))) {
    if (printer != nullptr) *printer = nullptr;
    return FALSE;
  }
  PRINTER_DEFAULTSW wide{};
  if (defaults != nullptr) {
    wide.pDatatype = defaults->pDatatype != nullptr ? wide_type.data() : nullptr;
    wide.DesiredAccess = defaults->DesiredAccess;
  }
  return OpenPrinterW(name != nullptr ? wide_name.c_str() : nullptr, printer, defaults != nullptr ? &wide : nullptr);
}
