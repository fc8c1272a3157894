// Netbios of netapi32.dll against what the kernel itself lists in
// /sys/class/net, and the rule that a system module's name is loaded only
// while a load of that name is open.
#include <cstring>

#include "host_adapters.h"
#include "kernel_fixture.h"
#include <plat/nb30.h>
#include <vx/bound_export.h>

namespace {

// Runs one command on a zeroed control block and returns its result, after checking that the
// block's return code agrees. The call name is padded with spaces and ends in a zero byte: "*"
// becomes an asterisk, then spaces, then 0. A name must be shorter than NCBNAMSZ, as the last byte
// is taken by that zero.
UCHAR Command(UCHAR command, UCHAR lana, void* buffer, WORD length, const char* name = "*") {
  NCB ncb{};
  ncb.ncb_command = command;
  ncb.ncb_lana_num = lana;
  ncb.ncb_buffer = static_cast<UCHAR*>(buffer);
  ncb.ncb_length = length;
  std::memset(ncb.ncb_callname, ' ', NCBNAMSZ);
  std::memcpy(ncb.ncb_callname, name, std::strlen(name));
  ncb.ncb_callname[NCBNAMSZ - 1] = 0;
  const UCHAR result = Netbios(&ncb);
  EXPECT_EQ(ncb.ncb_retcode, result);
  return result;
}

}  // namespace

TEST(NetbiosTest, AdaptersAreTheKernelsNonLoopbackInterfacesInIndexOrder) {
  HMODULE netapi = LoadLibraryW(u"netapi32.dll");
  ASSERT_NE(netapi, nullptr);
  auto netbios = vx::BoundExport<UCHAR (*)(PNCB)>(netapi, "Netbios");
  ASSERT_EQ(netbios, &Netbios);

  const auto expected = vx_test::KernelAdapters();
  LANA_ENUM lanas{};
  ASSERT_EQ(Command(NCBENUM, 0, &lanas, sizeof lanas), NRC_GOODRET);
  // Asserted, because the loop below uses one index for both lists.
  ASSERT_EQ(lanas.length, expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Command(NCBRESET, lanas.lana[i], nullptr, 0), NRC_GOODRET);
    UCHAR status[600]{};
    ASSERT_EQ(Command(NCBASTAT, lanas.lana[i], status, sizeof status), NRC_GOODRET);
    // An adapter's status begins with its hardware address, so the comparison starts at the first
    // byte of the buffer.
    EXPECT_TRUE(std::equal(expected[i].address.begin(), expected[i].address.end(), status));
  }

  // Refusals: an unlisted LANA, a short buffer, another name, another command.
  UCHAR status[600]{};
  // LANA numbers start at 0, so the count is the first number not in the list: with two adapters,
  // 2.
  EXPECT_EQ(Command(NCBRESET, static_cast<UCHAR>(expected.size()), nullptr, 0), NRC_BRIDGE);
  EXPECT_EQ(Command(NCBASTAT, static_cast<UCHAR>(expected.size()), status, sizeof status), NRC_BRIDGE);
  EXPECT_EQ(Command(NCBENUM, 0, &lanas, 100), NRC_BUFLEN);
  // On a machine with loopback alone the list is empty and LANA 0 is itself unlisted, so these
  // errors need at least one adapter.
  if (!expected.empty()) {
    EXPECT_EQ(Command(NCBASTAT, 0, status, 59), NRC_BUFLEN);
    EXPECT_EQ(Command(NCBASTAT, 0, status, sizeof status, "SERVER"), NRC_NOWILD);
  }
  EXPECT_EQ(Command(0x10, 0, status, sizeof status), NRC_ILLCMD);
  // Called directly, since Command always passes a block of its own.
  EXPECT_EQ(Netbios(nullptr), NRC_SYSTEM);
  EXPECT_TRUE(FreeLibrary(netapi));
}

TEST(NetbiosTest, ASystemNameCountsAsLoadedOnlyWhileALoadOfThatNameIsOpen) {
  // This holds only if no earlier test in the process left netapi32 open, so the test above has to
  // free its handle.
  EXPECT_EQ(GetModuleHandleW(u"netapi32.dll"), nullptr);
  HMODULE kernel = LoadLibraryW(u"kernel32.dll");
  ASSERT_NE(kernel, nullptr);
  EXPECT_EQ(GetModuleHandleW(u"netapi32.dll"), nullptr);  // the same library, another module
  EXPECT_EQ(GetModuleHandleW(u"KERNEL32"), kernel);

  HMODULE first = LoadLibraryW(u"NETAPI32.DLL");
  HMODULE second = LoadLibraryW(u"netapi32");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, kernel);
  EXPECT_EQ(GetModuleHandleW(u"netapi32.dll"), first);
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_EQ(GetModuleHandleW(u"netapi32.dll"), first);  // one load still open
  EXPECT_TRUE(FreeLibrary(second));
  EXPECT_EQ(GetModuleHandleW(u"netapi32.dll"), nullptr);
  EXPECT_EQ(GetModuleHandleW(u"kernel32.dll"), kernel);
  EXPECT_TRUE(FreeLibrary(kernel));
  EXPECT_EQ(GetModuleHandleW(u"kernel32.dll"), nullptr);
}
