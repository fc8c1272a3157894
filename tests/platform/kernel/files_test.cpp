/*
 * Runs the Win32 file calls against real host files, covering opening, reading and writing,
 * attributes, times, links, copying and folder listings. Tests work on a file from two sides: the
 * fixture's HostC, Put and Get prepare or inspect it on the host, while C names the same file for
 * the platform calls. Failures are checked by return value and then by last error, which has to be
 * read before another call can change it. The fixture gives each test an empty drive, so file
 * names can repeat between tests.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "kernel_fixture.h"

using FileTest = KernelTest;

namespace {

// Fixes the sharing mode and passes no security attributes, so that tests vary only access,
// disposition and flags. The caller owns the handle and gets INVALID_HANDLE_VALUE on failure.
HANDLE Open(const std::u16string& name, DWORD access, DWORD disposition, DWORD flags = FILE_ATTRIBUTE_NORMAL) {
  return CreateFileW(name.c_str(), access, FILE_SHARE_READ, nullptr, disposition, flags, nullptr);
}

// Returns the count the call reported, not the size asked for, so callers can check that
// everything was written. A failing call is recorded as a test failure but does not stop the test.
DWORD Write(HANDLE file, const std::string& bytes) {
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  return written;
}

// The buffer starts at the full count and is cut to what was read, so a short read gives a shorter
// string and a read at the end of the file gives an empty one.
std::string Read(HANDLE file, DWORD count) {
  std::string bytes(count, '\0');
  DWORD got = 0;
  EXPECT_TRUE(ReadFile(file, bytes.data(), count, &got, nullptr));
  bytes.resize(got);
  return bytes;
}

}  // namespace

TEST_F(FileTest, DispositionsAndTheirErrors) {
  // Pairs each disposition with an absent and a present file, plus one invalid disposition.
  // Success does not imply a zero last error: CREATE_ALWAYS and OPEN_ALWAYS open a present file
  // and still report ERROR_ALREADY_EXISTS, which is how a caller learns that it was there.
  struct Case {
    const char* id;
    DWORD disposition;
    bool exists;
    DWORD error;          // last error after the call
    bool opened;
    const char* content;  // afterwards; null: no file
  } cases[] = {
      {"new/absent", CREATE_NEW, false, ERROR_SUCCESS, true, ""},
      {"new/present", CREATE_NEW, true, ERROR_FILE_EXISTS, false, "old"},
      {"always/absent", CREATE_ALWAYS, false, ERROR_SUCCESS, true, ""},
      {"always/present", CREATE_ALWAYS, true, ERROR_ALREADY_EXISTS, true, ""},
      {"existing/absent", OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND, false, nullptr},
      {"existing/present", OPEN_EXISTING, true, ERROR_SUCCESS, true, "old"},
      {"open-always/absent", OPEN_ALWAYS, false, ERROR_SUCCESS, true, ""},
      {"open-always/present", OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS, true, "old"},
      {"truncate/absent", TRUNCATE_EXISTING, false, ERROR_FILE_NOT_FOUND, false, nullptr},
      {"truncate/present", TRUNCATE_EXISTING, true, ERROR_SUCCESS, true, ""},
      {"bad/present", 77, true, ERROR_INVALID_PARAMETER, false, "old"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Rows share one file name, so what the previous row left is removed before this row's
    // starting state is set up.
    std::filesystem::remove(HostC("f.txt"));
    if (c.exists) Put("f.txt", "old");
    // A marker no row expects. Rows with ERROR_SUCCESS thus prove that a successful open resets
    // the last error and does not merely leave it alone.
    SetLastError(12345);
    HANDLE file = Open(C(u"f.txt"), GENERIC_READ | GENERIC_WRITE, c.disposition);
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opened);
    if (file != INVALID_HANDLE_VALUE) {
      EXPECT_TRUE(CloseHandle(file));
    }
    EXPECT_EQ(std::filesystem::exists(HostC("f.txt")), c.content != nullptr);
    // A null content means that no file may exist; comparing a std::string with a null pointer
    // would be undefined.
    if (c.content) {
      EXPECT_EQ(Get("f.txt"), c.content);
    }
  }
}

// Separates a missing folder from a missing file: C:\missing does not exist, so even CREATE_ALWAYS
// fails with ERROR_PATH_NOT_FOUND and does not create the folder. A network path gets the same
// error.
TEST_F(FileTest, OpeningErrors) {
  std::filesystem::create_directory(HostC("dir"));
  struct Case {
    const char16_t* name;
    DWORD disposition;
    DWORD error;
  } cases[] = {
      {u"C:\\missing\\f.txt", CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
      {u"C:\\missing\\f.txt", OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
      {u"C:\\dir", OPEN_EXISTING, ERROR_ACCESS_DENIED},  // a folder is not a file
      {u"C:\\dir", OPEN_ALWAYS, ERROR_ACCESS_DENIED},
      {u"\\\\server\\share\\f.txt", OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(plat::ToUtf8(c.name));
    EXPECT_EQ(Open(c.name, GENERIC_READ, c.disposition), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), c.error);
  }
  // Calls CreateFileW directly because Open takes a string object, which cannot stand for a null
  // name.
  EXPECT_EQ(CreateFileW(nullptr, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// A named pipe where a file is expected must not block the caller.
TEST_F(FileTest, NamedPipeDoesNotHang) {
  ASSERT_EQ(mkfifo(HostC("pipe").c_str(), 0600), 0);
  // On the host, a plain open of a pipe for writing waits until a reader appears, so the call has
  // to fail at once instead.
  EXPECT_EQ(Open(C(u"pipe"), GENERIC_WRITE, OPEN_EXISTING), INVALID_HANDLE_VALUE);  // nobody reads
  HANDLE reader = Open(C(u"pipe"), GENERIC_READ, OPEN_EXISTING);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Read(reader, 4), "");  // nobody writes: the end at once
  EXPECT_TRUE(CloseHandle(reader));
}

TEST_F(FileTest, FileTypeIsDiskOnlyForRegularFiles) {
  HANDLE file = Open(C(u"plain.bin"), GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetFileType(file), DWORD(FILE_TYPE_DISK));
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(GetFileType(file), DWORD(FILE_TYPE_UNKNOWN));  // closed
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
  EXPECT_EQ(GetFileType(nullptr), DWORD(FILE_TYPE_UNKNOWN));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));

  // A path without a drive letter is expected to reach the host's device of that name, which gives
  // the test a character device.
  HANDLE device = Open(u"\\dev\\null", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
  ASSERT_NE(device, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetFileType(device), DWORD(FILE_TYPE_CHAR));
  EXPECT_TRUE(CloseHandle(device));

  // A reader can open the pipe although nobody writes to it, as in the test above, so its type can
  // be asked without a second process.
  ASSERT_EQ(mkfifo(HostC("typed-pipe").c_str(), 0600), 0);
  HANDLE pipe = Open(C(u"typed-pipe"), GENERIC_READ, OPEN_EXISTING);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetFileType(pipe), DWORD(FILE_TYPE_PIPE));
  EXPECT_TRUE(CloseHandle(pipe));
}

TEST_F(FileTest, ReadWritePointerAndSize) {
  HANDLE file = Open(C(u"data.bin"), GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Write(file, "0123456789"), 10u);
  // The pointer moves with each call: 4, then 7 after reading three bytes, back to 6, and 10 after
  // the four bytes that are left.
  EXPECT_EQ(SetFilePointer(file, 4, nullptr, FILE_BEGIN), 4u);
  EXPECT_EQ(Read(file, 3), "456");
  EXPECT_EQ(SetFilePointer(file, -1, nullptr, FILE_CURRENT), 6u);
  EXPECT_EQ(Read(file, 100), "6789");  // short read at the end
  EXPECT_EQ(Read(file, 5), "");         // at the end: success, nothing read
  // Two back from the end of ten bytes is 8. SetEndOfFile cuts at the pointer, so "89" is dropped.
  EXPECT_EQ(SetFilePointer(file, -2, nullptr, FILE_END), 8u);
  EXPECT_TRUE(SetEndOfFile(file));
  // Starts non-zero so that the zero below shows the call really stored a high half.
  DWORD high = 7;
  EXPECT_EQ(GetFileSize(file, &high), 8u);
  EXPECT_EQ(high, 0u);

  EXPECT_EQ(SetFilePointer(file, -9, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
  // 9 is none of the three move methods.
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, 9), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  // A 64-bit move: 4 GiB + 2 from the start, the high half comes back.
  LONG move_high = 1;
  EXPECT_EQ(SetFilePointer(file, 2, &move_high, FILE_BEGIN), 2u);
  // The low half of a valid position can equal INVALID_SET_FILE_POINTER, so with a high half given
  // the last error is what tells success from failure. It therefore has to be cleared on success.
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_EQ(move_high, 1);
  LARGE_INTEGER where{}, zero{};
  // A move by zero from the current position only reports where the pointer is: 1 * 2^32 + 2 =
  // 0x100000002.
  EXPECT_TRUE(SetFilePointerEx(file, zero, &where, FILE_CURRENT));
  EXPECT_EQ(where.QuadPart, 0x100000002ll);
  // Without the high half the new position must fit in 32 bits.
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  LARGE_INTEGER size{};
  // Moving the pointer beyond the end does not grow the file; it keeps the 8 bytes left by
  // SetEndOfFile.
  EXPECT_TRUE(GetFileSizeEx(file, &size));
  EXPECT_EQ(size.QuadPart, 8);
  EXPECT_TRUE(FlushFileBuffers(file));
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(Get("data.bin"), "01234567");
}

TEST_F(FileTest, AccessIsCheckedPerHandle) {
  Put("f.txt", "abc");
  HANDLE reader = Open(C(u"f.txt"), GENERIC_READ, OPEN_EXISTING);
  // Open asks to share reading only, yet this handle for writing is expected to open beside the
  // reader. Had it failed, the ReadFile below would report ERROR_INVALID_HANDLE and not
  // ERROR_ACCESS_DENIED.
  HANDLE writer = Open(C(u"f.txt"), GENERIC_WRITE, OPEN_EXISTING);
  char byte = 0;
  // Starts at 9 so that the check for 0 shows that a refused write also resets the count.
  DWORD count = 9;
  EXPECT_FALSE(WriteFile(reader, "x", 1, &count, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(count, 0u);
  EXPECT_FALSE(SetEndOfFile(reader));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(ReadFile(writer, &byte, 1, &count, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(Open(C(u"f.txt"), GENERIC_READ, TRUNCATE_EXISTING), INVALID_HANDLE_VALUE);  // needs write access
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  CloseHandle(reader);
  CloseHandle(writer);
  // None of the refused calls, the truncating open included, may have changed the content.
  EXPECT_EQ(Get("f.txt"), "abc");
}

TEST_F(FileTest, StaleAndForeignHandlesAreRefused) {
  HANDLE file = Open(C(u"f.txt"), GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
  ASSERT_TRUE(CloseHandle(file));
  HANDLE reused = Open(C(u"g.txt"), GENERIC_READ | GENERIC_WRITE, CREATE_NEW);  // may take the same slot
  int local = 0;
  // Covers a closed handle, the two usual "no handle" values, a number that was not handed out and
  // the address of a live variable. Each must be refused with ERROR_INVALID_HANDLE, so a handle's
  // value cannot simply be used as a pointer to an object.
  for (HANDLE bad : {file, HANDLE{nullptr}, INVALID_HANDLE_VALUE, reinterpret_cast<HANDLE>(0x1234),
                     reinterpret_cast<HANDLE>(&local)}) {
    char byte = 0;
    DWORD count = 0;
    // Cleared for each value, so that the first check does not pass on the error left by the
    // previous round.
    SetLastError(0);
    EXPECT_FALSE(ReadFile(bad, &byte, 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(WriteFile(bad, "x", 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GetFileSize(bad, nullptr), INVALID_FILE_SIZE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    FILETIME time{};
    EXPECT_FALSE(GetFileTime(bad, nullptr, nullptr, &time));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(CloseHandle(bad));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  }
  EXPECT_EQ(Write(reused, "ok"), 2u);  // the stale value did not reach the new file
  EXPECT_TRUE(CloseHandle(reused));
  EXPECT_EQ(Get("g.txt"), "ok");
}

// The write time is the host's modification time in 100-nanosecond steps
// since 1601; the times agree with what a folder listing reports.
TEST_F(FileTest, FileTimesOfAnOpenFile) {
  Put("t.bin", "abc");
  // Both times share the same second and differ only in the fraction, so swapped fields or a lost
  // fraction would show.
  const timespec times[2] = {{1700000000, 123456789}, {1700000000, 987654321}};  // access, modification
  ASSERT_EQ(utimensat(AT_FDCWD, HostC("t.bin").c_str(), times, 0), 0);
  HANDLE file = Open(C(u"t.bin"), GENERIC_READ, OPEN_EXISTING);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  FILETIME created{}, accessed{}, written{};
  ASSERT_TRUE(GetFileTime(file, &created, &accessed, &written));
  // Joins the two 32-bit halves of a FILETIME into one count of 100-nanosecond steps.
  const auto steps = [](const FILETIME& t) { return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  // 11644473600 is the number of seconds from 1601 to 1970, and a second has 10000000 steps. The
  // fraction is cut, not rounded: 987654321 ns gives 9876543 steps.
  EXPECT_EQ(steps(written), (1700000000ull + 11644473600ull) * 10000000ull + 9876543);
  EXPECT_EQ(steps(accessed), (1700000000ull + 11644473600ull) * 10000000ull + 1234567);
  // Every output is optional, even all three at once.
  EXPECT_TRUE(GetFileTime(file, nullptr, nullptr, nullptr));
  EXPECT_TRUE(CloseHandle(file));
  WIN32_FIND_DATAW data{};
  HANDLE find = FindFirstFileW(C(u"t.bin").c_str(), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  FindClose(find);
  // A listing reads the times by name and GetFileTime by handle; both routes must give the same
  // values.
  EXPECT_EQ(steps(data.ftLastWriteTime), steps(written));
  EXPECT_EQ(steps(data.ftCreationTime), steps(created));
}

TEST_F(FileTest, DeleteOnClose) {
  // The file stays visible under its name while the handle is open, and goes only with
  // CloseHandle.
  HANDLE file = Open(C(u"t.tmp"), GENERIC_READ | GENERIC_WRITE, CREATE_NEW,
                     FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(std::filesystem::exists(HostC("t.tmp")));
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_FALSE(std::filesystem::exists(HostC("t.tmp")));

  // A file put in its place meanwhile is not the one to delete.
  file = Open(C(u"t.tmp"), GENERIC_WRITE, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE);
  // The handle still refers to the removed file while Put creates a different one under the same
  // name. Deleting by name alone on close would take the new file.
  std::filesystem::remove(HostC("t.tmp"));
  Put("t.tmp", "keep");
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(Get("t.tmp"), "keep");
}

TEST_F(FileTest, NewFilesHaveUsualPermissions) {
  // Fixes the mask so that the expected modes do not depend on who runs the test: 0666 without 022
  // is 0644, and 0444 has no write bits to lose.
  const mode_t old_mask = umask(022);
  CloseHandle(Open(C(u"rw.txt"), GENERIC_WRITE, CREATE_NEW));
  CloseHandle(Open(C(u"ro.txt"), GENERIC_WRITE, CREATE_NEW, FILE_ATTRIBUTE_READONLY));
  // The mask belongs to the whole process, so it is put back before an assertion can leave the
  // test.
  umask(old_mask);
  struct stat rw {}, ro {};
  ASSERT_EQ(stat(HostC("rw.txt").c_str(), &rw), 0);
  ASSERT_EQ(stat(HostC("ro.txt").c_str(), &ro), 0);
  EXPECT_EQ(rw.st_mode & 0777, 0644u);
  EXPECT_EQ(ro.st_mode & 0777, 0444u);
  // The attribute must also be readable again by name, with no other attribute beside it.
  EXPECT_EQ(GetFileAttributesW(C(u"ro.txt").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
}

// Creating or writing never goes through a link that another user planted;
// the caller's own links are followed; creation never follows any link.
TEST_F(FileTest, SymbolicLinksOfOtherUsersAreRefused) {
  Put("target.txt", "secret");
  std::filesystem::create_symlink(HostC("target.txt"), HostC("own.lnk"));
  // OPEN_ALWAYS goes through the link without truncating, so the target keeps "secret" for the
  // check at the end.
  HANDLE own = Open(C(u"own.lnk"), GENERIC_WRITE, OPEN_ALWAYS);
  ASSERT_NE(own, INVALID_HANDLE_VALUE);
  CloseHandle(own);
  // For CREATE_NEW the link itself counts as an existing file, whatever it points to.
  EXPECT_EQ(Open(C(u"own.lnk"), GENERIC_WRITE, CREATE_NEW), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);

  // The target is absent here, so a creation that followed the link would make nothing.txt; the
  // check below shows that it did not.
  std::filesystem::create_symlink(HostC("nothing.txt"), HostC("dangling.lnk"));
  EXPECT_EQ(Open(C(u"dangling.lnk"), GENERIC_WRITE, CREATE_NEW), INVALID_HANDLE_VALUE);
  EXPECT_FALSE(std::filesystem::exists(HostC("nothing.txt")));

  // Changing a link's owner needs root. For other users the test stops here, after the checks on
  // their own links have run.
  if (geteuid() != 0) GTEST_SKIP() << "planting a link of another user needs the administrator";
  std::filesystem::create_symlink(HostC("target.txt"), HostC("planted.lnk"));
  // lchown changes the owner of the link itself, where chown would follow it and change
  // target.txt.
  ASSERT_EQ(lchown(HostC("planted.lnk").c_str(), 65534, 65534), 0);
  // Write access is refused even where the disposition would merely open the file. The content
  // check after the loop shows that CREATE_ALWAYS and TRUNCATE_EXISTING did not empty the target
  // before failing.
  for (DWORD disposition : {CREATE_ALWAYS, OPEN_ALWAYS, TRUNCATE_EXISTING, OPEN_EXISTING}) {
    EXPECT_EQ(Open(C(u"planted.lnk"), GENERIC_WRITE, disposition), INVALID_HANDLE_VALUE) << disposition;
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  }
  EXPECT_EQ(Get("target.txt"), "secret");
  HANDLE reader = Open(C(u"planted.lnk"), GENERIC_READ, OPEN_EXISTING);  // reading is harmless
  EXPECT_NE(reader, INVALID_HANDLE_VALUE);
  CloseHandle(reader);
}

TEST_F(FileTest, NameFunctions) {
  Put("f.txt", "abc");
  std::filesystem::create_directory(HostC("dir"));
  EXPECT_EQ(GetFileAttributesW(C(u"f.txt").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetFileAttributesW(C(u"dir").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(GetFileAttributesW(C(u"none").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // If only the last part of the path is missing the error is ERROR_FILE_NOT_FOUND; if a folder on
  // the way is missing it is ERROR_PATH_NOT_FOUND.
  EXPECT_EQ(GetFileAttributesW(C(u"none\\x").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  EXPECT_FALSE(CreateDirectoryW(C(u"dir").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  // Only the last folder of a path is created, so a\b fails while a is missing.
  EXPECT_FALSE(CreateDirectoryW(C(u"a\\b").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_TRUE(CreateDirectoryW(C(u"a").c_str(), nullptr));

  // DeleteFileW removes files only; a folder is refused and stays.
  EXPECT_FALSE(DeleteFileW(C(u"dir").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(DeleteFileW(C(u"none").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(DeleteFileW(C(u"f.txt").c_str()));
  EXPECT_FALSE(std::filesystem::exists(HostC("f.txt")));
}

TEST_F(FileTest, CopyAndMove) {
  Put("a.txt", "alpha");
  Put("b.txt", "beta");
  // The last argument, TRUE, forbids replacing the target; with FALSE below the same copy
  // overwrites it.
  EXPECT_FALSE(CopyFileW(C(u"a.txt").c_str(), C(u"b.txt").c_str(), TRUE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  EXPECT_EQ(Get("b.txt"), "beta");
  EXPECT_TRUE(CopyFileW(C(u"a.txt").c_str(), C(u"b.txt").c_str(), FALSE));
  EXPECT_EQ(Get("b.txt"), "alpha");
  EXPECT_FALSE(CopyFileW(C(u"none").c_str(), C(u"c.txt").c_str(), FALSE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // A copy without a source must not leave an empty target behind.
  EXPECT_FALSE(std::filesystem::exists(HostC("c.txt")));

  Put("b.txt", "beta");
  EXPECT_FALSE(MoveFileW(C(u"a.txt").c_str(), C(u"b.txt").c_str()));  // never replaces
  // An existing target gives ERROR_ALREADY_EXISTS here, but ERROR_FILE_EXISTS from CopyFileW
  // above.
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_TRUE(MoveFileW(C(u"a.txt").c_str(), C(u"c.txt").c_str()));
  EXPECT_EQ(Get("c.txt"), "alpha");
  EXPECT_FALSE(std::filesystem::exists(HostC("a.txt")));
  // The move took a.txt away, so moving it again finds no source.
  EXPECT_FALSE(MoveFileW(C(u"a.txt").c_str(), C(u"d.txt").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

namespace {

// The names a listing hands out, or the last error when it finds none.
std::vector<std::u16string> Listing(const std::u16string& pattern, DWORD* error = nullptr) {
  WIN32_FIND_DATAW data{};
  HANDLE find = FindFirstFileW(pattern.c_str(), &data);
  std::vector<std::u16string> names;
  if (find == INVALID_HANDLE_VALUE) {
    if (error) *error = GetLastError();
    return names;
  }
  // FindFirstFileW has already filled in the first entry, so it is stored before the next one is
  // asked for.
  do names.push_back(data.cFileName);
  while (FindNextFileW(find, &data));
  // Read before FindClose, which could change it. A listing that ran to its end leaves
  // ERROR_NO_MORE_FILES.
  if (error) *error = GetLastError();
  EXPECT_TRUE(FindClose(find));
  EXPECT_FALSE(FindClose(find)) << "a closed listing is no handle";
  return names;
}

}  // namespace

TEST_F(FileTest, FindFilesByPatternIgnoringCase) {
  std::filesystem::create_directories(HostC("forms/sub"));
  Put("forms/A.VFO", "12345");
  Put("forms/b.vfo", "");
  Put("forms/c.txt", "x");
  // Names are compared in order, so the listing has to come sorted as shown, in the case stored on
  // disk. In ?.* the question mark takes one character and the dot must follow: ".." matches with
  // nothing left for the star, while "." is too short and "sub" has no dot.
  struct Case {
    const char16_t* pattern;
    std::vector<std::u16string> names;
    DWORD error;
  } cases[] = {
      {u"forms\\*.vfo", {u"A.VFO", u"b.vfo"}, ERROR_NO_MORE_FILES},
      {u"forms\\?.*", {u"..", u"A.VFO", u"b.vfo", u"c.txt"}, ERROR_NO_MORE_FILES},
      {u"forms\\*", {u".", u"..", u"A.VFO", u"b.vfo", u"c.txt", u"sub"}, ERROR_NO_MORE_FILES},
      {u"forms\\a.vfo", {u"A.VFO"}, ERROR_NO_MORE_FILES},
      {u"forms\\*.pdf", {}, ERROR_FILE_NOT_FOUND},
      {u"nowhere\\*", {}, ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::ToUtf8(c.pattern));
    DWORD error = 0;
    EXPECT_EQ(Listing(C(c.pattern), &error), c.names);
    EXPECT_EQ(error, c.error);
  }
  WIN32_FIND_DATAW data{};
  // Only the folder "sub" starts with s, so the first entry found must carry the directory
  // attribute and no other.
  HANDLE find = FindFirstFileW(C(u"forms\\s*").c_str(), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_EQ(data.dwFileAttributes, DWORD(FILE_ATTRIBUTE_DIRECTORY));
  FindClose(find);
  find = FindFirstFileW(C(u"forms\\A.VFO").c_str(), &data);
  EXPECT_EQ(data.nFileSizeLow, 5u);
  EXPECT_NE(data.ftLastWriteTime.dwHighDateTime, 0u);
  FindClose(find);
  // The address of a local structure is not a listing handle and must be refused, not read as one.
  EXPECT_FALSE(FindNextFileW(reinterpret_cast<HANDLE>(&data), &data));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}
