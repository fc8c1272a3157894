// Clocks: the wall clock in local time and in UTC, the tick count since the
// host started (moved on by tests that reach a time limit), and Sleep.
#include <sched.h>
#include <time.h>

#include <atomic>
#include <cerrno>

#include <plat/kernel.h>

namespace {

void ToSystemTime(const struct tm& parts, long nanoseconds, LPSYSTEMTIME out) {
  out->wYear = static_cast<WORD>(parts.tm_year + 1900);
  out->wMonth = static_cast<WORD>(parts.tm_mon + 1);
  out->wDayOfWeek = static_cast<WORD>(parts.tm_wday);
  out->wDay = static_cast<WORD>(parts.tm_mday);
  out->wHour = static_cast<WORD>(parts.tm_hour);
  out->wMinute = static_cast<WORD>(parts.tm_min);
  // A leap second shows as second 59, which the platform's records allow.
  out->wSecond = static_cast<WORD>(parts.tm_sec > 59 ? 59 : parts.tm_sec);
  out->wMilliseconds = static_cast<WORD>(nanoseconds / 1000000);
}

void WallClock(LPSYSTEMTIME out, struct tm* (*split)(const time_t*, struct tm*)) {
  if (out == nullptr) return;
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  struct tm parts {};
  split(&now.tv_sec, &parts);
  ToSystemTime(parts, now.tv_nsec, out);
}

}  // namespace

extern "C" void GetLocalTime(LPSYSTEMTIME time) { WallClock(time, &localtime_r); }

extern "C" void GetSystemTime(LPSYSTEMTIME time) { WallClock(time, &gmtime_r); }

namespace {
std::atomic<ULONGLONG> tick_advance{0};  // what tests moved the tick count on by
}  // namespace

extern "C" ULONGLONG GetTickCount64() {
  struct timespec now {};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<ULONGLONG>(now.tv_sec) * 1000u + static_cast<ULONGLONG>(now.tv_nsec) / 1000000u +
         tick_advance.load();
}

namespace plat {
void AdvanceTickCountForTesting(ULONGLONG milliseconds) { tick_advance += milliseconds; }
}  // namespace plat

// Wraps after 49.7 days, as on the platform.
extern "C" DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

// Sleep(0) gives up the rest of the time slice.
extern "C" void Sleep(DWORD milliseconds) {
  if (milliseconds == 0) {
    sched_yield();
    return;
  }
  struct timespec left {};
  left.tv_sec = milliseconds / 1000;
  left.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000;
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}
