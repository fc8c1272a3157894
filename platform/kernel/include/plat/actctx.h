// Activation contexts: a module's manifest (a resource of type RT_MANIFEST)
// made current on the calling thread while it loads libraries or creates
// windows. The platform keeps them as per-thread bookkeeping only: which
// context is active has no further effect on the loader or the controls.
#pragma once

#include <plat/base.h>

#define RT_MANIFEST MAKEINTRESOURCEW(24)
#define ACTCTX_FLAG_RESOURCE_NAME_VALID 0x00000008
#define ACTCTX_FLAG_HMODULE_VALID 0x00000080

struct ACTCTXW {
  ULONG cbSize;
  DWORD dwFlags;
  LPCWSTR lpSource;
  WORD wProcessorArchitecture;
  WORD wLangId;
  LPCWSTR lpAssemblyDirectory;
  LPCWSTR lpResourceName;
  LPCWSTR lpApplicationName;
  HMODULE hModule;
};
using PCACTCTXW = const ACTCTXW*;

extern "C" {
// The context of a module's manifest resource; INVALID_HANDLE_VALUE with
// ERROR_INVALID_PARAMETER for a request without module and resource name,
// ERROR_RESOURCE_NAME_NOT_FOUND when the module has no such manifest.
HANDLE CreateActCtxW(PCACTCTXW context);
// Makes the context current on this thread; the cookie ends it.
BOOL ActivateActCtx(HANDLE context, ULONG_PTR* cookie);
// Ends the activation of `cookie`, which must be the thread's latest.
BOOL DeactivateActCtx(DWORD flags, ULONG_PTR cookie);
void ReleaseActCtx(HANDLE context);
// The thread's current context (null: none), with a reference for the caller.
BOOL GetCurrentActCtx(HANDLE* context);
}
