// A function a module exports, bound by name with its type stated once:
//   auto encode = vx::BoundExport<PFN_Jpeg_EncodeStart>(module, JPEG_ENCODE_START_NAME);
// gives nullptr when the module is null or does not export the name; a
// FARPROC kept in a table (the device module's procedures) is turned into
// its own type with vx::AsFunction<Fn>. The platform, which binds exports of
// the driver's modules too, holds them (plat/bound_export.h).
#pragma once

#include <plat/bound_export.h>

namespace vx {

using plat::AsFunction;
using plat::BoundExport;

}  // namespace vx
