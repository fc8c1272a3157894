// Kernel handles of the platform: one table for every kind of HANDLE that
// CloseHandle accepts (files, modules, printers, tokens). An area declares its kind once, a static HandleKind with the
// function that releases an object of that kind, and registers each object
// here; CloseHandle dispatches to the kind's close function. A handle value
// carries a slot and a generation, so a closed, stale or made-up value, or a
// handle of another kind, is refused with ERROR_INVALID_HANDLE and never
// reaches freed memory.
//
//   // printers.cpp
//   BOOL ClosePrinterObject(void* object);  // releases, sets the last error
//   const plat::HandleKind kPrinterKind{"printer", &ClosePrinterObject};
//   HANDLE h = plat::RegisterHandle(kPrinterKind, std::make_shared<Printer>(...));
//   auto printer = plat::FindHandleAs<Printer>(h, kPrinterKind);  // null: invalid
#pragma once

#include <memory>

#include <plat/types.h>

namespace plat {

struct HandleKind {
  const char* name;
  // Releases the object when CloseHandle closes its handle (the handle has
  // already left the table); returns FALSE and sets the last error when the
  // release fails. Null for kinds that CloseHandle must refuse (modules are
  // released by FreeLibrary, through ReleaseHandle).
  BOOL (*close)(void* object);
};

// Enters `object` in the table; never returns null or INVALID_HANDLE_VALUE.
HANDLE RegisterHandle(const HandleKind& kind, std::shared_ptr<void> object);

// The object of a live handle of `kind`; null with ERROR_INVALID_HANDLE
// otherwise. The returned pointer keeps the object alive while it is used,
// even if another thread closes the handle meanwhile.
std::shared_ptr<void> FindHandle(HANDLE handle, const HandleKind& kind);

template <class T>
std::shared_ptr<T> FindHandleAs(HANDLE handle, const HandleKind& kind) {
  return std::static_pointer_cast<T>(FindHandle(handle, kind));
}

// Takes a live handle of `kind` out of the table and returns its object,
// without calling the kind's close function; null with ERROR_INVALID_HANDLE
// when the handle is not a live handle of that kind.
std::shared_ptr<void> ReleaseHandle(HANDLE handle, const HandleKind& kind);

}  // namespace plat
