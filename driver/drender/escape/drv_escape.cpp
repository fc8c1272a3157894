// DrvEscape: the PDEV of the surface, then the code's group.
#include <vx/private_escapes.h>

#include "entry/renderer_entry.h"
#include "escape/escapes.h"

namespace {

// QUERYESCSUPPORT: the low 16 bits of the code asked about.
LONG QuerySupport(const EscapeCall& call) {
  if (!call.In(2)) return 0;
  const ULONG code = ULONG(call.in[0]) | ULONG(call.in[1]) << 8;
  if (code == vx::escape::kQueryEscSupport || code == vx::escape::kSetCopyCount) return 1;
  return SettingsTransferSupported(code) ? 1 : 0;
}

// SETCOPYCOUNT: a 32-bit count replaces the device's copy count; without
// one the count stays. The count in force goes to the output.
LONG SetCopyCount(const EscapeCall& call) {
  LONG& copies = call.pdev->DevParams.nCopies;
  if (call.In(4)) copies = LONG(ULONG(call.in[0]) | ULONG(call.in[1]) << 8 | ULONG(call.in[2]) << 16 |
                                ULONG(call.in[3]) << 24);
  if (call.Out(4)) {
    for (int i = 0; i < 4; ++i) call.out[i] = BYTE(ULONG(copies) >> (8 * i));
  }
  return 1;
}

}  // namespace

ULONG DrvEscape(SURFOBJ* surface, ULONG escape, ULONG in_size, PVOID in, ULONG out_size, PVOID out) {
  PDEV* pdev = PdevOfSurface(surface);
  if (pdev == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const EscapeCall call{pdev, escape, in_size, static_cast<const BYTE*>(in), out_size, static_cast<BYTE*>(out)};
  switch (escape) {
    case vx::escape::kQueryEscSupport: return ULONG(QuerySupport(call));
    case vx::escape::kSetCopyCount: return ULONG(SetCopyCount(call));
    default: break;
  }
  for (auto group : {PrinterInterfaceEscape, PdevStateEscape, SettingsTransferEscape}) {
    const LONG result = group(call);
    if (result >= 0) return ULONG(result);
  }
  return 0;
}
