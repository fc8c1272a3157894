// The driver job identifier: 26 uppercase hexadecimal digits, the address of
// the computer's first network adapter that answers (or "ACDE48" and a
// pseudo-random number) and the UTC month, day, hour, minute, second and
// milliseconds of the start of the document. The module keeps the identifier
// of the last start of document for the other steps of that start.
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
// The UTC time as 14 digits into 15 units; FALSE when the entry points
// cannot be bound.
BOOL GetSystemTimeHex(LPWSTR out);
// The kept identifier: 27 bytes, all zero when there is none.
const CHAR* KeptDriverJobId();

}  // namespace vx::duicore
