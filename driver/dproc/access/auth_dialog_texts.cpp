// The string sets of the authentication dialogs, filled from the device
// description's sections of the same names.
#include <dproc/auth_dialogs.h>

namespace vx::dproc {
namespace {

DlgDispString g_authentication[] = {
    {{kUserAuthenticDialogId}, {}, "Dlg_AuthenticationSetting"},
    {{2172}, {}, "UserAuthentication"},
    {{1871}, {}, "PublicUser"},
    {{1872}, {}, "RecordUser"},
    {{1873}, {}, "RecordUserName"},
    {{2173}, {}, "RecordUserPassword"},
    {{2174}, {}, "AuthServerSetting"},
    {{2175}, {}, "Department"},
    {{1876}, {}, "DepartmentName"},
    {{2176}, {}, "DepartmentPassword"},
    {{2177}, {}, "Verify"},
    {},
};

DlgDispString g_server[] = {
    {{kAuthServerDialogId}, {}, "Dlg_AuthenticationSVSetting"},
    {{2179}, {}, "ServerSetting"},
    {{2181}, {}, "TreeDomainName"},
    {{2183}, {}, "ExpenseCode"},
    {{2185}, {}, "ExpenseCodePassword"},
    {},
};

// The middle-server form dialog has no template id: entry 0 only gives
// the caption.
DlgDispString g_interim[] = {
    {{IDOK}, {}, "Dlg_InterimAuthenticSetting"},
    {{999}, {}, "PublicUser"},
    {{IDOK}, {}, "OK"},
    {{IDCANCEL}, {}, "Cancel"},
    {},
};

}  // namespace

DlgDispString* InterimAuthenticStrings() { return g_interim; }
DlgDispString* AuthenticationStrings() { return g_authentication; }
DlgDispString* AuthServerStrings() { return g_server; }

}  // namespace vx::dproc
