// Module-wide state of VORMEX_C, the printer interface module, and the helpers
// its entry points share: the data read from the device description at
// attach, the sibling modules found next to it, and facts about the host
// process. The state is written at attach and detach only.
#pragma once

#include <plat/kernel.h>
#include <vx/bound_export.h>
#include <vx/devoption.h>
#include <vx/vendor_name.h>

namespace vx::duicore {

inline constexpr WCHAR kDefaultVendorWord[] = u"TARVEL QUIMBRA";
// The length of the module's own file name, which sibling paths replace.
inline constexpr DWORD kModuleNameChars = 12;

struct ModuleState {
  HINSTANCE hModule = nullptr;
  bool modelLoaded = false;
  DevOption deviceDefaults{};                 // the choices of a new printer
  WCHAR szVendorWord[kVendorWordChars + 1] = {};
  HMODULE hUiProc = nullptr;                  // cached VORMEX_U, freed at detach
  HANDLE hActCtx = nullptr;                   // the module's activation context
};

ModuleState& Module();

// Attach and detach of the entry point; attach never fails.
void ProcessAttach(HINSTANCE instance);
void ProcessDetach();

// The activation context of the module's manifest, created at attach and
// released at detach; ModuleActivation keeps it current for its lifetime.
void CreateModuleActCtx();
void ReleaseModuleActCtx();
class ModuleActivation {
 public:
  ModuleActivation();
  ~ModuleActivation();
  ModuleActivation(const ModuleActivation&) = delete;
  ModuleActivation& operator=(const ModuleActivation&) = delete;

 private:
  ULONG_PTR cookie_ = 0;
};

// Reads the module-wide data from the device description next to the module.
// FALSE when the file cannot be opened or the device model cannot be built.
BOOL LoadModelData();
BOOL LoadModelDataFrom(VpdFile* file);
// Frees what LoadModelData built.
void FreeModelData();

// The path of sibling `name` (12 characters replacing the module's own file
// name); FALSE when the module path is shorter than 12 characters or the
// result does not fit.
BOOL SiblingPath(LPCWSTR name, LPWSTR path, DWORD capacity);
// VORMEX_U, loaded on first use and kept until detach; null when it cannot be
// loaded (the next call tries again). Its exports are bound with
// BoundExport<Fn>(LoadUiProcLibrary(), name) (vx/bound_export.h).
HMODULE LoadUiProcLibrary();
// VORMEX_D for one use; the caller frees it. Null on failure.
HMODULE LoadDeviceProcLibrary();

// The printer's name into a 260-character buffer (at most 259 characters).
BOOL ReadPrinterName(HANDLE printer, LPWSTR out);
// File name of the host program, at most 15 characters, into 16.
void GetHostExeName(LPWSTR out);
// High word of the host program's product version; 0 without a version resource.
DWORD GetHostProductVersion();
// 102..105 for the old systems, 2 and 3 for the 9x family, -1 for later ones.
LONG GetVersionClass();

// The job helpers ResolveJobPrinterKeyName and OpenJobUserRegKey are shared
// with the renderer (vx/printer_key_name.h, vx/user_hive.h).

}  // namespace vx::duicore
