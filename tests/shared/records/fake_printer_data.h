// An in-memory stand-in for a printer's data values with the behaviour of
// the spooler's GetPrinterDataW and SetPrinterDataW, plus the faults a test
// needs: a failing write, and a store that reports more bytes than it was
// asked for.
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <plat/error.h>
#include <vx/private_devmode.h>

namespace records_test {

struct FakePrinterData {
  struct Value {
    DWORD type;
    std::vector<BYTE> bytes;
  };
  std::map<std::u16string, Value> values;
  int failWriteNumber = 0;   // the n-th write (from 1) fails; 0 none
  int writes = 0;
  DWORD overstatedSize = 0;  // when set, a successful read reports this size

  static FakePrinterData*& Current() {
    static FakePrinterData* current = nullptr;
    return current;
  }

  static DWORD Get(HANDLE, LPCWSTR name, DWORD* type, BYTE* data, DWORD size, DWORD* needed) {
    auto& self = *Current();
    auto it = self.values.find(name);
    if (it == self.values.end()) return ERROR_FILE_NOT_FOUND;
    const auto& v = it->second;
    *type = v.type;
    *needed = static_cast<DWORD>(v.bytes.size());
    if (v.bytes.size() > size) return ERROR_MORE_DATA;
    std::copy(v.bytes.begin(), v.bytes.end(), data);
    if (self.overstatedSize != 0) *needed = self.overstatedSize;
    return ERROR_SUCCESS;
  }

  static DWORD Set(HANDLE, LPCWSTR name, DWORD type, const BYTE* data, DWORD size) {
    auto& self = *Current();
    if (++self.writes == self.failWriteNumber) return ERROR_ACCESS_DENIED;
    self.values[name] = Value{type, std::vector<BYTE>(data, data + size)};
    return ERROR_SUCCESS;
  }

  FakePrinterData() { Current() = this; }
  ~FakePrinterData() { Current() = nullptr; }
  FakePrinterData(const FakePrinterData&) = delete;
  FakePrinterData& operator=(const FakePrinterData&) = delete;

  PrinterDataAccess Access() const { return {&Get, &Set}; }
};

}  // namespace records_test
