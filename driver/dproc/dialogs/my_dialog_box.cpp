// Modal and modeless dialogs from the templates of a resource module, and
// the model's colour-setting dialog. A modal dialog's window has no identifier of its
// own, but the constraint engine finds a dialog's features by it: every
// dialog run here carries the id of the template it runs as its identifier
// (GWLP_ID) before its procedure sees the first message.
#include <cstring>
#include <memory>
#include <new>

#include <plat/kernel.h>
#include <plat/resources.h>
#include <vx/device_model.h>

#include <dproc/colour_profile_dialogs.h>
#include <dproc/dialog_services.h>
#include <dproc/module_state.h>

namespace vx::dproc {
namespace {

// The dialogs being created: each takes its template id and its own
// procedure at its first message. Nested dialogs open one at a time on the
// dialog thread, so the last entry not yet taken is the window's.
struct PendingDialog {
  WORD id;
  DLGPROC procedure;
  bool taken;
};
constexpr int kMaxNestedDialogs = 16;
PendingDialog g_pending[kMaxNestedDialogs];
int g_pendingCount = 0;

INT_PTR CALLBACK IdentifyingProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  for (int i = g_pendingCount - 1; i >= 0; --i) {
    PendingDialog& pending = g_pending[i];
    if (pending.taken) continue;
    pending.taken = true;
    SetWindowLongPtrW(dialog, GWLP_ID, pending.id);
    SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(pending.procedure));
    return pending.procedure != nullptr ? pending.procedure(dialog, message, wparam, lparam) : FALSE;
  }
  return FALSE;
}

// Runs `run` with the dialog procedure that gives the window its identifier.
template <typename Run>
INT_PTR RunIdentified(WORD id, DLGPROC procedure, Run run) {
  if (g_pendingCount == kMaxNestedDialogs) return run(procedure);
  g_pending[g_pendingCount++] = PendingDialog{id, procedure, false};
  const INT_PTR result = run(IdentifyingProc);
  --g_pendingCount;
  return result;
}

std::unique_ptr<BYTE[]> ZeroBuffer(DWORD size) {
  return std::unique_ptr<BYTE[]>(size == 0 ? nullptr : new (std::nothrow) BYTE[size]());
}

INT_PTR RunById(HINSTANCE module, HWND parent, WORD id, DLGPROC procedure, LPARAM parameter) {
  return DialogBoxParamW(module, MAKEINTRESOURCEW(id), parent, procedure, parameter);
}

INT_PTR RunFromBuffer(HINSTANCE module, HWND parent, const BYTE* buffer, DLGPROC procedure, LPARAM parameter) {
  return DialogBoxIndirectParamW(module, reinterpret_cast<LPCDLGTEMPLATEW>(buffer), parent, procedure, parameter);
}

// Windows 9x: the template with the system's dialog font.
INT_PTR RunWithSystemFont(HINSTANCE module, HWND parent, WORD id, DLGPROC procedure, LPARAM parameter) {
  const DWORD size = LoadDialogTemplateFixFont(module, id, nullptr, 0);
  std::unique_ptr<BYTE[]> buffer = ZeroBuffer(size);
  if (buffer == nullptr || LoadDialogTemplateFixFont(module, id, buffer.get(), size) == 0)
    return RunById(module, parent, id, procedure, parameter);
  return RunFromBuffer(module, parent, buffer.get(), procedure, parameter);
}

// NT 6 and later: a plain template loses its title-bar help button.
INT_PTR RunWithoutHelpButton(HINSTANCE module, HWND parent, WORD id, DLGPROC procedure, LPARAM parameter) {
  HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), RT_DIALOG);
  HGLOBAL loaded = resource == nullptr ? nullptr : LoadResource(module, resource);
  const void* data = loaded == nullptr ? nullptr : LockResource(loaded);
  const DWORD size = resource == nullptr ? 0 : SizeofResource(module, resource);
  std::unique_ptr<BYTE[]> buffer = ZeroBuffer(2 * size);
  if (data == nullptr || size < sizeof(DWORD) || buffer == nullptr)
    return RunById(module, parent, id, procedure, parameter);
  std::memcpy(buffer.get(), data, size);
  WORD second = 0;
  std::memcpy(&second, buffer.get() + 2, sizeof(second));
  if (second != 0xFFFF) {
    DWORD style = 0;
    std::memcpy(&style, buffer.get(), sizeof(style));
    style &= ~DWORD(DS_CONTEXTHELP);
    std::memcpy(buffer.get(), &style, sizeof(style));
  }
  return RunFromBuffer(module, parent, buffer.get(), procedure, parameter);
}

}  // namespace

INT_PTR MyDialogBox(HINSTANCE module, HWND parent, WORD id, DLGPROC procedure, LPARAM parameter) {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof(version);
  GetVersionExW(&version);
  return RunIdentified(id, procedure, [&](DLGPROC run_procedure) {
    if (version.dwPlatformId != VER_PLATFORM_WIN32_NT)
      return RunWithSystemFont(module, parent, id, run_procedure, parameter);
    if (version.dwMajorVersion >= 6) return RunWithoutHelpButton(module, parent, id, run_procedure, parameter);
    return RunById(module, parent, id, run_procedure, parameter);
  });
}

HWND MyCreateDialog(HINSTANCE module, HWND parent, WORD id, DLGPROC procedure, LPARAM parameter) {
  return reinterpret_cast<HWND>(RunIdentified(id, procedure, [&](DLGPROC run_procedure) {
    return reinterpret_cast<INT_PTR>(CreateDialogParamW(module, MAKEINTRESOURCEW(id), parent, run_procedure, parameter));
  }));
}

WORD ColorSettingTemplate(LONG type, BOOL sheet_host) {
  switch (type) {
    case 1: return sheet_host ? 123 : 122;
    case 3: return sheet_host ? 123 : 128;
    case 4: return sheet_host ? 2506 : 2505;
    case 5: return sheet_host ? 2508 : 2507;
    case 6: return sheet_host ? 2530 : 2529;
    default: return sheet_host ? 125 : 124;
  }
}

INT_PTR OpenColorSettingDialog(HWND parent, const PageContext* page) {
  const LONG type = ModuleDeviceModel() == nullptr ? 0 : ModuleDeviceModel()->nDlgColorSettingType;
  const WORD id = ColorSettingTemplate(type, IsSheetStateHost(page));
  return MyDialogBox(Module().hDialogResources, parent, id, ColorSettingDlgProc,
                     reinterpret_cast<LPARAM>(page));
}

}  // namespace vx::dproc
