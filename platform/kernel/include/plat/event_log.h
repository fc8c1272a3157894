// The event log: what a driver reports for the person at the machine when it
// cannot do its work (a print job refused for a damaged data file). Events
// are kept in the process, in order, for the program that drives the driver
// to show (vxprint shows the errors reported while a print failed).
#pragma once

#include <string>
#include <vector>

#include <plat/types.h>

#define EVENTLOG_SUCCESS 0x0000
#define EVENTLOG_ERROR_TYPE 0x0001
#define EVENTLOG_WARNING_TYPE 0x0002
#define EVENTLOG_INFORMATION_TYPE 0x0004

extern "C" {
// A handle for reporting under `source` (the server must be null: the local
// machine); null with ERROR_INVALID_PARAMETER without a source.
HANDLE RegisterEventSourceW(LPCWSTR server, LPCWSTR source);
BOOL DeregisterEventSource(HANDLE log);
// Keeps an event of `type` with its `count` texts; the category, the user
// (a SID, not kept) and the binary data are accepted and not kept.
BOOL ReportEventW(HANDLE log, WORD type, WORD category, DWORD event_id, void* user, WORD count, DWORD data_size,
                  LPCWSTR* strings, LPVOID data);
}

namespace plat {

struct LoggedEvent {
  std::u16string source;
  WORD type;
  DWORD id;
  std::vector<std::u16string> strings;
};

// Every event reported in this process, oldest first.
std::vector<LoggedEvent> LoggedEvents();

}  // namespace plat
