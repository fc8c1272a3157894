// MIB_LoadSnmpApi on the roots the module may meet: no system manager, the
// manager's MGMTAPI.DLL alone, both modules, and a SNMPAPI.DLL lacking an
// export.
#include <vx/bound_export.h>

#include "snmp_fixture.h"

namespace {

using namespace snmptest;
using namespace vx::ddproc;

TEST_F(SnmpLayer, WithoutTheWholeSystemManagerTheBuiltInClientAnswers) {
  // The order matters because both rounds share one root and Install only adds to it for the
  // second: it installs the manager and then removes SNMPAPI.DLL.
  for (Manager manager : {Manager::None, Manager::MgmtApiAlone}) {
    ASSERT_TRUE(Load(manager));
    EXPECT_TRUE(MIB_IsSnmpReady());
    EXPECT_EQ(Snmp().Open, &Snmp_Open);
    EXPECT_EQ(Snmp().MemFree, &MIB_FreeOverlayInfo);
    EXPECT_EQ(Snmp().StrToOid, &Snmp_StrToOid);
    EXPECT_TRUE(MIB_LoadSnmpApi()) << "a second call finds the table ready";
    // The table has to be released between rounds. While it is ready, a further load keeps it and
    // would not look at the changed root.
    MIB_FreeSnmpApi();
    EXPECT_FALSE(MIB_IsSnmpReady());
  }
}

TEST_F(SnmpLayer, WithBothModulesTheSystemManagerAnswers) {
  ASSERT_TRUE(Load(Manager::Both));
  EXPECT_TRUE(MIB_IsSnmpReady());
  // GetModuleHandleW takes no reference on the module, so this lookup doesn't keep it loaded and
  // the last check can see it gone.
  HMODULE mgmt = GetModuleHandleW(u"C:\\Windows\\System32\\MGMTAPI.DLL");
  ASSERT_NE(mgmt, nullptr);
  EXPECT_EQ(Snmp().Open, vx::BoundExport<decltype(Snmp().Open)>(mgmt, "SnmpMgrOpen"));
  EXPECT_EQ(Snmp().StrToOid, vx::BoundExport<decltype(Snmp().StrToOid)>(mgmt, "SnmpMgrStrToOid"));
  MIB_FreeSnmpApi();
  EXPECT_EQ(GetModuleHandleW(u"C:\\Windows\\System32\\MGMTAPI.DLL"), nullptr) << "freed at detach";
}

TEST_F(SnmpLayer, AnOlderSystemTakesTheBuiltInNameReader) {
  // The version must be set before the load, which picks the table's entries by it. TearDown puts
  // 6.1.7601 back for the tests that follow.
  plat::SetOsVersion(4, 0, 1381);
  ASSERT_TRUE(Load(Manager::Both));
  EXPECT_NE(Snmp().Open, &Snmp_Open);
  EXPECT_EQ(Snmp().StrToOid, &Snmp_StrToOid);
}

TEST_F(SnmpLayer, AMissingExportLeavesTheLayerUnavailable) {
  // An incomplete SNMPAPI.DLL is treated differently from an absent one: the layer doesn't fall
  // back to the built-in client but fails, with the table empty and both modules unloaded.
  EXPECT_FALSE(Load(Manager::LackingAnExport));
  EXPECT_FALSE(MIB_IsSnmpReady());
  EXPECT_EQ(Snmp().MemAlloc, nullptr);
  EXPECT_EQ(GetModuleHandleW(u"C:\\Windows\\System32\\MGMTAPI.DLL"), nullptr);
  EXPECT_EQ(GetModuleHandleW(u"C:\\Windows\\System32\\SNMPAPI.DLL"), nullptr);
}

}  // namespace
