/*
 * Checks the calls that describe the machine and the process: version, GUIDs, clocks, ids, system
 * folders and the event log. The version and the simulated failure of the random source are
 * settings that stay until changed, so the tests that touch them put them back. The event log may
 * already hold entries, so its test counts from the size it had before. The folder calls return
 * two kinds of number: the length without the terminator on success, and the size needed with it
 * when the buffer is too small.
 */
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <set>
#include <thread>
#include <tuple>

#include <gtest/gtest.h>
#include <plat/event_log.h>
#include <plat/win.h>

TEST(System, VersionIsASetting) {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
  ASSERT_TRUE(GetVersionExW(&info));
  EXPECT_EQ(std::tie(info.dwMajorVersion, info.dwMinorVersion), std::make_tuple(6u, 1u));
  EXPECT_EQ(info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));

  plat::SetOsVersion(5, 1, 2600);
  ASSERT_TRUE(GetVersionExW(&info));
  EXPECT_EQ(std::tie(info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber),
            std::make_tuple(5u, 1u, 2600u));
  plat::SetOsVersion(4, 10, 2222, VER_PLATFORM_WIN32_WINDOWS);
  ASSERT_TRUE(GetVersionExW(&info));
  EXPECT_EQ(info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_WINDOWS));
  // Without a fourth argument the platform is NT again, so this undoes the call above and leaves
  // version 6.1 for later tests.
  plat::SetOsVersion(6, 1, 7601);
  ASSERT_TRUE(GetVersionExW(&info));
  EXPECT_EQ(info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));

  info.dwOSVersionInfoSize = 12;  // the caller must state the record's size
  EXPECT_FALSE(GetVersionExW(&info));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(GetVersionExW(nullptr));
}

TEST(System, GuidsAreRandomVersion4AndFailuresAreReported) {
  std::set<std::tuple<DWORD, WORD, WORD>> seen;
  for (int i = 0; i < 16; ++i) {
    GUID guid{};
    ASSERT_EQ(CoCreateGuid(&guid), S_OK);
    // The top four bits of Data3 hold the version. The top two bits of Data4[0] hold the variant,
    // binary 10, so that byte lies between 0x80 and 0xBF.
    EXPECT_EQ(guid.Data3 >> 12, 4);
    EXPECT_EQ(guid.Data4[0] & 0xC0, 0x80);
    seen.insert({guid.Data1, guid.Data2, guid.Data3});
  }
  EXPECT_EQ(seen.size(), 16u);

  plat::FailRandomSourceForTesting(true);
  GUID untouched{0x11111111, 0x2222, 0x3333, {}};
  const HRESULT result = CoCreateGuid(&untouched);
  // Switched off before the checks, so that the failure cannot reach later callers.
  plat::FailRandomSourceForTesting(false);
  EXPECT_TRUE(FAILED(result));  // never a zero or weak GUID
  EXPECT_EQ(untouched.Data1, 0x11111111u);
  EXPECT_EQ(CoCreateGuid(nullptr), E_INVALIDARG);
}

TEST(System, Clocks) {
  SYSTEMTIME utc{}, local{};
  GetSystemTime(&utc);
  GetLocalTime(&local);
  const time_t now = time(nullptr);
  struct tm parts {};
  gmtime_r(&now, &parts);
  EXPECT_EQ(utc.wYear, parts.tm_year + 1900);
  EXPECT_GE(utc.wMonth, 1);
  EXPECT_LE(utc.wMonth, 12);
  EXPECT_LE(utc.wMilliseconds, 999);
  EXPECT_LE(local.wHour, 23);

  const ULONGLONG before = GetTickCount64();
  Sleep(20);
  const ULONGLONG after = GetTickCount64();
  EXPECT_GE(after - before, 19u);
  const DWORD narrow = GetTickCount();  // the low half of the 64-bit count
  // The subtraction is done in 32 bits, so it survives a wrap of the count: from 0xFFFFFFF0 to
  // 0x00000005 it gives 21.
  EXPECT_LE(static_cast<DWORD>(narrow - static_cast<DWORD>(after)), 1000u);
}

TEST(System, ProcessAndThreadIds) {
  EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));
  DWORD other = 0;
  // The join makes the write to other complete before it is read. The calling thread is still
  // running, so its id cannot have been reused.
  std::thread([&] { other = GetCurrentThreadId(); }).join();
  EXPECT_NE(other, GetCurrentThreadId());
  EXPECT_NE(other, 0u);
}

TEST(System, SystemFolderIsTheRootsSystem32) {
  WCHAR buffer[64] = u"untouched";
  // The path has 19 characters, so a buffer of 19 has no room for the terminator and nothing is
  // written.
  EXPECT_EQ(GetSystemDirectoryW(buffer, 19), 20u);  // too small: the size needed, terminator included
  EXPECT_EQ(std::u16string(buffer), u"untouched");
  ASSERT_EQ(GetSystemDirectoryW(buffer, 20), 19u);
  EXPECT_EQ(std::u16string(buffer), u"C:\\Windows\\System32");
  EXPECT_EQ(GetSystemDirectoryW(nullptr, 0), 20u);
}

TEST(System, WindowsFolderIsTheRootsWindows) {
  WCHAR buffer[16] = u"untouched";
  EXPECT_EQ(GetWindowsDirectoryW(buffer, 10), 11u);
  EXPECT_EQ(std::u16string(buffer), u"untouched");
  ASSERT_EQ(GetWindowsDirectoryW(buffer, 11), 10u);
  EXPECT_EQ(std::u16string(buffer), u"C:\\Windows");
}

TEST(System, TheEventLogKeepsEachSourcesReportsInOrder) {
  EXPECT_EQ(RegisterEventSourceW(nullptr, u""), nullptr);
  EXPECT_EQ(RegisterEventSourceW(u"\\\\elsewhere", u"Test"), nullptr);
  const size_t before = plat::LoggedEvents().size();
  HANDLE log = RegisterEventSourceW(nullptr, u"Test");
  ASSERT_NE(log, nullptr);
  LPCWSTR texts[] = {u"first", u"second"};
  EXPECT_TRUE(ReportEventW(log, EVENTLOG_ERROR_TYPE, 0, 7, nullptr, 2, 0, texts, nullptr));
  EXPECT_TRUE(ReportEventW(log, EVENTLOG_WARNING_TYPE, 0, 8, nullptr, 0, 0, nullptr, nullptr));
  EXPECT_TRUE(DeregisterEventSource(log));
  // The handle is closed, so this report is refused and adds no entry: the log grows by 2, not 3.
  EXPECT_FALSE(ReportEventW(log, EVENTLOG_ERROR_TYPE, 0, 9, nullptr, 1, 0, texts, nullptr));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
  const auto events = plat::LoggedEvents();
  ASSERT_EQ(events.size(), before + 2);
  EXPECT_EQ(events[before].source, u"Test");
  EXPECT_EQ(events[before].type, WORD(EVENTLOG_ERROR_TYPE));
  EXPECT_EQ(events[before].id, 7u);
  EXPECT_EQ(events[before].strings, (std::vector<std::u16string>{u"first", u"second"}));
  EXPECT_EQ(events[before + 1].id, 8u);
  EXPECT_TRUE(events[before + 1].strings.empty());
}
