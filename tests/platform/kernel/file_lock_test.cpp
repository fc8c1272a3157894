// Byte-range locks of file handles: they keep out every other handle, of this
// process or another, and go with the handle or its process, also with a
// process killed while it holds one.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "kernel_fixture.h"

using FileLockTest = KernelTest;

namespace {

// OPEN_ALWAYS lets the first call create the file and later ones open the same file. Sharing both
// reading and writing lets several handles coexist, so a refusal comes from a lock and not from
// the open.
HANDLE Open(const std::u16string& name, DWORD access = GENERIC_READ | GENERIC_WRITE) {
  return CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Whether `file` gets bytes [offset, offset + length); the last error tells
// why not.
bool Locks(HANDLE file, DWORD offset, DWORD length) {
  // Cleared first, so that an error left by an earlier call is not taken for this one's.
  SetLastError(0);
  return LockFile(file, offset, 0, length, 0) != FALSE;
}

}  // namespace

TEST_F(FileLockTest, ALockedRangeKeepsOutOtherHandlesUntilUnlockedOrClosed) {
  HANDLE first = Open(C(u"state"));
  HANDLE second = Open(C(u"state"));
  ASSERT_NE(first, INVALID_HANDLE_VALUE);
  ASSERT_NE(second, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(Locks(first, 0, 8));
  // The first handle holds bytes 0 to 7 and this asks for 4 to 11, so bytes 4 to 7 collide. The
  // request for 8 to 15 below only touches the range and is granted.
  EXPECT_FALSE(Locks(second, 4, 8)) << "overlapping, in the same process";
  EXPECT_EQ(GetLastError(), DWORD(ERROR_LOCK_VIOLATION));
  EXPECT_TRUE(Locks(second, 8, 8)) << "the next bytes";
  EXPECT_TRUE(UnlockFile(first, 0, 0, 8, 0));
  EXPECT_TRUE(Locks(second, 0, 8));
  EXPECT_FALSE(Locks(first, 0, 1));
  CloseHandle(second);
  // Bytes 0 to 15 span both ranges the second handle held, 8 to 15 and 0 to 7, so this succeeds
  // only if closing dropped both.
  EXPECT_TRUE(Locks(first, 0, 16)) << "closing a handle releases its locks";
  CloseHandle(first);
}

TEST_F(FileLockTest, AProcessKilledHoldingALockLeavesNone) {
  // The pipe orders the two processes: the parent's read blocks until the child has tried its
  // lock, so the parent cannot get the range first.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  if (child == 0) {
    HANDLE file = Open(C(u"state"));
    // The child sends its result as a byte for the parent to check, since a failed expectation in
    // the forked copy would not reach the parent's test result.
    const char locked = LockFile(file, 0, 0, 1, 0) ? 'y' : 'n';
    if (write(ready[1], &locked, 1) != 1) _exit(1);
    // Keeps the child alive with its handle open, so the lock ends through the kill and not
    // through CloseHandle.
    pause();
    _exit(0);
  }
  ASSERT_GT(child, 0);
  char locked = 0;
  ASSERT_EQ(read(ready[0], &locked, 1), 1);
  EXPECT_EQ(locked, 'y');
  HANDLE file = Open(C(u"state"));
  EXPECT_FALSE(Locks(file, 0, 1)) << "held by the other process";
  EXPECT_EQ(GetLastError(), DWORD(ERROR_LOCK_VIOLATION));
  kill(child, SIGKILL);
  // kill only sends the signal. Waiting until the child has ended keeps the next attempt from
  // meeting a lock that is still held.
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(Locks(file, 0, 1));
  CloseHandle(file);
  close(ready[0]);
  close(ready[1]);
}

TEST_F(FileLockTest, RefusedRequests) {
  HANDLE writable = Open(C(u"state"));
  HANDLE readable = Open(C(u"state"), GENERIC_READ);
  // Each row fails for one reason. A high half of 0x80000000 gives the offset 2^63, one more than
  // a signed 64-bit file offset can hold.
  const struct {
    const char* what;
    HANDLE file;
    DWORD offset_high, length;
    DWORD error;
  } cases[] = {
      {"no bytes", writable, 0, 0, ERROR_INVALID_PARAMETER},
      {"past the host's largest offset", writable, 0x80000000u, 1, ERROR_INVALID_PARAMETER},
      {"a handle open for reading only", readable, 0, 1, ERROR_ACCESS_DENIED},
      {"no handle", nullptr, 0, 1, ERROR_INVALID_HANDLE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetLastError(0);
    EXPECT_FALSE(LockFile(c.file, 0, c.offset_high, c.length, 0));
    EXPECT_EQ(GetLastError(), c.error);
  }
  CloseHandle(readable);
  CloseHandle(writable);
}
