// A function a module exports, bound by name with its type stated once:
//   auto encode = plat::BoundExport<PFN_Jpeg_EncodeStart>(module, JPEG_ENCODE_START_NAME);
// gives nullptr when the module is null or does not export the name. A
// FARPROC kept in a table (the device module's procedures) is turned into
// its own type with plat::AsFunction<Fn>. Both copy the pointer's bits, so no
// cast between function types stands anywhere in the code. The driver's
// modules reach them as vx::BoundExport and vx::AsFunction (vx/bound_export.h).
#pragma once

#include <bit>
#include <type_traits>

#include <plat/kernel.h>

namespace plat {

template <typename Fn>
Fn AsFunction(FARPROC proc) {
  static_assert(std::is_pointer_v<Fn> && std::is_function_v<std::remove_pointer_t<Fn>>,
                "AsFunction binds a pointer to a function");
  return std::bit_cast<Fn>(proc);
}

template <typename Fn>
Fn BoundExport(HMODULE module, const char* name) {
  return module == nullptr ? nullptr : AsFunction<Fn>(GetProcAddress(module, name));
}

}  // namespace plat
