// The private escapes the printer interface module sends to the renderer with
// ExtEscape on the job's device context, and the sizes of their payloads. The
// renderer's DrvEscape serves them; both sides take the codes from here.
// Codes are 32-bit; multi-byte payload values are little-endian.
#pragma once

#include <plat/types.h>

namespace vx::escape {

// No input; output: a byte copy of the whole PDEV (kPdevCopyBytes).
inline constexpr int kGetPdev = 0x10001;
// Input: 32-bit 1 before and 0 after the watermark drawing of a page.
inline constexpr int kWatermarkMode = 0x20001;
// Input: UserAuthInfo (vx/user_auth_info.h).
inline constexpr int kSetUserAuth = 0x2000F;
// Input: the 26-character driver job identifier and a NUL.
inline constexpr int kSetJobId = 0x30007;
// Input: the local date as eight digits (year, month, day) and a NUL.
inline constexpr int kSetDateStamp = 0x30011;
// Input: the 8-byte handle of an open overlay form file, positioned just
// after its header; the renderer owns the handle once it accepts it.
inline constexpr int kSetFormFile = 0x40001;
// No input: nothing more of the job reaches the spooler.
inline constexpr int kDiscardJob = 0x40002;
// Output: the renderer's 32-bit discard flag.
inline constexpr int kQueryDiscardJob = 0x40003;
// Input: the job's OEMDEV.
inline constexpr int kSetPrivateDevMode = 0x40004;
// Input: the job's DevOption block.
inline constexpr int kSetDeviceOptions = 0x40020;

inline constexpr int kPdevCopyBytes = 32864;
inline constexpr int kWatermarkModeBytes = 4;
inline constexpr int kUserAuthBytes = 410;
inline constexpr int kJobIdBytes = 27;
inline constexpr int kDateStampBytes = 9;
inline constexpr int kFormFileBytes = 8;
inline constexpr int kDiscardFlagBytes = 4;
inline constexpr int kPrivateDevModeBytes = 10584;
inline constexpr int kDeviceOptionsBytes = 968;

}  // namespace vx::escape
