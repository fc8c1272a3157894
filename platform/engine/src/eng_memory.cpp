// EngAllocMem and EngFreeMem: the engine's heap for the records a renderer
// hands back to it (glyph sets, realisations of its own).
#include <cstdlib>

#include <plat/winddi.h>

extern "C" {

PVOID EngAllocMem(ULONG flags, ULONG size, ULONG) {
  if (size == 0) return nullptr;
  return (flags & FL_ZERO_MEMORY) ? std::calloc(1, size) : std::malloc(size);
}

void EngFreeMem(PVOID memory) { std::free(memory); }
}
