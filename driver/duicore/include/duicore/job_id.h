// The driver job identifier: 26 uppercase hexadecimal digits, the address of
// the computer's first network adapter that answers (or "ACDE48" and a
// pseudo-random number) and the UTC month, day, hour, minute, second and
// milliseconds of the start of the document, moved on past the last one
// issued on the computer where two jobs start within one millisecond. The
// module keeps the identifier of the last start of document for the other
// steps of that start.
#pragma once

#include <plat/win.h>

namespace vx::duicore {

inline constexpr int kDriverJobIdBytes = 27;
inline constexpr int kMacDigits = 12;
inline constexpr int kTimeDigits = 14;

// Builds the identifier, keeps it and sends it to the renderer with
// ESC_SETJOBID. When none can be built the kept one is cleared and nothing is
// sent, so no job carries another job's identifier.
void SendDriverJobId(HANDLE printer, HDC dc);
// The adapter address as 12 digits into 13 units; FALSE when no adapter
// answers or NetBIOS cannot be bound.
BOOL GetMacAddressHex(LPWSTR out);
// The UTC time, as IssueJobTime issues it, as 14 digits into 15 units; FALSE
// when the entry points cannot be bound.
BOOL GetSystemTimeHex(LPWSTR out);
// The moment a job started at `start` (UTC) states: `start`, or one
// millisecond past the last moment issued on this computer when that is not
// earlier, so that no two jobs of the computer get one identifier. Every
// printing process of the computer keeps the last moment in one file of the
// Windows folder under a lock; when the file cannot be opened or locked
// within some 200 ms, the moment is `start`. A file holding anything else is
// taken as holding no moment.
SYSTEMTIME IssueJobTime(const SYSTEMTIME& start);
// The kept identifier: 27 bytes, all zero when there is none.
const CHAR* KeptDriverJobId();

}  // namespace vx::duicore
