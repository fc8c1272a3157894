// The User Setting dialog's string set, filled from the device description's
// section "Dlg_UserSetting".
#include <dproc/user_setting.h>

namespace vx::dproc {
namespace {

DlgDispString g_userSetting[] = {
    {{kUserSettingDialogId}, {}, "Dlg_UserSetting"},
    {{1085}, {}, "WinUserName"},
    {{1413}, {}, "JobName"},
    {{1414}, {}, "JobNameAuto"},
    {{1416}, {}, "JobNameCustom"},
    {{1420}, {}, "SecurePassword"},
    {{1422}, {}, "SecurePasswordRange"},
    {{1418}, {}, "HidePassword"},
    {},
};

}  // namespace

DlgDispString* UserSettingStrings() { return g_userSetting; }

}  // namespace vx::dproc
