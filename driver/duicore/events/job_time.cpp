// The moment a job identifier states, unique on the computer: the last one
// issued is kept in one file of the Windows folder, which every printing
// process reads and rewrites while it holds a lock on the file's first byte.
// The lock goes with the handle, so a process killed while holding it keeps
// no one waiting; one that hangs holding it is waited for a bounded time.
#include <chrono>
#include <cstdio>
#include <optional>

#include <duicore/job_id.h>

namespace vx::duicore {
namespace {

constexpr WCHAR kStateName[] = u"\\VXJOBTIME.DAT";
constexpr int kLockAttempts = 200;  // a millisecond apart
constexpr int kMaxDigits = 15;      // milliseconds since 1970: some 31,000 years

long long MillisecondsOf(const SYSTEMTIME& t) {
  using namespace std::chrono;
  const sys_days date = year{t.wYear} / month{t.wMonth} / day{t.wDay};
  return duration_cast<milliseconds>(date.time_since_epoch()).count() +
         ((t.wHour * 60LL + t.wMinute) * 60 + t.wSecond) * 1000 + t.wMilliseconds;
}

SYSTEMTIME SystemTimeOf(long long count) {
  using namespace std::chrono;
  const sys_time<milliseconds> moment{milliseconds{count}};
  const sys_days date = floor<days>(moment);
  const year_month_day parts{date};
  const long long in_day = (moment - date).count();
  SYSTEMTIME t{};
  t.wYear = WORD(int(parts.year()));
  t.wMonth = WORD(unsigned(parts.month()));
  t.wDayOfWeek = WORD(weekday{date}.c_encoding());
  t.wDay = WORD(unsigned(parts.day()));
  t.wHour = WORD(in_day / 3600000);
  t.wMinute = WORD(in_day / 60000 % 60);
  t.wSecond = WORD(in_day / 1000 % 60);
  t.wMilliseconds = WORD(in_day % 1000);
  return t;
}

// The state file, open and locked, or neither.
class StateFile {
 public:
  StateFile() {
    WCHAR path[MAX_PATH] = {};
    const UINT length = GetWindowsDirectoryW(path, MAX_PATH);
    if (length == 0 || length + lstrlenW(kStateName) >= MAX_PATH) return;
    lstrcpyW(path + length, kStateName);
    file_ = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    for (int attempt = 0; file_ != INVALID_HANDLE_VALUE && attempt < kLockAttempts; ++attempt) {
      if (LockFile(file_, 0, 0, 1, 0)) {
        locked_ = true;
        return;
      }
      if (GetLastError() != ERROR_LOCK_VIOLATION) return;
      Sleep(1);
    }
  }
  ~StateFile() {
    if (locked_) UnlockFile(file_, 0, 0, 1, 0);
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  }
  StateFile(const StateFile&) = delete;
  StateFile& operator=(const StateFile&) = delete;
  bool locked() const { return locked_; }

  // The last moment issued; none when the file holds anything but its digits
  // and a line end.
  std::optional<long long> Last() {
    char text[kMaxDigits + 2] = {};
    DWORD got = 0;
    if (SetFilePointer(file_, 0, nullptr, FILE_BEGIN) != 0 || !ReadFile(file_, text, sizeof text, &got, nullptr))
      return std::nullopt;
    long long value = 0;
    DWORD digits = 0;
    for (; digits < got && text[digits] >= '0' && text[digits] <= '9'; ++digits)
      value = value * 10 + (text[digits] - '0');
    if (digits == 0 || digits > kMaxDigits || digits + 1 != got || text[digits] != '\n') return std::nullopt;
    return value;
  }
  void Store(long long moment) {
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%lld\n", moment);
    DWORD written = 0;
    if (SetFilePointer(file_, 0, nullptr, FILE_BEGIN) == 0 && WriteFile(file_, text, DWORD(length), &written, nullptr))
      SetEndOfFile(file_);
  }

 private:
  HANDLE file_ = INVALID_HANDLE_VALUE;
  bool locked_ = false;
};

}  // namespace

SYSTEMTIME IssueJobTime(const SYSTEMTIME& start) {
  StateFile state;
  if (!state.locked()) return start;
  const long long now = MillisecondsOf(start);
  const std::optional<long long> last = state.Last();
  const long long issued = last && *last >= now ? *last + 1 : now;
  state.Store(issued);
  return issued == now ? start : SystemTimeOf(issued);
}

}  // namespace vx::duicore
