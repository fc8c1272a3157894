// VORMEX_U loaded beside this module for the dialogs.
#include <plat/kernel.h>

#include <ddproc/module_state.h>
#include <ddproc/ui_module.h>

namespace vx::ddproc {

// Loads VORMEX_U.DLL from the directory of this module. LoadUiModule keeps the handle in the one
// static binding, after freeing the earlier one; LoadUiModuleReference leaves its handle to the
// caller to free.
ColorDialogBinding& DialogBinding() {
  static ColorDialogBinding binding;
  return binding;
}

void DDProc_GetUiDllPath(LPWSTR path) {
  constexpr WCHAR kUiName[] = u"VORMEX_U.DLL";
  constexpr DWORD kNameLength = 12;
  WCHAR own[kUiPathCapacity] = {};
  const DWORD length = GetModuleFileNameW(Module().hInstance, own, kUiPathCapacity);
  if (length < kNameLength || length >= kUiPathCapacity) return;
  // Overwrites the last 12 characters in place, so this module's file name must also be 12 long,
  // as VORMEX_D.DLL is.
  for (DWORD i = 0; i < kNameLength; ++i) own[length - kNameLength + i] = kUiName[i];
  // No terminator is copied; the caller must pass a zeroed buffer.
  for (DWORD i = 0; i < length; ++i) path[i] = own[i];
}

HMODULE LoadUiModuleReference() {
  WCHAR path[kUiPathCapacity] = {};
  DDProc_GetUiDllPath(path);
  return path[0] == 0 ? nullptr : LoadLibraryW(path);
}

HMODULE LoadUiModule() {
  FreeUiModule();
  DialogBinding().hUiModule = LoadUiModuleReference();
  return DialogBinding().hUiModule;
}

void FreeUiModule() {
  ColorDialogBinding& binding = DialogBinding();
  if (binding.hUiModule != nullptr) FreeLibrary(binding.hUiModule);
  binding.hUiModule = nullptr;
  // The function pointers must not outlive the library reference.
  binding.doConstraints = nullptr;
  binding.dispHintControl = nullptr;
}

}  // namespace vx::ddproc
