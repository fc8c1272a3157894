// The system SNMP manager (MGMTAPI.DLL and SNMPAPI.DLL) installed into a
// root and loaded from there, against a real snmpd on loopback.
#include <gtest/gtest.h>
#include <plat/snmp.h>
#include <plat/snmp_setup.h>
#include <plat/store.h>
#include <plat/win.h>
#include <stdlib.h>

#include <vx/bound_export.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "snmp_agent.h"
#include "snmp_text.h"

namespace {

namespace fs = std::filesystem;

struct Manager {
  HMODULE mgmt = nullptr, util = nullptr;
  SnmpUtilMemAllocProc MemAlloc = nullptr;
  SnmpUtilVarBindListFreeProc VarBindListFree = nullptr;
  SnmpUtilOidFreeProc OidFree = nullptr;
  SnmpMgrOpenProc Open = nullptr;
  SnmpMgrCloseProc Close = nullptr;
  SnmpMgrRequestProc Request = nullptr;
  SnmpMgrStrToOidProc StrToOid = nullptr;

  bool Load() {
    util = LoadLibraryW(u"C:\\Windows\\System32\\SNMPAPI.DLL");
    mgmt = LoadLibraryW(u"C:\\Windows\\System32\\MGMTAPI.DLL");
    if (!util || !mgmt) return false;
    MemAlloc = vx::BoundExport<SnmpUtilMemAllocProc>(util, "SnmpUtilMemAlloc");
    VarBindListFree = vx::BoundExport<SnmpUtilVarBindListFreeProc>(util, "SnmpUtilVarBindListFree");
    OidFree = vx::BoundExport<SnmpUtilOidFreeProc>(util, "SnmpUtilOidFree");
    Open = vx::BoundExport<SnmpMgrOpenProc>(mgmt, "SnmpMgrOpen");
    Close = vx::BoundExport<SnmpMgrCloseProc>(mgmt, "SnmpMgrClose");
    Request = vx::BoundExport<SnmpMgrRequestProc>(mgmt, "SnmpMgrRequest");
    StrToOid = vx::BoundExport<SnmpMgrStrToOidProc>(mgmt, "SnmpMgrStrToOid");
    return MemAlloc && VarBindListFree && OidFree && Open && Close && Request && StrToOid;
  }
  void Unload() {
    if (mgmt) FreeLibrary(mgmt);
    if (util) FreeLibrary(util);
    mgmt = util = nullptr;
  }

  struct Answer {
    BOOL ok = FALSE;
    DWORD error = 0;
    AsnInteger32 status = -1, index = -1;
    std::string text;  // as snmpget prints it
  };
  // One GetRequest for `oid` in a session of its own, or in `session`.
  Answer Get(const char* host, const char* community, const std::string& oid, LPSNMP_MGR_SESSION session = nullptr) {
    Answer answer;
    const bool own = session == nullptr;
    if (own) session = Open(const_cast<char*>(host), const_cast<char*>(community), 500, 1);
    if (session == nullptr) {
      answer.error = GetLastError();
      return answer;
    }
    SnmpVarBindList list{static_cast<SnmpVarBind*>(MemAlloc(sizeof(SnmpVarBind))), 1};
    list.list[0].value.asnType = ASN_NULL;
    if (!StrToOid(const_cast<char*>(oid.c_str()), &list.list[0].name)) return answer;
    answer.ok = Request(session, SNMP_PDU_GET, &list, &answer.status, &answer.index);
    answer.error = GetLastError();
    if (answer.ok) answer.text = vx_test::BindingText(list.list[0]);
    VarBindListFree(&list);
    EXPECT_TRUE(list.list == nullptr);
    EXPECT_EQ(list.len, 0u);
    if (own) Close(session);
    return answer;
  }
};

class SnmpManager : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vx-snmp-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    plat::SetPlatformRoot(root_);
    ASSERT_TRUE(plat::net::InstallSnmpManager());
    ASSERT_TRUE(manager_.Load());
  }
  void TearDown() override {
    manager_.Unload();
    agent_.reset();
    std::error_code error;
    fs::remove_all(root_, error);
  }
  void StartAgent(vx_test::Snmpd::Options options = {}) {
    agent_ = std::make_unique<vx_test::Snmpd>(root_ / "agent", options);
    ASSERT_TRUE(agent_->running()) << agent_->Log();
    ASSERT_TRUE(plat::store::SetRootSetting(plat::net::kSnmpAgentPortSetting, std::to_string(agent_->port())));
  }

  fs::path root_;
  Manager manager_;
  std::unique_ptr<vx_test::Snmpd> agent_;
};

std::vector<std::string> SampleOids() {
  std::vector<std::string> oids = {".1.3.6.1.2.1.1.1.0", ".1.3.6.1.2.1.1.2.0", ".1.3.6.1.2.1.1.4.0",
                                   ".1.3.6.1.2.1.1.5.0", ".1.3.6.1.2.1.1.6.0", ".1.3.6.1.2.1.1.7.0"};
  for (const auto& value : vx_test::SampleScriptValues()) oids.push_back(value.oid);
  return oids;
}

TEST_F(SnmpManager, InstallsIntoTheRootsSystemFolder) {
  WCHAR folder[64];
  ASSERT_GT(GetSystemDirectoryW(folder, 64), 0u);
  EXPECT_EQ(plat::net::SystemFolder(), plat::HostPath(folder));
  EXPECT_TRUE(fs::exists(plat::net::SystemFolder() / "MGMTAPI.DLL"));
  EXPECT_TRUE(fs::exists(plat::net::SystemFolder() / "SNMPAPI.DLL"));
}

TEST(SnmpManagerSetup, VxspoolInitInstallsItIntoANewRoot) {
  std::string pattern = (fs::temp_directory_path() / "vx-snmp-init-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path root = pattern;
  const std::string command = std::string(VX_BINARY_DIR) + "/bin/vxspool --root '" + root.string() + "' init >/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0);
  for (const char* name : {"MGMTAPI.DLL", "SNMPAPI.DLL"})
    EXPECT_TRUE(fs::exists(root / "drive_c" / "Windows" / "System32" / name)) << name;
  fs::remove_all(root);
}

TEST_F(SnmpManager, ValuesEqualWhatSnmpgetPrints) {
  StartAgent();
  for (const std::string& oid : SampleOids()) {
    const std::string expected = agent_->Snmpget(oid);
    ASSERT_FALSE(expected.empty()) << oid;
    const Manager::Answer answer = manager_.Get("127.0.0.1", "public", oid);
    ASSERT_TRUE(answer.ok) << oid << " error " << answer.error;
    EXPECT_EQ(answer.status, 0);
    EXPECT_EQ(answer.text, expected);
  }
}

TEST_F(SnmpManager, AnUnservedNameIsErrorStatusTwoAtIndexOne) {
  StartAgent();
  const Manager::Answer answer = manager_.Get("localhost", "public", ".1.3.6.1.2.1.1.9.9.9");
  ASSERT_TRUE(answer.ok) << answer.error;
  EXPECT_EQ(answer.status, SNMP_ERRORSTATUS_NOSUCHNAME);
  EXPECT_EQ(answer.index, 1);
}

TEST_F(SnmpManager, AnotherCommunityOrNoAgentTimesOut) {
  vx_test::Snmpd::Options options;
  options.community = "vormex";
  StartAgent(options);
  Manager::Answer answer = manager_.Get("127.0.0.1", "public", ".1.3.6.1.2.1.1.5.0");
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.error, DWORD(SNMP_MGMTAPI_TIMEOUT));
  answer = manager_.Get("127.0.0.1", "vormex", ".1.3.6.1.2.1.1.5.0");
  EXPECT_TRUE(answer.ok);
  EXPECT_EQ(answer.text, agent_->Snmpget(".1.3.6.1.2.1.1.5.0"));
  agent_->Stop();
  answer = manager_.Get("127.0.0.1", "vormex", ".1.3.6.1.2.1.1.5.0");
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.error, DWORD(SNMP_MGMTAPI_TIMEOUT));
}

TEST_F(SnmpManager, SessionsOnTwoThreadsStayApart) {
  StartAgent();
  const std::vector<std::string> oids = SampleOids();
  std::vector<std::string> expected;
  for (const auto& oid : oids) expected.push_back(agent_->Snmpget(oid));
  auto worker = [&](size_t first, int* mismatches) {
    LPSNMP_MGR_SESSION session = manager_.Open(const_cast<char*>("127.0.0.1"), const_cast<char*>("public"), 2000, 2);
    if (session == nullptr) {
      *mismatches = 1000;
      return;
    }
    for (int round = 0; round < 20; ++round) {
      const size_t i = (first + size_t(round)) % oids.size();
      if (manager_.Get(nullptr, nullptr, oids[i], session).text != expected[i]) ++*mismatches;
    }
    manager_.Close(session);
  };
  int mismatches[2] = {0, 0};
  std::thread one(worker, 0, &mismatches[0]), two(worker, 5, &mismatches[1]);
  one.join();
  two.join();
  EXPECT_EQ(mismatches[0], 0);
  EXPECT_EQ(mismatches[1], 0);
}

TEST_F(SnmpManager, ReloadedAfterUnloadItWorksAgain) {
  StartAgent();
  const std::string expected = agent_->Snmpget(".1.3.6.1.2.1.1.1.0");
  EXPECT_EQ(manager_.Get("127.0.0.1", "public", ".1.3.6.1.2.1.1.1.0").text, expected);
  manager_.Unload();
  ASSERT_TRUE(manager_.Load());
  EXPECT_EQ(manager_.Get("127.0.0.1", "public", ".1.3.6.1.2.1.1.1.0").text, expected);
}

TEST_F(SnmpManager, BadArgumentsAndHostsAreRefused) {
  EXPECT_EQ(manager_.Open(nullptr, const_cast<char*>("public"), 100, 0), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(manager_.Open(const_cast<char*>("udp:127.0.0.1:161"), const_cast<char*>("public"), 100, 0), nullptr);
  EXPECT_FALSE(manager_.Close(nullptr));
  SnmpVarBindList empty{nullptr, 0};
  EXPECT_FALSE(manager_.Request(nullptr, SNMP_PDU_GET, &empty, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), DWORD(SNMP_MGMTAPI_INVALID_SESSION));
}

TEST_F(SnmpManager, NumericNamesBecomeObjectIdentifiers) {
  struct Case {
    const char* text;
    std::vector<UINT> ids;  // empty: refused
  };
  const Case cases[] = {
      {"1.3.6", {1, 3, 6}},
      {".1.3.6", {1, 3, 6}},
      {"1..3.6.", {1, 3, 6}},
      {".1.3.6.1.4.1.51862.4294967295", {1, 3, 6, 1, 4, 1, 51862, 4294967295u}},
      {"1.3.6.1.4.1.4294967296", {}},
      {"3.1", {}},
      {"1.40", {}},
      {"1", {}},
      {"1.3.a", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    AsnObjectIdentifier oid{};
    const BOOL ok = manager_.StrToOid(const_cast<char*>(c.text), &oid);
    EXPECT_EQ(ok != FALSE, !c.ids.empty()) << c.text;
    if (!ok) continue;
    const UINT* ids = oid.ids;  // the packed record's pointer is read by value
    EXPECT_EQ(std::vector<UINT>(ids, ids + oid.idLength), c.ids) << c.text;
    manager_.OidFree(&oid);
    EXPECT_TRUE(oid.ids == nullptr);
    EXPECT_EQ(oid.idLength, 0u);
  }
}

}  // namespace
