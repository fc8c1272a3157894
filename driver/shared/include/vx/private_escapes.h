// The private escapes the printer interface module sends to the renderer with
// ExtEscape on the job's device context, and the sizes of their payloads. The
// renderer's DrvEscape serves them; both sides take the codes from here.
// Codes are 32-bit; multi-byte payload values are little-endian.
#pragma once

#include <cstddef>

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

// ---- The renderer's other escapes: those applications send, and the
// settings transfer a settings tool runs through the printer's device
// context. Codes taking no input are served whatever input comes with them.

inline constexpr int kQueryEscSupport = 8;       // input: 16-bit code
inline constexpr int kSetCopyCount = 17;         // input: 32-bit copies, or none; output: copies
inline constexpr int kPassThrough = 19;          // answered 0
inline constexpr int kGetTechnology = 20;        // answered 0
// Input: SprinstEscIn; output: the transfer's 32-bit result code.
inline constexpr int kSprinstExport = 10000;
inline constexpr int kSprinstImport = 10001;
inline constexpr int kSprinstPersonalInfo = 10002;
inline constexpr int kSprinstDefault = 10003;
// Input: a 32-bit result code; output: its text, zero-filled, terminated.
inline constexpr int kSprinstErrorMsg = 10004;
inline constexpr int kSuppressClip = 0x20002;    // input: 32-bit flag
inline constexpr int kSetAppValue = 0x20004;     // input: 32-bit value
inline constexpr int kSetPageOrigin = 0x20009;   // input: 16-bit x, y
// Input: an 82-byte InterSheetListRecord head and its n 574-byte entries.
inline constexpr int kSetJobRecord = 0x2000A;
inline constexpr int kSetTabPending = 0x2000B;   // input: 32-bit flag
inline constexpr int kSetTabDefined = 0x2000C;   // input: 32-bit flag
// Input: 32-bit page index, 8-bit flag.
inline constexpr int kSetPageFlag = 0x2000D;
inline constexpr int kReserved2000E = 0x2000E;
inline constexpr int kSetDefaultCtm = 0x30002;
inline constexpr int kSetClipToPage = 0x30003;
inline constexpr int kBeginTabCapture = 0x30004;
inline constexpr int kEndTabCapture = 0x30005;
inline constexpr int kPrintTabPage = 0x30006;
inline constexpr int kResetPageState = 0x3000B;
inline constexpr int kResetXLState = 0x3000C;
inline constexpr int kRemoveFonts = 0x3000D;
inline constexpr int kAppendCapture = 0x3000E;

inline constexpr int kSetPageOriginBytes = 4;
inline constexpr int kJobRecordHeadBytes = 82;
inline constexpr int kJobRecordEntryBytes = 574;
inline constexpr int kSetPageFlagBytes = 5;

}  // namespace vx::escape

// The input of the settings-transfer escapes 10000 to 10003: 8-bit names in
// the ANSI code page, each in a field of its own (8,192 bytes).
#pragma pack(push, 1)
struct SprinstEscIn {
  CHAR szFileName[4096];
  CHAR szPrinterName[4096];
};
#pragma pack(pop)
static_assert(sizeof(SprinstEscIn) == 8192);
static_assert(offsetof(SprinstEscIn, szPrinterName) == 4096);

// The settings-transfer exports of VORMEX_U the escapes call, by name.
using SprinstTransferFn = DWORD (*)(LPCSTR printer_name, LPCSTR file_name);
using SprinstErrorMsgFn = LPCSTR (*)(DWORD result);
inline constexpr const char* kSprinstExportNames[4] = {"SPRINST_SettingExport", "SPRINST_SettingImport",
                                                       "SPRINST_PersonalInfoImport", "SPRINST_DefaultSetting"};
inline constexpr const char* kSprinstErrorMsgName = "SPRINST_GetErrorMsg";
