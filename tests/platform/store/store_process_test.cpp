// Several processes on one root: what one writes the other reads, and a
// writer killed in the middle of its writes loses nothing it committed.
#include <plat/registry.h>
#include <plat/store.h>

#include <signal.h>

#include <cstdio>
#include <set>

#include "temp_root.h"

namespace {

class StoreProcessTest : public TempRootTest {
 protected:
  static LONG Write(const char16_t* name, DWORD value) {
    HKEY key = nullptr;
    // RegCreateKeyExW opens the key when it already exists, so both processes can call Write again
    // and again with no setup step.
    LONG status = RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Shared", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &key, nullptr);
    if (status != ERROR_SUCCESS) return status;
    status = RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
    RegCloseKey(key);
    return status;
  }
  static LONG Read(const char16_t* name, DWORD& value) {
    HKEY key = nullptr;
    LONG status = RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Shared", 0, KEY_READ, &key);
    if (status != ERROR_SUCCESS) return status;
    DWORD size = 4;
    status = RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    return status;
  }
};

TEST_F(StoreProcessTest, AValueWrittenByOneProcessIsReadByAnother) {
  ASSERT_EQ(Write(u"FromParent", 11), ERROR_SUCCESS);
  // The child answers by exit code, 1 for a failed or wrong read and 2 for a failed write, because
  // an assertion failing inside the fork would not reach the parent's results.
  pid_t child = Spawn([] {
    DWORD value = 0;
    if (Read(u"FromParent", value) != ERROR_SUCCESS || value != 11) return 1;
    return Write(u"FromChild", 22) == ERROR_SUCCESS ? 0 : 2;
  });
  ASSERT_EQ(WaitExit(child), 0);
  DWORD value = 0;
  ASSERT_EQ(Read(u"FromChild", value), ERROR_SUCCESS);
  EXPECT_EQ(value, 22u);
}

TEST_F(StoreProcessTest, AWriterKilledMidLoopKeepsEveryCommittedValue) {
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  pid_t writer = Spawn([&] {
    close(report[0]);
    for (DWORD i = 0; i < 100000; ++i) {
      char16_t name[16];
      // Eight letters from a to p, one for each hex digit, lowest first: 18 is 0x12 and gives
      // cbaaaaaa. The check after the kill rebuilds names this way, so both loops must match.
      for (int k = 0; k < 8; ++k) name[k] = u'a' + ((i >> (4 * k)) & 15);
      name[8] = 0;
      if (Write(name, i) != ERROR_SUCCESS) return 1;
      // A number enters the pipe only after Write has succeeded, so each one the parent reads must
      // be in the store.
      if (write(report[1], &i, sizeof(i)) != sizeof(i)) return 2;  // committed
    }
    return 0;
  });
  // The parent gives up its own write end; otherwise the read that drains the pipe after the kill
  // would never see end of file and would block.
  close(report[1]);
  std::set<DWORD> committed;
  DWORD i = 0;
  while (committed.size() < 60 && read(report[0], &i, sizeof(i)) == sizeof(i)) committed.insert(i);
  kill(writer, SIGKILL);
  int status = 0;
  waitpid(writer, &status, 0);
  while (read(report[0], &i, sizeof(i)) == sizeof(i)) committed.insert(i);
  close(report[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was still writing when killed";
  ASSERT_GE(committed.size(), 60u);

  EXPECT_TRUE(plat::store::IntegrityCheck());
  for (DWORD n : committed) {
    char16_t name[16];
    for (int k = 0; k < 8; ++k) name[k] = u'a' + ((n >> (4 * k)) & 15);
    name[8] = 0;
    DWORD value = ~0u;
    ASSERT_EQ(Read(name, value), ERROR_SUCCESS) << "value " << n;
    EXPECT_EQ(value, n);
  }
}

}  // namespace
