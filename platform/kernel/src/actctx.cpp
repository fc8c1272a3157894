// Activation contexts as per-thread bookkeeping.
#include <plat/actctx.h>
#include <plat/error.h>
#include <plat/kernel.h>
#include <plat/resources.h>

#include <atomic>
#include <vector>

namespace {

// Keeps a stack of activations for each thread, over contexts that are counted by reference.
// CreateActCtxW hands out a context whose first reference belongs to the caller; ActivateActCtx
// pushes it with a fresh cookie, and DeactivateActCtx pops it when given that cookie, so
// activations end in reverse order. A stack entry holds a reference of its own, so a context its
// creator releases while it is active lives until it is popped.
struct ActCtx {
  std::atomic<int> references{1};
  HMODULE module = nullptr;
};

struct Activation {
  ActCtx* context;
  ULONG_PTR cookie;
};

thread_local std::vector<Activation> t_active;
std::atomic<ULONG_PTR> g_next_cookie{1};

void AddRef(ActCtx* context) {
  if (context) ++context->references;
}

}  // namespace

extern "C" HANDLE CreateActCtxW(PCACTCTXW request) {
  const DWORD needed = ACTCTX_FLAG_RESOURCE_NAME_VALID | ACTCTX_FLAG_HMODULE_VALID;
  if (request == nullptr || request->cbSize < sizeof(ACTCTXW) || (request->dwFlags & needed) != needed ||
      request->hModule == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  if (FindResourceW(request->hModule, request->lpResourceName, RT_MANIFEST) == nullptr) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  auto* context = new ActCtx;
  context->module = request->hModule;
  return context;
}

extern "C" BOOL ActivateActCtx(HANDLE handle, ULONG_PTR* cookie) {
  if (cookie == nullptr || handle == INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A null handle is accepted: it pushes an entry without a context, and GetCurrentActCtx then
  // answers null until that entry is popped.
  auto* context = static_cast<ActCtx*>(handle);
  AddRef(context);
  *cookie = g_next_cookie++;
  t_active.push_back({context, *cookie});
  return TRUE;
}

extern "C" BOOL DeactivateActCtx(DWORD, ULONG_PTR cookie) {
  // With cookies 1 and 2 pushed in that order, passing 1 fails until 2 has been popped.
  if (t_active.empty() || t_active.back().cookie != cookie) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ReleaseActCtx(t_active.back().context);
  t_active.pop_back();
  return TRUE;
}

extern "C" void ReleaseActCtx(HANDLE handle) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
  auto* context = static_cast<ActCtx*>(handle);
  if (--context->references == 0) delete context;
}

extern "C" BOOL GetCurrentActCtx(HANDLE* out) {
  if (out == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ActCtx* context = t_active.empty() ? nullptr : t_active.back().context;
  // The caller receives a reference of its own and gives it back through ReleaseActCtx.
  AddRef(context);
  *out = context;
  return TRUE;
}
