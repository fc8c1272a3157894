// A printer opened with PRINTER_ALL_ACCESS for one step of the set-up.
#pragma once

#include <plat/winspool.h>

namespace vx::duicore {

// The printer opened with full access for one step; closed with the object.
class FullAccessPrinter {
 public:
  explicit FullAccessPrinter(LPCWSTR name) {
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (name == nullptr || !OpenPrinterW(const_cast<LPWSTR>(name), &handle_, &defaults)) handle_ = nullptr;
  }
  ~FullAccessPrinter() {
    if (handle_ != nullptr) ClosePrinter(handle_);
  }
  FullAccessPrinter(const FullAccessPrinter&) = delete;
  FullAccessPrinter& operator=(const FullAccessPrinter&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_ = nullptr;
};

}  // namespace vx::duicore
