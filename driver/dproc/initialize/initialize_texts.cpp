// The string sets of the Initialize page and its three dialogs, filled from
// the device description's sections of the same names.
#include <dproc/initialize_page.h>

namespace vx::dproc {
namespace {

// Ties control ids to the named sections that supply their texts, with one table for the page and
// one for each dialog. The first row of a table carries the id of the page or dialog itself, and
// an empty row ends it. The functions at the end hand out the tables themselves and not copies, so
// what is filled in stays for the next use.
DlgDispString g_page[] = {
    {{kInitializePageId}, {}, "Prop_Initialize"},
    {{1866}, {}, "Attestation"},
    {{1867}, {}, "AttestationSetting"},
    {{1229}, {}, "DeptAdministration"},
    {{1220}, {}, "DeptAdministrationSetting"},
    {{1868}, {}, "AccessNumber"},
    {{1869}, {}, "AccessNumberRange"},
    {{1218}, {}, "EmailNotify"},
    {{1233}, {}, "EmailNotifySetting"},
    {{1865}, {}, "DriverVersion"},
    {},
};

DlgDispString g_attestation[] = {
    {{kAttestationDialogId}, {}, "Dlg_UserAuthenticationSetting"},
    {{1871}, {}, "PublicUser"},
    {{1872}, {}, "RecordUser"},
    {{1873}, {}, "RecordUserName"},
    {{1340}, {}, "RecordUserPassword"},
    {},
};

// Id 1340 appears here and in the attestation table with different sections, so the two tables
// cannot be merged.
DlgDispString g_department[] = {
    {{kDepartmentDialogId}, {}, "Dlg_AccountTrackSetting"},
    {{1876}, {}, "DepartmentName"},
    {{1340}, {}, "DepartmentPassword"},
    {},
};

DlgDispString g_email[] = {
    {{kEmailDialogId}, {}, "Dlg_EmailAddressSetting"},
    {{1879}, {}, "EmailAddress"},
    {},
};

}  // namespace

DlgDispString* InitializePageStrings() { return g_page; }
DlgDispString* AttestationStrings() { return g_attestation; }
DlgDispString* DepartmentStrings() { return g_department; }
DlgDispString* EmailAddressStrings() { return g_email; }

}  // namespace vx::dproc
