// A fresh platform root per test with a chosen system SNMP manager (none,
// both modules, MGMTAPI.DLL alone, or a SNMPAPI.DLL that lacks an export),
// the module's SNMP layer set up on it, and one GetRequest through the
// layer's table.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <plat/snmp_setup.h>
#include <plat/store.h>
#include <plat/win.h>

#include <ddproc/snmp.h>

#include "snmp_text.h"

namespace snmptest {

namespace fs = std::filesystem;

enum class Manager { None, Both, MgmtApiAlone, LackingAnExport };

class SnmpLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vx-ddsnmp-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    plat::SetPlatformRoot(root_);
  }
  void TearDown() override {
    vx::ddproc::MIB_FreeSnmpApi();
    plat::SetOsVersion(6, 1, 7601);
    std::error_code error;
    fs::remove_all(root_, error);
  }

  void Install(Manager manager) {
    if (manager == Manager::None) return;
    ASSERT_TRUE(plat::net::InstallSnmpManager());
    const fs::path util = plat::net::SystemFolder() / "SNMPAPI.DLL";
    if (manager == Manager::MgmtApiAlone) fs::remove(util);
    if (manager == Manager::LackingAnExport)
      fs::copy_file(fs::path(VX_BINARY_DIR) / "tests/modules/net/SNMPAPI.DLL", util,
                    fs::copy_options::overwrite_existing);
  }
  // Sets the layer up as the module's attach does.
  BOOL Load(Manager manager) {
    Install(manager);
    return vx::ddproc::MIB_LoadSnmpApi();
  }
  void PointAt(std::uint16_t port) {
    ASSERT_TRUE(plat::store::SetRootSetting(plat::net::kSnmpAgentPortSetting, std::to_string(port)));
  }

  struct Answer {
    BOOL ok = FALSE;
    DWORD error = 0;
    AsnInteger32 status = -1, index = -1;
    std::string text;
  };
  // One GetRequest through the table; in `session` when given, else in a
  // session of its own with the community, 1,000 ms and 1 retry.
  static Answer Get(const std::string& oid, LPCSTR community = "public", LPSNMP_MGR_SESSION session = nullptr) {
    const vx::ddproc::SnmpCallTable& snmp = vx::ddproc::Snmp();
    Answer answer;
    const bool own = session == nullptr;
    if (own) session = snmp.Open(const_cast<char*>("127.0.0.1"), const_cast<char*>(community), 1000, 1);
    if (session == nullptr) {
      answer.error = GetLastError();
      return answer;
    }
    SnmpVarBindList list{static_cast<SnmpVarBind*>(snmp.MemAlloc(sizeof(SnmpVarBind))), 1};
    list.list[0].value.asnType = ASN_NULL;
    EXPECT_TRUE(snmp.StrToOid(const_cast<char*>(oid.c_str()), &list.list[0].name)) << oid;
    SetLastError(0);
    answer.ok = snmp.Request(session, SNMP_PDU_GET, &list, &answer.status, &answer.index);
    answer.error = GetLastError();
    if (answer.ok) answer.text = vx_test::BindingText(list.list[0]);
    snmp.VarBindListFree(&list);
    if (own) snmp.Close(session);
    return answer;
  }

  fs::path root_;
};

}  // namespace snmptest
