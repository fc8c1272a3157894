// The items of user authentication and accounting, with the loop over the
// interim authentication server's controls.
#include <algorithm>

#include <vx/device_model.h>
#include <vx/oemdev_access.h>
#include <vx/pdev.h>

#include "model/renderer_model.h"
#include "pjl_header/pjl_job_header.h"
#include "pjl_header/pjl_handled_items.h"

namespace {

// Upper bound on the controls written, whatever count the job reports.
constexpr int kMaxInterimControls = 10;
// The nUserType of a user who gives a name; every other value is handled as a public user.
constexpr BYTE kNamedUser = 1;

const OEMDEV& Job(const PjlHeaderWalk& w) { return w.pdev->DevMode.devmode.oem; }

BOOL Option(const PjlHeaderWalk& w, LPCSTR option, LPCSTR value) {
  return IsDeviceOptionSelected(&w.pdev->DevMode.DevDMode.DevOption, option, value);
}

// True only when both the hard disk and the memory card are switched off in the device options;
// either one alone counts as storage.
bool NoStorage(const PjlHeaderWalk& w) {
  return Option(w, "OpHDD", "DisOpHDD") && Option(w, "OpMemoryCard1", "DisOpMemoryCard1");
}

// The order of the list is the order of the lines in the header.
void WriteAll(const PjlHeaderWalk& w, std::initializer_list<LPCSTR> variants) {
  for (LPCSTR v : variants) WritePjlVariant(w, v);
}

// Kind 4 is kind 1 followed by the time zone. An unknown kind adds no line, so the control then
// has only its ID and type.
void DateTimeVariants(const PjlHeaderWalk& w, BYTE date_kind) {
  switch (date_kind) {
    case 1: WriteAll(w, {"Interim_Year", "Interim_Month", "Interim_Day", "Interim_Hour", "Interim_Minute"}); break;
    case 2: WriteAll(w, {"Interim_Year", "Interim_Month", "Interim_Day"}); break;
    case 3: WriteAll(w, {"Interim_Hour", "Interim_Minute"}); break;
    case 4:
      WriteAll(w, {"Interim_Year", "Interim_Month", "Interim_Day", "Interim_Hour", "Interim_Minute",
                   "Interim_TimeZoneHour", "Interim_TimeZoneMinute"});
      break;
    default: break;
  }
}

// ID and type come first for every control, then the lines of its value. Kinds without a case,
// such as 7, stop after the first two.
void InterimControl(const PjlHeaderWalk& w, const MiddleServerValueRec& control) {
  WriteAll(w, {"Interim_ControlID", "Interim_ControlType"});
  switch (control.byFieldKind) {
    case 1: case 9: case 10: WritePjlVariant(w, "Interim_String"); break;
    case 2: WritePjlVariant(w, "Interim_Numeric"); break;
    case 3: WritePjlVariant(w, "Interim_Toggle"); break;
    case 6: WritePjlVariant(w, "Interim_Select"); break;
    // For a date control the first value byte tells which parts are written.
    case 4: DateTimeVariants(w, control.byValue[0]); break;
    default: break;
  }
}

// The controls of the interim authentication server; the current index is
// what the interim value names read while a control's lines are written.
void InterimControls(const PjlHeaderWalk& w) {
  WriteAll(w, {"Interim_SelectType_Flex", "Interim_ControlCount"});
  PDEV* pdev = w.pdev;
  pdev->nTemplateItemIndex = 0;
  pdev->nSkippedInterimControls = 0;
  // Clamped before the loop, so a larger count is cut to the first ten controls.
  const int count = std::min(MiddleServerValueCount(Job(w)), kMaxInterimControls);
  for (int i = 0; i < count; ++i) {
    // The index must be set before any line of the control is written. It counts skipped controls
    // too: for kinds 1, 5, 2 the third control is written with index 2 and a skipped count of 1.
    pdev->nTemplateItemIndex = SHORT(i);
    const MiddleServerValueRec& control = Job(w).MiddleServerValue[i];
    if (control.byFieldKind == 5) {
      ++pdev->nSkippedInterimControls;
      continue;
    }
    InterimControl(w, control);
  }
  // Closes the block even when the job has no controls.
  WritePjlVariant(w, "Interim_ScreenID");
}

// Without a model the switch reads as off, which makes the interim server count as disabled below.
bool InterimSwitchOn() {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr && model->nInterimAuthenticSetting != 0;
}

}  // namespace

void UserAuthenticationItem(PjlHeaderWalk& w) {
  const OEMDEV& job = Job(w);
  const BOOL disabled = Option(w, "DevUserAuthentication", "DevUserAuthentic_Dis");
  const BOOL interim = Option(w, "DevUserAuthentication", "DevUserAuthentic_InterSV");
  // The interim server needs the model's switch as well; without it the job is treated as if
  // authentication were disabled.
  if (disabled || (interim && !InterimSwitchOn())) {
    // For output methods 3, 9 and 10 even the OFF line is left out. Method 3 is "SecurePrint" in
    // the JobRetention table.
    if (job.nOutputMethod != 3 && job.nOutputMethod != 9 && job.nOutputMethod != 10)
      WritePjlVariant(w, "UserAuthenticationOFF");
    return;
  }
  // A public user ends here, before any name, password or server line.
  if (job.nUserType != kNamedUser) return WriteAll(w, {"PublicUser", "UserAuthSVType_None"});
  WritePjlVariant(w, "RecipientUser");
  // With the interim server the user is described by its controls instead. Without storage the
  // name and password lines are left out, but the server type below is still written.
  if (!interim && !NoStorage(w)) WriteAll(w, {"RecipientUserName", "RecipientPassword"});
  // The tests run from engine to general server to interim, and the first that holds ends the
  // item. If none holds, no server type is written.
  if (Option(w, "DevUserAuthentication", "DevUserAuthentic_Engin")) return WritePjlVariant(w, "UserAuthSVType_None");
  if (Option(w, "DevUserAuthentication", "DevUserAuthentic_GeneralSV"))
    return WriteAll(w, {"UserAuthSVType_Numb", "ServerSetting"});
  if (interim) InterimControls(w);
}

void AccountTrackItem(PjlHeaderWalk& w) {
  // Needs account tracking to be on and at least one storage device.
  if (Option(w, "DevAccountTrack", "DevAccountTrack_Dis") || NoStorage(w)) return;
  // With authentication in use only a named user gets the department lines; with it disabled,
  // nUserType is ignored and they are written for every job.
  if (!Option(w, "DevUserAuthentication", "DevUserAuthentic_Dis") && Job(w).nUserType != kNamedUser) return;
  WriteAll(w, {"DepartmentName", "DepartmentPassword"});
}
