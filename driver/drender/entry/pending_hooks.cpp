// Hooks whose work is built with the escapes; each of those replaces its
// own here.
#include <plat/wingdi.h>

#include "entry/pending_hooks.h"
#include "entry/renderer_entry.h"

namespace {

// A foreign PDEV: the error and the given answer.
template <typename T>
T Refused(T answer) {
  SetLastError(ERROR_INVALID_PARAMETER);
  return answer;
}

}  // namespace

ULONG DrvEscape(SURFOBJ* surface, ULONG, ULONG, PVOID, ULONG, PVOID) {
  return PdevOfSurface(surface) ? 0 : Refused(0UL);
}
