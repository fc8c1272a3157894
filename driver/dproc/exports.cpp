// Exports of VORMEX_U for the other modules of the driver.
#include <vx/credential_keys.h>
#include <vx/export.h>

#include <dproc/constraint_engine.h>
#include <vx/default_paper.h>
#include <dproc/device_capabilities.h>
#include <dproc/devmode_procedures.h>
#include <dproc/module_state.h>
#include <dproc/module_answers.h>
#include <dproc/device_vpd.h>
#include <dproc/dialog_services.h>
#include <dproc/dialog_strings.h>
#include <dproc/easy_set.h>
#include <dproc/download_manager.h>
#include <dproc/finish_page.h>
#include <dproc/hints_tooltips.h>
#include <dproc/overlay_dialogs.h>
#include <dproc/printer_pages.h>
#include <dproc/quality_pages.h>
#include <dproc/watermark_stores.h>

// Page titles and single texts of the device description for the printer
// interface module; `capacity` is the size of `output` in UTF-16 units.
VX_EXPORT BOOL SetDispStringSingle(HINSTANCE module, LPCSTR section, LPCSTR key, LPWSTR output, DWORD capacity) {
  return vx::dproc::SetDispStringSingle(module, section, key, output, capacity);
}

// Printer set-up: the printer's own credential key material when the model asks for it.
VX_EXPORT BOOL SetUIAesKeyInfo(HANDLE printer) { return vx::SetUIAesKeyInfo(printer); }

// Printer set-up: the built-in watermarks as the printer's shared list, when
// it holds fewer. FALSE when the printer cannot be opened with full access.
VX_EXPORT BOOL Prc_RegDefWMarkW(LPCWSTR printer_name) { return vx::dproc::RegisterDefaultWaterMarksByName(printer_name); }
VX_EXPORT BOOL Prc_RegDefWMarkA(LPCSTR printer_name) { return vx::dproc::RegisterDefaultWaterMarksByName(printer_name); }

// The locale's default input paper keyword for the rendering core: its length
// plus 1; copied, NUL-ended at capacity - 1, when a buffer is given.
VX_EXPORT DWORD Prc_GetDefaultInPaperKey(LPSTR buffer, DWORD capacity) {
  return vx::dproc::GetDefaultInPaperKey(buffer, capacity);
}

// The vendor name of the registry keys, cut at capacity - 1 characters.
VX_EXPORT void GetCompanyName(LPWSTR buffer, DWORD capacity) { vx::dproc::GetCompanyName(buffer, capacity); }

// The form file dialog; the printer interface binds it by name when a job
// creates an overlay form.
VX_EXPORT BOOL GetFormFileName(FormFileDlgParams* params) { return vx::dproc::GetFormFileName(params); }

// Dialog string sets: the whole set, or the caption and the entries from 6 on.
VX_EXPORT LONG ReplaceDlgDispString(HWND dialog, vx::DlgDispString* set) {
  return vx::dproc::ReplaceDlgDispString(dialog, set);
}
VX_EXPORT LONG ReplaceDlgDispStringCmnItem(HWND dialog, vx::DlgDispString* set) {
  return vx::dproc::ReplaceDlgDispStringCmnItem(dialog, set);
}

// A modal dialog from a template of `module`, with the system's dialog font
// where the system needs it.
VX_EXPORT INT_PTR MyDialogBox(HINSTANCE module, HWND parent, WORD id, DLGPROC procedure, LPARAM parameter) {
  return vx::dproc::MyDialogBox(module, parent, id, procedure, parameter);
}

// The printer sheet's Settings page, bound by name for pages 107 and 157.
VX_EXPORT INT_PTR Prc_PrnSettingsProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  return vx::dproc::PrnSettingsProc(page, message, wparam, lparam);
}

// The Quality pages: the colour page (template 105) and the monochrome page
// (template 2531), which the printer interface's document sheet binds.
VX_EXPORT INT_PTR Prc_DocQualityProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  return vx::dproc::QualityPageProc(page, message, wparam, lparam);
}
VX_EXPORT INT_PTR Prc_DocQualityPrnMonoProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  return vx::dproc::MonoQualityPageProc(page, message, wparam, lparam);
}

// The fax dialogs of the printer family; this model has no fax.
VX_EXPORT LONG FaxCoverSheet_PopupDialog() { return -1; }
VX_EXPORT LONG Popup_FaxSendToDlg() { return 2; }

// Device capabilities for the printer interface's DrvDeviceCapabilities: its
// working DEVMODE, the record in it, the printer settings area after it.
VX_EXPORT LONG Prc_DeviceCapabilities(DEVMODEW* devmode, OEMDEV* settings, DevDMode* printer_settings, ULONG_PTR,
                                      WORD capability, PVOID output) {
  return vx::dproc::DeviceCapabilities(devmode, settings, printer_settings, capability, output);
}

// ---- DEVMODE procedures of the printer interface ----------------------------
VX_EXPORT WORD Prc_GetDriverVersion() { return vx::dproc::kDriverVersion; }

// The module defaults into the record at byte 224 of a zeroed DEVMODE, then
// the public fields from them.
VX_EXPORT LONG Prc_ResetDocDMode(DEVMODEW* devmode, OEMDEV* settings, ULONG_PTR reserved, LPCWSTR printer_name) {
  return vx::dproc::ResetDocDMode(devmode, settings, reserved, printer_name);
}
// The 1,244-byte printer settings area; further arguments are not used.
VX_EXPORT LONG Prc_ResetDevDMode(DevDMode* area) { return vx::dproc::ResetDevDMode(area); }
VX_EXPORT void Prc_ResetDevOption(DevOption* block) { vx::dproc::ResetDevOption(block); }

VX_EXPORT LONG Prc_UpdateCmnDModeArea(DEVMODEW* devmode, OEMDEV* settings, DevDMode* printer_settings,
                                      ULONG_PTR reserved, LPCWSTR printer_name) {
  return vx::dproc::UpdateCmnDModeArea(devmode, settings, printer_settings, reserved, printer_name);
}

// `input` is the DEVMODE an application or the spooler passed in; its fields
// count only as far as its own dmSize reaches.
VX_EXPORT LONG Prc_MergeDMode(DEVMODEW* devmode, OEMDEV* settings, ULONG_PTR reserved, const DEVMODEW* input,
                              LPCWSTR printer_name, const DevOption* devoption) {
  return vx::dproc::MergeDMode(devmode, settings, reserved, input, printer_name, devoption);
}

// A record that enters: each choice field its model does not offer takes its
// default. The last argument is the printer interface's caller code.
VX_EXPORT void Prc_NormalizeDMode(DEVMODEW* devmode, OEMDEV* settings, ULONG_PTR reserved, LPCWSTR caller) {
  vx::dproc::NormalizeDMode(devmode, settings, reserved, caller);
}

// The image and string resource module VORMEX_R, or null.
VX_EXPORT HMODULE GetImgResInst() { return vx::dproc::Module().hImageResources; }

// The constraint engine, called by every page and dialog after a change and
// when it becomes active; 100 and 101 tell the caller to restore its value.
VX_EXPORT LONG DoConstraints(LONG bind_only, HWND dialog, HWND tooltip, WORD control, LONG feature_index) {
  return vx::dproc::DoConstraints(bind_only, dialog, tooltip, control, feature_index);
}

// The hint area, stop icons and tooltips for the dialogs of VORMEX_D.
VX_EXPORT void DispHintControl(HWND dialog, LPARAM page_context, WORD dialog_id) {
  vx::dproc::DispHintControl(dialog, reinterpret_cast<const vx::PageContext*>(page_context), dialog_id);
}
VX_EXPORT void StoreStopIconRectExp(HWND dialog) {
  vx::dproc::StoreStopIconRect(dialog, vx::dproc::StopIconTable());
}
// Recreates the stop icons' tooltip windows and returns a new one for the dialog.
VX_EXPORT HWND CreateToolWnd(HWND dialog) {
  vx::dproc::RecreateToolWnds(dialog);
  return vx::dproc::CreateToolTipWnd(dialog);
}
VX_EXPORT BOOL ReqDrawStopInfoIconExp(HWND dialog, int control, const DRAWITEMSTRUCT* item) {
  vx::dproc::DrawStopInfoIcon(dialog, control, item, vx::dproc::StopIconTable());
  return TRUE;
}

// ---- Document pages ----------------------------------------------------------
VX_EXPORT INT_PTR CALLBACK Prc_DocFinishingProc_T2(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  return vx::dproc::FinishPageProc(page, message, wparam, lparam);
}

// The profile download manager's installation, for VORMEX_D's colour dialogs.
VX_EXPORT BOOL IsInstalledDLManager() { return vx::dproc::IsInstalledDLManager(); }

// The shipped presets as the printer's shared presets, once per printer;
// TRUE when they were installed now or before.
VX_EXPORT BOOL SetEasySetPreset(LPCWSTR printer_name) { return vx::dproc::SetEasySetPreset(printer_name); }
// The same on a printer handle the caller opened with administer access.
VX_EXPORT BOOL SetEasySetPresetByHandle(HANDLE printer) { return vx::dproc::SetEasySetPresetByHandle(printer); }
