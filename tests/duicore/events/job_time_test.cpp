// The moment a job identifier states: later than every one issued before on
// the computer, across the ends of days, months and years, and the start's
// own moment whenever the kept last one cannot be had (the file damaged, not
// a file, without its folder, or locked by a process that hangs).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <plat/win.h>

#include <duicore/job_id.h>

namespace {

namespace fs = std::filesystem;
using vx::duicore::IssueJobTime;

SYSTEMTIME Moment(int year, int month, int day, int hour, int minute, int second, int ms) {
  SYSTEMTIME t{};
  t.wYear = WORD(year), t.wMonth = WORD(month), t.wDay = WORD(day);
  t.wHour = WORD(hour), t.wMinute = WORD(minute), t.wSecond = WORD(second), t.wMilliseconds = WORD(ms);
  return t;
}

// The weekday is not part of the text, so the comparisons leave wDayOfWeek out.
std::string Text(const SYSTEMTIME& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u.%03u", t.wYear, t.wMonth, t.wDay, t.wHour,
                t.wMinute, t.wSecond, t.wMilliseconds);
  return text;
}

class JobTime : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vx-job-time-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    // The state file lies in this folder, so it must exist before the first call if a moment is to
    // be kept.
    fs::create_directories(windows());
    plat::SetPlatformRoot(root_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path windows() const { return root_ / "drive_c" / "Windows"; }
  fs::path state() const { return windows() / "VXJOBTIME.DAT"; }

  fs::path root_;
};

TEST_F(JobTime, EachMomentIsPastTheLastIssued) {
  const SYSTEMTIME noon = Moment(2026, 12, 16, 12, 0, 0, 500);
  EXPECT_EQ(Text(IssueJobTime(noon)), "2026-12-16 12:00:00.500");
  EXPECT_EQ(Text(IssueJobTime(noon)), "2026-12-16 12:00:00.501") << "the same millisecond";
  // The last issued moment is .501, so the answer is one millisecond past that, .502, and not
  // .401.
  EXPECT_EQ(Text(IssueJobTime(Moment(2026, 12, 16, 12, 0, 0, 400))), "2026-12-16 12:00:00.502") << "an earlier one";
  EXPECT_EQ(Text(IssueJobTime(Moment(2026, 12, 16, 12, 0, 1, 0))), "2026-12-16 12:00:01.000");

  const struct {
    SYSTEMTIME last;
    const char* next;
  } carries[] = {
      {Moment(2023, 12, 31, 23, 59, 59, 999), "2024-01-01 00:00:00.000"},
      {Moment(2024, 2, 28, 23, 59, 59, 999), "2024-02-29 00:00:00.000"},
      {Moment(2023, 2, 28, 23, 59, 59, 999), "2023-03-01 00:00:00.000"},
      {Moment(2026, 4, 30, 23, 59, 59, 999), "2026-05-01 00:00:00.000"},
  };
  for (const auto& c : carries) {
    SCOPED_TRACE(Text(c.last));
    // Without this the third case, in February 2023, would be measured against the 2024-02-29 kept
    // by the second.
    fs::remove(state());
    // Only plants c.last as the kept moment; the same start given again must then carry over by
    // one millisecond.
    IssueJobTime(c.last);
    EXPECT_EQ(Text(IssueJobTime(c.last)), c.next);
  }
}

TEST_F(JobTime, WithoutTheLastMomentAJobTakesItsStart) {
  const SYSTEMTIME start = Moment(2026, 12, 16, 12, 0, 0, 500);
  // Digits count only as a single complete line: one entry lacks the line end, one has a second
  // line, and the last has twenty digits, too large for 64 bits.
  for (const char* held : {"garbage\n", "", "1797425861843", "1797425861843\nmore\n", "99999999999999999999\n"}) {
    SCOPED_TRACE(held);
    std::ofstream(state(), std::ios::binary | std::ios::trunc) << held;
    EXPECT_EQ(Text(IssueJobTime(start)), "2026-12-16 12:00:00.500");
    EXPECT_EQ(Text(IssueJobTime(start)), "2026-12-16 12:00:00.501") << "the file is written anew";
  }
  fs::remove(state());
  fs::create_directory(state());
  EXPECT_EQ(Text(IssueJobTime(start)), "2026-12-16 12:00:00.500") << "a folder in its place";
  // Nothing can be kept while a folder has the file's name, so the second call gives .500 again
  // instead of .501.
  EXPECT_EQ(Text(IssueJobTime(start)), "2026-12-16 12:00:00.500");
  fs::remove_all(windows());
  EXPECT_EQ(Text(IssueJobTime(start)), "2026-12-16 12:00:00.500") << "no Windows folder";
}

// A printing process that hangs while it holds the lock holds up the others
// for a bounded time only.
TEST_F(JobTime, ALockHeldTooLongIsWaitedForABoundedTime) {
  const SYSTEMTIME start = Moment(2026, 12, 16, 12, 0, 0, 500);
  // Creates the file with .500 in it, which the OPEN_EXISTING below needs.
  IssueJobTime(start);
  const std::u16string path = u"C:\\Windows\\VXJOBTIME.DAT";
  // Sharing for reading and writing lets IssueJobTime open the file too, so that the lock alone
  // stands in its way.
  HANDLE holder = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(LockFile(holder, 0, 0, 1, 0));
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(Text(IssueJobTime(start)), "2026-12-16 12:00:00.500");
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
  CloseHandle(holder);
  // Closing the handle released the lock. The answer is .501 and not .502, so the call made under
  // the lock left the kept .500 as it was.
  EXPECT_EQ(Text(IssueJobTime(start)), "2026-12-16 12:00:00.501");
}

}  // namespace
