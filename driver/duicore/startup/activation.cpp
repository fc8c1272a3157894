// The module's activation context: made current around every library load
// and page creation of the module.
#include <plat/actctx.h>

#include <duicore/module.h>

namespace vx::duicore {

void CreateModuleActCtx() {
  ACTCTXW request{};
  request.cbSize = sizeof request;
  request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID | ACTCTX_FLAG_HMODULE_VALID;
  request.lpResourceName = MAKEINTRESOURCEW(2);
  request.hModule = Module().hModule;
  HANDLE context = CreateActCtxW(&request);
  Module().hActCtx = context == INVALID_HANDLE_VALUE ? nullptr : context;
}

void ReleaseModuleActCtx() {
  if (Module().hActCtx != nullptr) ReleaseActCtx(Module().hActCtx);
  Module().hActCtx = nullptr;
}

ModuleActivation::ModuleActivation() {
  if (Module().hActCtx != nullptr && !ActivateActCtx(Module().hActCtx, &cookie_)) cookie_ = 0;
}

ModuleActivation::~ModuleActivation() {
  if (cookie_ != 0) DeactivateActCtx(0, cookie_);
}

}  // namespace vx::duicore
