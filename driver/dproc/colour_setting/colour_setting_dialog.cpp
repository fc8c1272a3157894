// The colour setting dialog (templates 122-125, 128, 2505-2508, 2529,
// 2530). VORMEX_D's hook fills, reads and ends it; this procedure answers
// help, runs the profile manager for "Manage Profiles..." (1528) and starts
// the download manager (1393), the two buttons the Color Adjust dialog
// shares. The hook is called with the id of the
// template that is open, the id MyDialogBox gave the window, so the
// option-item host's templates reach their own procedures.
#include <plat/winuser.h>
#include <vx/device_model.h>
#include <vx/page_services.h>

#include <dproc/colour_profile_dialogs.h>
#include <dproc/device_procedures.h>
#include <dproc/dialog_services.h>
#include <dproc/download_manager.h>
#include <dproc/module_state.h>

namespace vx::dproc {
namespace {


constexpr int kHelp = 9, kManageProfiles = 1528, kDownloadManager = 1393;
constexpr DWORD kSheetHelpContext = 6632, kHostHelpContext = 6633;
constexpr LONG kDriverListOnlyType = 2;
constexpr DWORD kNoHelp = DWORD(-1);

const DWORD kHelpIds[] = {
    1632, 6634, 1636, 6634, 1634, 6634, 1501, 6640, 1502, 6650, 1503, 6650, 1504, 6650,
    1468, 6660, 1402, 6660, 1354, 6660, 1469, 6670, 1403, 6670, 1335, 6670, 1471, 6675,
    1505, 6675, 1332, 6675, 2509, 6677, 1506, 6680, 1507, 6690, 1508, 6690, 1509, 6690,
    1465, 6700, 1400, 6700, 1353, 6700, 1466, 6710, 1401, 6710, 1334, 6710, 1467, 6720,
    1510, 6720, 1330, 6720, 2510, 6721, 1473, 6730, 1511, 6740, 1512, 6740, 1513, 6740,
    1514, 6750, 1515, 6750, 1516, 6750, 1517, 6760, 1518, 6760, 1519, 6760, 1520, 6770,
    1521, 6770, 1522, 6770, 2511, 6771, 1477, 6780, 1475, 6790, 1398, 6810, 1482, 6810,
    1524, 6810, 1408, 6820, 1486, 6820, 1525, 6820, 1526, 6830, 1527, 6830, 1393, 6840,
    1529, 6850, 1528, 6850, 1625, 6855, 1629, 6855, 1627, 6855, 1597, 6860, 1601, 6860,
    1599, 6860, 1589, 6865, 1594, 6865, 1592, 6865, 1582, 6870, 1587, 6870, 1584, 6870,
    1032, 9510, 1069, kNoHelp, 1523, kNoHelp, 1630, kNoHelp, 0, 0};

LONG ColorSettingType() {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr ? model->nDlgColorSettingType : 0;
}

// The page context VORMEX_D's procedure keeps in the user data, or null.
const PageContext* StoredContext(HWND dialog) {
  return reinterpret_cast<const PageContext*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// The whole wParam is compared: only clicks act.
INT_PTR ColorSetting_OnCommand(HWND dialog, WPARAM wparam) {
  const PageContext* page = StoredContext(dialog);
  if (page == nullptr) return 0;
  if (wparam == kHelp) {
    ShowDriverHelp(dialog, HELP_CONTEXT, IsSheetStateHost(page) ? kSheetHelpContext : kHostHelpContext);
    return 0;
  }
  switch (RunProfileButton(dialog, page, wparam)) {
    case kProfilesChanged:
      SendMessageW(dialog, kReloadProfileListsMessage, 0, 0);
      return 1;
    case kProfileButtonDone: return 1;
    default: return 0;
  }
}

}  // namespace

ProfileButtonResult RunProfileButton(HWND dialog, const PageContext* page, WPARAM command) {
  if (command == kDownloadManager) {
    LaunchDLManagerOrWarn(dialog);
    return kProfileButtonDone;
  }
  if (command != kManageProfiles) return kProfileButtonNone;
  const bool list_only = ColorSettingType() == kDriverListOnlyType;
  const INT_PTR result =
      MyDialogBox(Module().hDialogResources, dialog, list_only ? kProfileListId : kProfileManagerId,
                  list_only ? ProfileListDlgProc : ProfileManagerDlgProc, reinterpret_cast<LPARAM>(page));
  return result == IDOK ? kProfilesChanged : kProfileButtonDone;
}

INT_PTR CALLBACK ColorSettingDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  CommonDlgPreProc(dialog, message, wparam, lparam);
  // The hook's result is a 32-bit value.
  if (INT_PTR answer = 0; DeviceDialogHook(DWORD(GetWindowLongPtrW(dialog, GWLP_ID)), dialog, message, wparam, lparam,
                                            &answer))
    return INT_PTR(LONG(answer));
  const auto help = reinterpret_cast<DWORD_PTR>(kHelpIds);
  switch (message) {
    case WM_HELP: {
      const auto* info = reinterpret_cast<const HELPINFO*>(lparam);
      if (info != nullptr) ShowDriverHelp(reinterpret_cast<HWND>(info->hItemHandle), HELP_WM_HELP, help);
      return 0;
    }
    case WM_CONTEXTMENU:
      ShowDriverHelp(reinterpret_cast<HWND>(wparam), HELP_CONTEXTMENU, help);
      return 0;
    case WM_COMMAND:
      return ColorSetting_OnCommand(dialog, wparam);
    default:
      return 0;
  }
}

}  // namespace vx::dproc
