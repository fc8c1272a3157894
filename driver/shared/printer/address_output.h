// The pieces the address lookup's roads share: the result convention of
// vx/printer_host_address.h, the system libraries they load, the version
// test and the bound on sizes read from monitors and the registry.
#pragma once

#include <plat/kernel.h>
#include <plat/types.h>
#include <vx/bound_export.h>

namespace vx::address {

// Sizes from a port monitor or the registry above this are no address.
inline constexpr DWORD kMaxReadBytes = 4096;

// The wide text (terminated) as ANSI in the system code page under the
// result convention: FALSE for an empty text or one that converts to
// nothing; *size is the bytes with the NUL.
BOOL PutWideAddress(LPCWSTR text, LPSTR out, DWORD capacity, DWORD* size);
// `length` characters of `text` as ANSI in the system code page: the buffer
// is zero-filled and receives them when it holds them and a NUL; *size is
// the bytes of the text (the bytes with the NUL when too small). FALSE for
// an empty text or one that converts to nothing.
BOOL PutHostText(LPCWSTR text, int length, LPSTR out, DWORD capacity, DWORD* size);

// Whether the system is Windows NT of at least this major version.
bool IsNtAtLeast(DWORD major);

// A module of the system folder, freed when it goes.
class SystemLibrary {
 public:
  explicit SystemLibrary(LPCWSTR file);
  ~SystemLibrary();
  SystemLibrary(const SystemLibrary&) = delete;
  SystemLibrary& operator=(const SystemLibrary&) = delete;
  // Null when the module is not there; its exports are bound with BoundExport.
  HMODULE handle() const { return module_; }

 private:
  HMODULE module_ = nullptr;
};

using XcvDataFn = BOOL (*)(HANDLE xcv, LPCWSTR data_name, LPBYTE input, DWORD input_size, LPBYTE output,
                           DWORD output_size, LPDWORD needed, LPDWORD status);

}  // namespace vx::address
