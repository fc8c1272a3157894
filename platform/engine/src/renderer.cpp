// Loading a renderer module and reading its hook table.
#include <plat/bound_export.h>
#include <plat/kernel.h>

#include "printer.h"

namespace plat::engine {

// Asks the module for its entry count with a null buffer, then has it fill a table of that size. A
// failure after loading goes through FreeRenderer, leaving the renderer empty.
bool LoadRenderer(const std::u16string& path, Renderer& renderer) {
  renderer.module = LoadLibraryW(path.c_str());
  if (!renderer.module) return false;
  auto query = BoundExport<PFN_QueryFunctionTblPtr>(renderer.module, "QueryFunctionTblPtr");
  const ULONG count = query ? query(nullptr, 0) : 0;
  std::vector<DRVFN> table(count);
  // A missing export leaves the count at 0, so a null query is never called here.
  if (!count || query(table.data(), count) != count) {
    if (!GetLastError()) SetLastError(ERROR_BAD_DRIVER_LEVEL);
    FreeRenderer(renderer);
    return false;
  }
  // Null entries are skipped so that the check below counts only non-null hooks; for a repeated
  // index the last one wins.
  for (const DRVFN& entry : table)
    if (entry.pfn) renderer.hooks[entry.iFunc] = entry.pfn;
  const bool complete = renderer.hooks.count(INDEX_DrvEnablePDEV) && renderer.hooks.count(INDEX_DrvCompletePDEV) &&
                        renderer.hooks.count(INDEX_DrvEnableSurface) && renderer.hooks.count(INDEX_DrvDisablePDEV) &&
                        renderer.hooks.count(INDEX_DrvDisableSurface);
  if (!complete) {
    SetLastError(ERROR_BAD_DRIVER_LEVEL);
    FreeRenderer(renderer);
    return false;
  }
  return true;
}

// The hooks point into the module, so they are dropped along with it.
void FreeRenderer(Renderer& renderer) {
  if (renderer.module) FreeLibrary(renderer.module);
  renderer.module = nullptr;
  renderer.hooks.clear();
}

}  // namespace plat::engine
