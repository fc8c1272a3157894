// Telling the renderer's own PDEV from anything else the host hands a hook.
#include <cstring>

#include "entry/renderer_entry.h"

// Recognises a PDEV by the two signatures and the size that DrvEnablePDEV writes into it. The
// fields are copied out because they may be unaligned in the packed block. PdevOfSurface applies
// the same test to a surface's handle.
BOOL IsValidPdev(const void* pdev) {
  if (pdev == nullptr) return FALSE;
  const auto* bytes = static_cast<const BYTE*>(pdev);
  WORD first = 0, second = 0;
  LONG size = 0;
  std::memcpy(&first, bytes + offsetof(PDEV, wSignature), sizeof first);
  std::memcpy(&size, bytes + offsetof(PDEV, lSize), sizeof size);
  std::memcpy(&second, bytes + offsetof(PDEV, wSignature2), sizeof second);
  return first == PDEV_SIGNATURE && size == PDEV_SIZE && second == PDEV_SIGNATURE;
}

PDEV* PdevOfSurface(const SURFOBJ* surface) {
  if (surface == nullptr) return nullptr;
  auto* pdev = reinterpret_cast<PDEV*>(surface->dhpdev);
  return IsValidPdev(pdev) ? pdev : nullptr;
}
