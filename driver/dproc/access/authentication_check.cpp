// The once-per-sheet reminder of incomplete authentication settings.
#include <dproc/authentication_check.h>

#include <plat/text.h>
#include <vx/device_lists.h>
#include <vx/device_model.h>
#include <vx/page_context.h>

#include <dproc/message_tables.h>
#include <dproc/page_helpers.h>
#include <dproc/page_step_trace.h>

namespace vx::dproc {
namespace {

constexpr DWORD kCaptionEntry = 7;
constexpr DWORD kReminderEntry = 281;
constexpr BYTE kPublicUser = 0, kNamedUser = 1;

}  // namespace

void CheckAuthenticationSet(HWND page, WPARAM, LPARAM) {
  TracePageStep("CheckAuthenticationSet");
  const PageContext* context = GetPageContext(page);
  PageWork* work = GetPageWork(context);
  // No work block means there is nowhere to keep the flag, so the check is skipped instead of
  // repeating its message.
  if (work == nullptr || work->bAuthChecked != 0) return;
  const OEMDEV* settings = GetPageSettings(context);
  // A model without the option, or a choice past its rows, asks for nothing.
  LPCSTR choice = SelectedOptionKeyword(GetPageDevOption(context), ModuleDeviceOptionList(), "DevUserAuthentication");
  const DeviceModel* model = ModuleDeviceModel();
  const bool interim_model = model != nullptr && model->nInterimAuthenticSetting != 0;
  const bool middle_server = choice != nullptr && lstrcmpiA(choice, "DevUserAuthentic_InterSV") == 0;
  // The middle-server choice counts as in force just on a model with the interim setting. With
  // nInterimAuthenticSetting 0 it is treated like "DevUserAuthentic_Dis".
  const bool in_force = choice != nullptr && lstrcmpiA(choice, "DevUserAuthentic_Dis") != 0 &&
                        !(middle_server && !interim_model);
  // Missing settings count as complete, so they bring no message. A named user (1) with an empty
  // name is incomplete, and so is a user type other than 0 or 1.
  const bool complete = settings == nullptr || (middle_server && interim_model) ||
                        settings->nUserType == kPublicUser ||
                        (settings->nUserType == kNamedUser && settings->szUserName[0] != 0);
  if (in_force && !complete)
    ShowTableMessage(page, kCaptionEntry * kMessageEntryUnits, kReminderEntry * kMessageEntryUnits, MB_ICONWARNING);
  // Set whether or not the message was shown, so settings that become incomplete later on the same
  // sheet are not reported.
  work->bAuthChecked = 1;
}

}  // namespace vx::dproc
