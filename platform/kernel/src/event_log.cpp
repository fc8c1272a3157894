// The event log of the process: sources are handles of their own (not of
// CloseHandle's table) and events a list that only grows.
#include <map>
#include <mutex>

#include <plat/error.h>
#include <plat/event_log.h>

namespace {

// Holds the registered sources and the reported events of the whole process behind one mutex.
// RegisterEventSourceW gives a source name a numbered handle, ReportEventW looks the name up by
// that handle and appends an event, and LoggedEvents hands out a copy of the list.
struct Log {
  std::mutex mutex;
  std::map<UINT_PTR, std::u16string> sources;
  // Starts at 1 because 0 would read as the null handle that means failure. Numbers are not reused
  // on deregistration, so an old handle does not come to name a newer source.
  UINT_PTR next = 1;
  std::vector<plat::LoggedEvent> events;
};

Log& TheLog() {
  static Log log;
  return log;
}

}  // namespace

extern "C" HANDLE RegisterEventSourceW(LPCWSTR server, LPCWSTR source) {
  if (source == nullptr || *source == 0 || (server != nullptr && *server != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Log& log = TheLog();
  std::lock_guard lock(log.mutex);
  const UINT_PTR id = log.next++;
  log.sources[id] = source;
  return reinterpret_cast<HANDLE>(id);
}

extern "C" BOOL DeregisterEventSource(HANDLE handle) {
  Log& log = TheLog();
  std::lock_guard lock(log.mutex);
  if (log.sources.erase(reinterpret_cast<UINT_PTR>(handle)) == 1) return TRUE;
  SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}

extern "C" BOOL ReportEventW(HANDLE handle, WORD type, WORD, DWORD event_id, void*, WORD count, DWORD,
                             LPCWSTR* strings, LPVOID) {
  Log& log = TheLog();
  std::lock_guard lock(log.mutex);
  const auto source = log.sources.find(reinterpret_cast<UINT_PTR>(handle));
  if (source == log.sources.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (count != 0 && strings == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The event copies the source name, so it stays complete after the source is deregistered.
  plat::LoggedEvent event{source->second, type, event_id, {}};
  // A null text becomes an empty one, which keeps the later texts at their positions.
  for (WORD i = 0; i < count; ++i) event.strings.emplace_back(strings[i] != nullptr ? strings[i] : u"");
  log.events.push_back(std::move(event));
  return TRUE;
}

namespace plat {

std::vector<LoggedEvent> LoggedEvents() {
  Log& log = TheLog();
  std::lock_guard lock(log.mutex);
  return log.events;
}

}  // namespace plat
