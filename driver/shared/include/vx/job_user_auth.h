// "UserAuth": the per-user value (497 bytes, REG_BINARY) in which the printer
// interface stores a job's credential fields at the start of the document
// and from which the renderer copies them back into the job's OEMDEV before
// the job header. Beside it: "UserAuth_MiddleServer" (the 4,452-byte
// middle-server area of the OEMDEV), "UserAuthSet" and "DriverJobId".
#pragma once

#include <plat/types.h>

namespace vx {

inline constexpr DWORD kUserAuthValueBytes = 497;
inline constexpr DWORD kUserAuthMiddleServerBytes = 4452;
inline constexpr DWORD kUserAuthMiddleServerOemOffset = 6020;

// One field of "UserAuth": its place in the value and in the OEMDEV.
struct UserAuthField {
  DWORD value_offset;
  DWORD size;
  DWORD oem_offset;
};
// Every field but the user name (162 bytes, value 1, OEMDEV 5682), whose
// reader keeps a terminator in its last unit.
inline constexpr UserAuthField kUserAuthFields[] = {
    {0, 1, 5681},   {163, 81, 5844}, {244, 2, 5926},   {246, 9, 5928},  {255, 73, 5937}, {328, 2, 6010},
    {330, 2, 1110}, {332, 81, 1112}, {413, 9, 1193},   {422, 73, 1202}, {495, 2, 1276},
};
inline constexpr UserAuthField kUserAuthNameField = {1, 162, 5682};

}  // namespace vx
