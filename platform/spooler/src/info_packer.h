// Packs the records of a query into the caller's buffer: the fixed records
// first, then their strings and DEVMODEs, which the records point at. The
// same fill runs twice: once to measure (no buffer) and once to write.
#pragma once

#include <plat/devmode_rule.h>
#include <cstring>
#include <string>
#include <vector>

#include <plat/codepage.h>
#include <plat/winspool.h>

namespace plat::spool {

class Packer {
 public:
  Packer(BYTE* buffer, size_t used) : buffer_(buffer), used_(used) {}

  LPWSTR Str(const std::u16string& text) {
    used_ = (used_ + 1) & ~size_t(1);
    size_t bytes = (text.size() + 1) * sizeof(WCHAR);
    LPWSTR out = buffer_ ? reinterpret_cast<LPWSTR>(buffer_ + used_) : nullptr;
    if (out) std::memcpy(out, text.c_str(), bytes);
    used_ += bytes;
    return out;
  }

  // The text in the ANSI code page (characters outside it become "?").
  LPSTR StrA(const std::u16string& text) {
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    LPSTR out = buffer_ ? reinterpret_cast<LPSTR>(buffer_ + used_) : nullptr;
    if (out) WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, out, bytes, nullptr, nullptr);
    used_ += bytes > 0 ? static_cast<size_t>(bytes) : 0;
    return out;
  }

  LPDEVMODEW DevMode(const std::vector<BYTE>& devmode) {
    // A stored DEVMODE shorter than its own sizes claim is not handed out.
    if (!DevModeComplete(devmode.data(), devmode.size())) return nullptr;
    used_ = (used_ + 7) & ~size_t(7);
    LPDEVMODEW out = buffer_ ? reinterpret_cast<LPDEVMODEW>(buffer_ + used_) : nullptr;
    if (out) std::memcpy(out, devmode.data(), devmode.size());
    used_ += devmode.size();
    return out;
  }

  size_t used() const { return used_; }

 private:
  BYTE* buffer_;
  size_t used_;
};

// Packs `count` records of type T, filled by fill(packer, index, record).
// Reports the size in *needed; a buffer smaller than that gives
// ERROR_INSUFFICIENT_BUFFER and is left alone. An empty list succeeds
// without a buffer.
template <typename T, typename Fill>
bool PackRecords(size_t count, Fill fill, LPBYTE buffer, DWORD size, LPDWORD needed) {
  if (!needed || (!buffer && size)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  Packer measure(nullptr, count * sizeof(T));
  for (size_t i = 0; i < count; ++i) {
    T scratch{};
    fill(measure, i, scratch);
  }
  *needed = static_cast<DWORD>(measure.used());
  if (size < measure.used()) {  // also a missing buffer (size 0) for anything to write
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return false;
  }
  if (count == 0) return true;  // nothing to write: an empty list needs no buffer
  std::memset(buffer, 0, measure.used());
  Packer write(buffer, count * sizeof(T));
  T* records = reinterpret_cast<T*>(buffer);
  for (size_t i = 0; i < count; ++i) fill(write, i, records[i]);
  return true;
}

}  // namespace plat::spool
