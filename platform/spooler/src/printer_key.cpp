// The registry key of a local printer.
#include <plat/registry.h>

#include "printer_key.h"

namespace plat::spool {
namespace {

// A backslash separates key components, so one left in the name would open a further level of
// keys; as a comma it keeps the name one component, "a\b" becoming "a,b". InsertPrinter refuses
// names holding either character, so two installed names cannot meet in one key this way.
std::u16string KeyPath(const std::u16string& name) {
  std::u16string path = u"System\\CurrentControlSet\\Control\\Print\\Printers\\";
  for (char16_t c : name) path += c == u'\\' ? u',' : c;
  return path;
}

bool SetText(HKEY key, const char16_t* name, const std::u16string& text) {
  // The size is in bytes and counts the terminating null: a four-character text is stored as 10
  // bytes.
  return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR))) == ERROR_SUCCESS;
}

}  // namespace

bool WritePrinterKey(const PrinterRow& row) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, KeyPath(row.name).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return false;
  // The chain stops at the first value that fails and leaves the earlier ones written; undoing
  // them is up to the caller's session, which InsertPrinter marks as failed.
  bool ok = SetText(key, u"Name", row.name) && SetText(key, u"Port", row.port) &&
            SetText(key, u"Printer Driver", row.driver) && SetText(key, u"Print Processor", row.print_processor) &&
            SetText(key, u"Datatype", row.datatype) &&
            RegSetValueExW(key, u"Attributes", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&row.attributes), 4) ==
                ERROR_SUCCESS;
  RegCloseKey(key);
  return ok;
}

void DeletePrinterKey(const std::u16string& name) { RegDeleteKeyW(HKEY_LOCAL_MACHINE, KeyPath(name).c_str()); }

}  // namespace plat::spool
