// A function a module exports, bound by name with its type stated once:
//   auto encode = vx::BoundExport<JpegEncodeStartFn>(module, "JpegEncodeStart");
// gives nullptr when the module is null or does not export the name. A
// FARPROC kept in a table (the device module's procedures) is turned into
// its own type with vx::AsFunction<Fn>. Both copy the pointer's bits, so no
// cast between function types stands anywhere in the code.
#pragma once

#include <bit>
#include <type_traits>

#include <plat/kernel.h>

namespace vx {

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

}  // namespace vx
