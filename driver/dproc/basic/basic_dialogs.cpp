// The buttons of the Basic page that open dialogs: User Setting,
// Authentication / Department (or the middle-server form when the device
// asks for it), Auto Paper Setting and Paper Setting.
#include <vx/device_lists.h>
#include <vx/sheet_geometry.h>
#include <vx/sheet_state.h>

#include <dproc/basic_page.h>
#include <dproc/device_access.h>
#include <dproc/dialog_services.h>
#include <dproc/doc_page.h>
#include <dproc/module_state.h>
#include <dproc/page_helpers.h>
#include <dproc/sub_dialog.h>
#include <dproc/auth_dialogs.h>
#include <dproc/user_setting.h>

#include <dproc/paper_dialogs.h>

#include "basic_parts.h"

namespace vx::dproc {
namespace {

constexpr LONG kUserSettingBits = kSubDlgSecuredJob | kSubDlgOutputMethod;

// Whether the device authenticates through a middle server: asked of the
// device when it can be reached, else the device option decides.
bool UsesMiddleServer(HWND page, const PageContext* context) {
  const DeviceModel* model = ModuleDeviceModel();
  DevOption* options = GetPageDevOption(context);
  if (model == nullptr || options == nullptr || model->nInterimAuthenticSetting == 0) return false;
  const BOOL enabled = IsInterServerAuthEnabled(model, options, ModuleDeviceOptionList());
  if (options->AutoAcquisition == 0 && !enabled) return false;
  CHAR address[kDeviceAddressCapacity + 1] = {};
  HANDLE printer = GetPageHPrinter(context);
  GetDeviceAddress(page, printer, options, address);
  DeviceAccessSession* session = StartupAndGetAuth(printer, address);
  if (session == nullptr) return enabled != FALSE;
  const bool middle = GetAuthType(session) == kAuthTypeMiddleServer;
  Cleanup(session);
  return middle;
}

void SendChanged(HWND page) { SendMessageW(GetParent(page), PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0); }

}  // namespace

void OnUserSetting(HWND page, const PageContext* context) {
  RunSubDialog(page, context, 131, UserSettingDlgProc, 0);
  if (PageWork* work = GetPageWork(context)) work->nPageFlags &= ~kUserSettingBits;
  FinishBasicChange(page, context);
}

// Credentials are not part of a preset: an accepted dialog tells the sheet
// but leaves the preset's title.
void OnAuthentication(HWND page, const PageContext* context) {
  if (UsesMiddleServer(page, context)) {
    if (RunMiddleServerAuthDlg(page, GetPageSettings(context), GetPageDevOption(context),
                               GetPageHPrinter(context)) != IDOK)
      return;
    SendChanged(page);
    FinishBasicChange(page, context);
    return;
  }
  SetSubDialogActive(context, 1);
  const INT_PTR result = MyDialogBox(Module().hDialogResources, page, 2171, UserAuthenticDlgProc,
                                     reinterpret_cast<LPARAM>(context));
  SetSubDialogActive(context, 0);
  if (result == IDOK) {
    SendChanged(page);
    UpdateBasicControls(page, context);
  }
  InvalidatePage(page);
}

void OnAutoPaperSetting(HWND page, const PageContext* context) {
  RunSubDialog(page, context, 164, AutoTrayPaperDlgProc, 0);
  SendPageSetActive(page);
  UpdateBasicControls(page, context);
}

void OnPaperSetting(HWND page, const PageContext* context) {
  OEMDEV* settings = GetPageSettings(context);
  const DeviceModel* model = ModuleDeviceModel();
  if (RunSubDialog(page, context, 130, PaperSettingDlgProc, 0) == IDOK && settings != nullptr && model != nullptr &&
      model->nMediaTypeDetail == 0) {
    if (settings->nDefaultSource != kAutomaticTray) {
      const int slot = FindTrayMediaSlot(model, settings->nDefaultSource, settings);
      if (slot >= 0 && slot < kNoTraySlot) settings->nMediaType = settings->PTInfoEach[slot].nPaperType2;
    }
    SelectComboValue(page, kBasicMediaType, settings->nMediaType);
  }
  SendPageSetActive(page);
  UpdateBasicControls(page, context);
}

}  // namespace vx::dproc
